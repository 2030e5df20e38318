#include "framework/net/http_data_task.h"

#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "framework/core/error_code.h"
#include "framework/core/runloop.h"
#include "framework/net/http_task_transport.h"
#include "net_fixture.h"
#include "tests/support/loopback_http_server.h"
#include "tests/support/raw_socket_server.h"

namespace {

// Answers from a script keyed by URL, with no timing; records the URLs asked, in order.
class ScriptedHttpClient : public engine::IHttpClient {
  public:
    struct Answer {
        int failure = engine::kHttpOk;
        int status = 200;
        std::string body;
    };
    void Script(const std::string& url, Answer answer) {
        std::lock_guard<std::mutex> lock(m_lock);
        m_answers[url] = std::move(answer);
    }
    std::vector<std::string> Asked() {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_asked;
    }
    engine::HttpClientResult Perform(const engine::HttpClientRequest& request, const HeadersSink& onHeaders,
                                     const ChunkSink& onChunk) override {
        Answer answer{engine::kHttpConnect, 0, ""};
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_asked.push_back(request.url);
            if (auto it = m_answers.find(request.url); it != m_answers.end()) answer = it->second;
        }
        engine::HttpClientResult result;
        result.failure = answer.failure;
        result.status = answer.status;
        result.message = "scripted";
        if (answer.failure == engine::kHttpOk || answer.failure == engine::kHttpConnectionClosed) {
            if (onHeaders) onHeaders(answer.status, "OK", {});
            for (size_t at = 0; at < answer.body.size(); at += engine::kHttpReadSize) {
                const int stop = onChunk(std::string_view(answer.body).substr(at, engine::kHttpReadSize));
                if (stop != engine::kHttpContinue) {
                    result.failure = stop;
                    break;
                }
            }
        }
        return result;
    }

  private:
    std::mutex m_lock;
    std::map<std::string, Answer> m_answers;
    std::vector<std::string> m_asked;
};

struct Finished {
    int calls = 0;
    std::string text;
    std::optional<Lum::Error> error;
};

class HttpDataTaskTest : public NetFixture {
  protected:
    HttpDataTaskTest() {
        Online();
        client = std::make_shared<ScriptedHttpClient>();
        engine::SetHttpClient(client);
    }
    std::shared_ptr<Lum::HttpDataTask> Begin(Lum::HttpRequest request) {
        auto task = std::make_shared<Lum::HttpDataTask>();
        task->OnTaskFinishCallback([this](const std::shared_ptr<Lum::HttpDataTask>&, const std::string& text,
                                          const std::optional<Lum::Error>& error) {
            ++finished.calls;
            finished.text = text;
            finished.error = error;
        });
        task->Start(std::move(request));
        return task;
    }
    void Deliver() {
        Settle([this] { return finished.calls > 0; });
    }

    std::shared_ptr<ScriptedHttpClient> client;
    Finished finished;
};

TEST_F(HttpDataTaskTest, HostFailuresRotateThroughFallbacksThenReportTheLast) {
    Lum::HttpRequest request("http://primary.test/api?x=1");
    request.CandidateHosts("first.test#second.test:81");
    client->Script("http://primary.test/api?x=1", {engine::kHttpTimeout, 0, ""});
    client->Script("http://first.test/api?x=1", {engine::kHttpTimeout, 0, ""});
    client->Script("http://second.test:81/api?x=1", {engine::kHttpSend, 0, ""});
    Begin(std::move(request));
    Deliver();
    EXPECT_EQ(client->Asked(), (std::vector<std::string>{"http://primary.test/api?x=1", "http://first.test/api?x=1",
                                                         "http://second.test:81/api?x=1"}));
    EXPECT_EQ(finished.calls, 1);
    ASSERT_TRUE(finished.error);
    EXPECT_EQ(finished.error->NativeCode(), engine::kHttpSend);
    Settle([] { return false; }, 3);
    EXPECT_EQ(finished.calls, 1);
}

TEST_F(HttpDataTaskTest, AnErrorStatusIsReportedAtOnceWithoutText) {
    Lum::HttpRequest request("http://primary.test/missing");
    request.CandidateHosts("first.test");
    client->Script("http://primary.test/missing", {engine::kHttpProtocolError, 404, ""});
    Begin(std::move(request));
    Deliver();
    EXPECT_EQ(client->Asked().size(), 1u);
    ASSERT_TRUE(finished.error);
    EXPECT_EQ(finished.error->Code(), 404);
    EXPECT_EQ(finished.error->NativeCode(), engine::kHttpProtocolError);
    EXPECT_EQ(finished.text, "");
}

TEST_F(HttpDataTaskTest, ZeroBytesGiveAnEmptyTextAndNoError) {
    client->Script("http://h.test/empty", {engine::kHttpOk, 200, ""});
    Begin(Lum::HttpRequest("http://h.test/empty"));
    Deliver();
    EXPECT_EQ(finished.calls, 1);
    EXPECT_EQ(finished.text, "");
    EXPECT_FALSE(finished.error);
}

TEST_F(HttpDataTaskTest, CallbackRunsOnlyFromTheRunLoop) {
    client->Script("http://h.test/a", {engine::kHttpOk, 200, "hello"});
    Begin(Lum::HttpRequest("http://h.test/a"));
    EXPECT_EQ(finished.calls, 0);
    engine::ThreadPool::Global().WaitIdle();
    EXPECT_EQ(finished.calls, 0);  // finished on the worker, not yet delivered
    Step();
    EXPECT_EQ(finished.calls, 1);
    EXPECT_EQ(finished.text, "hello");
}

TEST_F(HttpDataTaskTest, NoCallbackOnceTheRunLoopIsGone) {
    client->Script("http://h.test/a", {engine::kHttpOk, 200, "hello"});
    engine::Destroy(Lum::Runloop::Instance()->object());
    Step();
    std::weak_ptr<Lum::HttpDataTask> weak = Begin(Lum::HttpRequest("http://h.test/a"));
    engine::ThreadPool::Global().WaitIdle();
    Step(3);
    EXPECT_EQ(finished.calls, 0);
    EXPECT_TRUE(weak.expired());  // the dropped message took the task with it
}

TEST_F(HttpDataTaskTest, ReplyBeyondTheCapStopsWithNoText) {
    Lum::HttpDataTask::MaxReplyBytes(10000);
    client->Script("http://h.test/big", {engine::kHttpOk, 200, std::string(20000, 'z')});
    Begin(Lum::HttpRequest("http://h.test/big"));
    Deliver();
    ASSERT_TRUE(finished.error);
    EXPECT_EQ(finished.error->Code(), Lum::ErrorCode::HttpOtherError);
    EXPECT_EQ(finished.error->NativeCode(), engine::kHttpMessageLengthLimit);
    EXPECT_EQ(finished.text, "");
}

TEST_F(HttpDataTaskTest, PartialBytesArriveWithTheirError) {
    client->Script("http://h.test/cut", {engine::kHttpConnectionClosed, 200, "partial"});
    Begin(Lum::HttpRequest("http://h.test/cut"));
    Deliver();
    ASSERT_TRUE(finished.error);
    EXPECT_EQ(finished.error->Code(), Lum::ErrorCode::HttpNetworkConnectionLost);
    EXPECT_EQ(finished.text, "partial");
}

TEST_F(HttpDataTaskTest, BadUrlFailsWithoutTraffic) {
    Begin(Lum::HttpRequest("gopher://h.test/"));
    Deliver();
    ASSERT_TRUE(finished.error);
    EXPECT_EQ(finished.error->Code(), Lum::ErrorCode::HttpUnsupportURL);
    EXPECT_TRUE(client->Asked().empty());
}

TEST(Utf8Decoding, InvalidSequencesBecomeReplacementCharacters) {
    const std::string r = "\xEF\xBF\xBD";
    struct Case {
        std::string bytes;
        std::string text;
    };
    for (const Case& c : std::vector<Case>{
             {"plain", "plain"},
             {"\xE9\x85\x92", "\xE9\x85\x92"},
             {"a\xFF" "b", "a" + r + "b"},
             {"\xC3", r},
             {"\xE9\x85", r},                       // a cut sequence is one replacement
             {"\xE9\x85" "A", r + "A"},
             {"\xC0\xAF", r + r},                   // overlong
             {"\xED\xA0\x80", r + r + r},           // a surrogate
             {"\xF4\x90\x80\x80", r + r + r + r},   // beyond U+10FFFF
             {"\xF0\x9F\x8D\xB8", "\xF0\x9F\x8D\xB8"},
         }) {
        EXPECT_EQ(Lum::DecodeUtf8Replacing(c.bytes), c.text);
    }
}

class HttpLoopbackTest : public NetFixture {
  protected:
    HttpLoopbackTest() { Online(); }
};

TEST_F(HttpLoopbackTest, SlowPrimaryTimesOutAndTheFallbackAnswers) {
    testsupport::RawSocketServer slow([](testsupport::RawConnection& c) {
        c.ReadRequest();
        c.HoldUntilClosed();
    });
    testsupport::LoopbackHttpServer live;
    live.http().Get("/meta.json", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content("fallback " + req.get_param_value("v"), "text/plain");
    });
    live.Start();
    Lum::HttpRequest request(slow.Url("/meta.json"));
    request.AddParam("v", "7");
    request.CandidateHosts("127.0.0.1:" + std::to_string(live.Port()));
    Finished result;
    auto task = std::make_shared<Lum::HttpDataTask>();
    task->OnTaskFinishCallback([&](const std::shared_ptr<Lum::HttpDataTask>& t, const std::string& text,
                                   const std::optional<Lum::Error>& error) {
        ++result.calls;
        result.text = text;
        result.error = error;
        EXPECT_EQ(t->CurURL().Port(), std::to_string(live.Port()));
    });
    task->Start(std::move(request));
    Settle([&] { return result.calls > 0; });
    EXPECT_EQ(result.calls, 1);
    EXPECT_FALSE(result.error);
    EXPECT_EQ(result.text, "fallback 7");
}

TEST_F(HttpLoopbackTest, TransportSendsParametersBodyAndContentType) {
    testsupport::LoopbackHttpServer server;
    std::string seenQuery, seenBody, seenType;
    server.http().Post("/rec", [&](const httplib::Request& req, httplib::Response& res) {
        seenQuery = req.get_param_value("k");
        seenBody = req.body;
        seenType = req.get_header_value("Content-Type");
        res.set_content("done", "text/plain");
    });
    server.Start();
    Lum::HttpTaskTransport transport;
    Lum::HttpRequestData data{"POST", server.Url("/rec"), {{"k", "a b&c"}}, "{}", "application/json"};
    int calls = 0;
    std::string reply;
    transport.Send(data, [&](std::string text, std::optional<Lum::Error> error) {
        ++calls;
        reply = text;
        EXPECT_FALSE(error);
    });
    Settle([&] { return calls > 0; });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(reply, "done");
    EXPECT_EQ(seenQuery, "a b&c");
    EXPECT_EQ(seenBody, "{}");
    EXPECT_EQ(seenType, "application/json");
}

}  // namespace
