#include "framework/net/http_default_request.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/console.h"
#include "framework/core/error_code.h"
#include "framework/core/error_domain.h"
#include "framework/net/http_task_transport.h"
#include "net_fixture.h"
#include "tests/support/loopback_http_server.h"

namespace {

using engine::LogLevel;

struct Reply {
    int calls = 0;
    std::string data;
    std::optional<Lum::Error> error;
    Lum::HttpDefaultRequest::Callback Callback() {
        return [this](const std::string& d, const std::optional<Lum::Error>& e) {
            ++calls;
            data = d;
            error = e;
        };
    }
};

class HttpDefaultRequestTest : public NetFixture {};

TEST_F(HttpDefaultRequestTest, GetCompletesOnALaterFrame) {
    fake->SetReply("http://cdn/a", "hello");
    Reply reply;
    Lum::HttpDefaultRequest request;
    request.StartGet("http://cdn/a", reply.Callback());
    EXPECT_EQ(reply.calls, 0);  // never inside the start call
    ASSERT_EQ(fake->Requests().size(), 1u);
    EXPECT_EQ(fake->Requests()[0].method, "GET");
    Step();
    EXPECT_EQ(reply.calls, 1);
    EXPECT_EQ(reply.data, "hello");
    EXPECT_FALSE(reply.error);
    Step(3);
    EXPECT_EQ(reply.calls, 1);
}

TEST_F(HttpDefaultRequestTest, PostSendsParametersInOrderAndOutlivesItsRequest) {
    fake->SetReply("http://srv/post", "ok");
    Reply reply;
    {
        Lum::HttpDefaultRequest request;
        Lum::HttpParams body;
        body["zeta"] = "1";
        body["alpha"] = "2";
        body["mid"] = "3";
        request.StartPost("http://srv/post", body, reply.Callback());
    }
    ASSERT_EQ(fake->Requests().size(), 1u);
    const auto& sent = fake->Requests()[0];
    EXPECT_EQ(sent.method, "POST");
    std::vector<std::pair<std::string, std::string>> expected{{"zeta", "1"}, {"alpha", "2"}, {"mid", "3"}};
    EXPECT_EQ(sent.parameters, expected);
    EXPECT_EQ(reply.calls, 0);
    Step();
    EXPECT_EQ(reply.calls, 1);
    EXPECT_EQ(reply.data, "ok");
    EXPECT_EQ(world->console().Count(LogLevel::Warning), 0u);
}

TEST_F(HttpDefaultRequestTest, PostErrorWarnsWithTheReplyText) {
    Lum::Error refused;
    refused.Domain(Lum::ErrorDomain::Http);
    refused.Code(Lum::ErrorCode::HttpTimeout);
    fake->SetError("http://srv/post", refused);
    Reply reply;
    Lum::HttpDefaultRequest request;
    request.StartPost("http://srv/post", {}, reply.Callback());
    Step();
    ASSERT_TRUE(reply.error);
    EXPECT_EQ(reply.error->Code(), Lum::ErrorCode::HttpTimeout);
    EXPECT_TRUE(world->console().Contains(LogLevel::Warning, "http recv: "));
}

TEST_F(HttpDefaultRequestTest, EveryKindWarnsOnErrorBeforeItsHandler) {
    std::vector<std::string> order;
    const auto handler = [&](const std::string&, const std::optional<Lum::Error>& error) {
        EXPECT_TRUE(error);
        order.push_back("handler");
    };
    Lum::HttpDefaultRequest get, post, json;
    get.StartGet("http://unknown/g", handler);
    post.StartPost("http://unknown/p", {}, handler);
    json.StartPostJson("http://unknown/j", {}, handler);
    EXPECT_EQ(world->console().Count(LogLevel::Warning, "http req get: http://unknown/g"), 1u);
    EXPECT_EQ(world->console().Count(LogLevel::Warning, "body:{}"), 1u);
    const size_t before = world->console().Count(LogLevel::Warning);
    Step();
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(world->console().Count(LogLevel::Warning, "http recv: "), 3u);
    EXPECT_EQ(world->console().Count(LogLevel::Warning), before + 3);
}

TEST_F(HttpDefaultRequestTest, PostJsonSendsOneOrderedObject) {
    fake->SetReply("http://srv/json", "ok");
    Lum::HttpParams body;
    body["z"] = "1";
    body["a"] = "\"quoted\"";
    Reply reply;
    Lum::HttpDefaultRequest request;
    request.StartPostJson("http://srv/json", body, reply.Callback());
    ASSERT_EQ(fake->Requests().size(), 1u);
    const auto& sent = fake->Requests()[0];
    EXPECT_EQ(sent.method, "POST");
    EXPECT_TRUE(sent.parameters.empty());
    EXPECT_EQ(sent.body, "{\"z\":\"1\",\"a\":\"\\\"quoted\\\"\"}");
    EXPECT_EQ(sent.contentType, "application/json");
    EXPECT_EQ(world->console().Count(LogLevel::Warning, "body:{\"z\""), 1u);
    EXPECT_FALSE(Lum::HttpDefaultRequest::NetWrokOpen());
}

TEST_F(HttpDefaultRequestTest, DefaultTransportFailsEveryRequest) {
    Lum::HttpDefaultRequest::ResetTransport();
    Reply reply;
    Lum::HttpDefaultRequest request;
    request.StartGet("http://cdn/a", reply.Callback());
    Step();
    ASSERT_TRUE(reply.error);
    EXPECT_EQ(reply.error->Domain(), Lum::ErrorDomain::Http);
    EXPECT_EQ(reply.error->Code(), Lum::ErrorCode::HttpCannotConnectToHost);
    EXPECT_EQ(reply.error->Description(), "no HTTP transport");
}

TEST_F(HttpDefaultRequestTest, TheHandlerIsTheOneStartedLast) {
    fake->SetReply("http://cdn/a", "a");
    fake->SetReply("http://cdn/b", "b");
    Reply first, second;
    Lum::HttpDefaultRequest request;
    request.StartGet("http://cdn/a", first.Callback());
    request.StartGet("http://cdn/b", second.Callback());
    Step();
    EXPECT_EQ(first.calls, 0);
    EXPECT_EQ(second.calls, 2);
}

// Through the real transport and a loopback server.
class HttpDefaultRequestLoopbackTest : public NetFixture {
  protected:
    HttpDefaultRequestLoopbackTest() {
        Online();
        Lum::HttpDefaultRequest::SetTransport(std::make_shared<Lum::HttpTaskTransport>());
        server.http().Post("/form", [this](const httplib::Request& req, httplib::Response& res) {
            target = req.target;
            body = req.body;
            res.set_content("posted", "text/plain");
        });
        server.http().Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("gone", "text/plain");
        });
        server.Start();
    }
    testsupport::LoopbackHttpServer server;
    std::string target, body = "unset";
};

TEST_F(HttpDefaultRequestLoopbackTest, FormPostTravelsInTheQueryWithAnEmptyBody) {
    Reply reply;
    Lum::HttpDefaultRequest request;
    Lum::HttpParams pairs;
    pairs["k"] = "v";
    request.StartPost(server.Url("/form"), pairs, reply.Callback());
    Settle([&] { return reply.calls > 0; });
    EXPECT_EQ(reply.calls, 1);
    EXPECT_EQ(reply.data, "posted");
    EXPECT_FALSE(reply.error);
    EXPECT_EQ(target, "/form?k=v");
    EXPECT_EQ(body, "");
}

TEST_F(HttpDefaultRequestLoopbackTest, GetErrorWarnsBeforeTheHandler) {
    size_t warningsAtHandler = 0;
    Lum::HttpDefaultRequest request;
    request.StartGet(server.Url("/missing"), [&](const std::string& data, const std::optional<Lum::Error>& error) {
        ASSERT_TRUE(error);
        EXPECT_EQ(error->Code(), 404);
        EXPECT_EQ(data, "");
        warningsAtHandler = world->console().Count(LogLevel::Warning, "http recv: ");
    });
    EXPECT_EQ(world->console().Count(LogLevel::Warning, "http req get: " + server.Url("/missing")), 1u);
    Settle([&] { return warningsAtHandler > 0; });
    EXPECT_EQ(warningsAtHandler, 1u);
}

TEST_F(HttpDefaultRequestLoopbackTest, OfflineFailsAtOnceWithoutTraffic) {
    engine::Network::SetReachability(engine::NetworkReachability::NotReachable);
    Reply reply;
    Lum::HttpDefaultRequest request;
    request.StartPost(server.Url("/form"), {}, reply.Callback());
    Settle([&] { return reply.calls > 0; });
    ASSERT_TRUE(reply.error);
    EXPECT_EQ(reply.error->Code(), Lum::ErrorCode::HttpDNSLookupFailed);
    EXPECT_EQ(reply.error->Description(), "network not reachable");
    EXPECT_EQ(body, "unset");
}

TEST_F(HttpDefaultRequestLoopbackTest, AFakeWithAFallbackAnswersItsOwnURLsAndSendsTheRest) {
    auto fake = std::make_shared<Lum::FakeHttpTransport>();
    fake->SetReply("http://service.test/version", "scripted");
    fake->SetFallback(std::make_shared<Lum::HttpTaskTransport>());
    Lum::HttpDefaultRequest::SetTransport(fake);
    Reply scripted, sent;
    Lum::HttpDefaultRequest first, second;
    first.StartGet("http://service.test/version", scripted.Callback());
    second.StartPost(server.Url("/form"), {}, sent.Callback());
    Settle([&] { return scripted.calls > 0 && sent.calls > 0; });
    EXPECT_EQ(scripted.data, "scripted");
    EXPECT_EQ(sent.data, "posted");
    EXPECT_FALSE(sent.error);
    ASSERT_EQ(fake->Requests().size(), 2u);
    EXPECT_EQ(fake->Requests()[1].url, server.Url("/form"));
}

}  // namespace
