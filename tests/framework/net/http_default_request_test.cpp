#include "framework/net/http_default_request.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/console.h"
#include "framework/core/error_code.h"
#include "framework/core/error_domain.h"
#include "net_fixture.h"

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

TEST_F(HttpDefaultRequestTest, GetErrorDoesNotWarn) {
    Reply reply;
    Lum::HttpDefaultRequest request;
    request.StartGet("http://unknown/", reply.Callback());
    Step();
    ASSERT_TRUE(reply.error);
    EXPECT_EQ(reply.error->Code(), Lum::ErrorCode::HttpCannotFindHost);
    EXPECT_EQ(world->console().Count(LogLevel::Warning), 0u);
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

}  // namespace
