// One analytics record end to end: the poster, the real transport and the libcurl client against a loopback
// service.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "engine/platform/http_client.h"
#include "engine/platform/thread_pool.h"
#include "framework/net/http_task_transport.h"
#include "game/sdk/analysis_mgr.h"
#include "sdk_fixture.h"
#include "tests/support/loopback_http_server.h"

namespace {

// Swaps the fixture's fake transport for the real one, so a post leaves the process and reaches a
// server on this machine. The base constructor has already run and installed the fake, so the
// SetTransport call here replaces it, and the base destructor's ResetTransport undoes it.
class RecordLoopbackTest : public SdkFixture {
  protected:
    RecordLoopbackTest() {
        engine::HttpClientSettings::SetLoopbackOnly(true);
        engine::Network::SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        Lum::HttpDefaultRequest::SetTransport(std::make_shared<Lum::HttpTaskTransport>());
    }
    ~RecordLoopbackTest() override {
        // This destructor runs before the base one, so pooled work has finished before the client
        // settings, the world and the device values are torn down under it.
        engine::ThreadPool::Global().WaitIdle();
        engine::HttpClientSettings::Reset();
    }
};

TEST_F(RecordLoopbackTest, TheServiceReceivesTheRecordInOrderWithAnEmptyBody) {
    testsupport::LoopbackHttpServer service;
    std::mutex lock;
    std::vector<std::string> pairs;
    std::string body = "unset";
    service.http().Post("/api/game/analysis/create", [&](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard<std::mutex> guard(lock);
        // The decoded query, in the order it was sent.
        const std::string query = req.target.substr(req.target.find('?') + 1);
        size_t start = 0;
        // With "<=", the last pair is taken too: there end is query.size(), and start becomes size
        // + 1, which ends the loop.
        while (start <= query.size()) {
            const size_t end = std::min(query.find('&', start), query.size());
            const std::string pair = query.substr(start, end - start);
            // The split on '&' and '=' comes before decoding, so the value "a&b=c", sent
            // percent-encoded, stays one pair.
            const size_t eq = pair.find('=');
            pairs.push_back(httplib::detail::decode_url(pair.substr(0, eq), true) + "=" +
                            httplib::detail::decode_url(pair.substr(eq + 1), true));
            start = end + 1;
        }
        body = req.body;
        res.set_content("ok", "text/plain");
    });
    service.Start();
    engine::Device::SetOsText("Linux 6.1 amd64 #1 SMP");
    engine::Device::SetModel("Linux PC");
    AnalysisMgr::Instance()->SetAnalysisHttp(service.Url("/api/game/analysis/create"));
    AnalysisMgr::Instance()->AnalysisServerData("1000", "1001", "a&b=c", "", "x#y", "", "", "");
    // Alternates between draining the pool and stepping the application until the reply has been
    // logged. The cap of 20 rounds turns a lost reply into a failed expectation below rather than
    // a hang.
    for (int i = 0; i < 20 && !console().Contains(engine::LogLevel::Warning, "Post"); ++i) {
        engine::ThreadPool::Global().WaitIdle();
        Step();
    }
    EXPECT_EQ(console().Count(engine::LogLevel::Warning, "Post==>>>ok"), 1u);
    std::lock_guard<std::mutex> guard(lock);
    // Four of the eight arguments are not empty, and six device pairs follow them: 4 + 6 = 10. The
    // empty arguments leave no pair behind, which is why paramc comes straight after parama.
    ASSERT_EQ(pairs.size(), 10u);
    EXPECT_EQ(std::vector<std::string>(pairs.begin(), pairs.begin() + 4),
              (std::vector<std::string>{"moduleId=1000", "actionId=1001", "parama=a&b=c", "paramc=x#y"}));
    EXPECT_EQ(pairs[4], "udid=dev-1");
    EXPECT_EQ(pairs[6], "deviceModel=Linux PC");
    EXPECT_EQ(pairs[7], "systemVersion=Linux 6.1 amd64 #1 SMP");
    EXPECT_EQ(body, "");
}

}  // namespace
