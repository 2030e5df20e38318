// The game service's reply records and the login proxy.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/core/console.h"
#include "framework/app/app_facade.h"
#include "framework/net/fake_http_transport.h"
#include "framework/net/http_default_request.h"
#include "game/app/game_config_model.h"
#include "game/app/login_model.h"
#include "game/app/servers_list_model.h"
#include "game/app/user_login_proxy.h"
#include "tests/framework/app/app_fixture.h"

namespace {

class ServiceRepliesTest : public AppFixture {
  protected:
    // The transport is shared through a static call, so a fake set by one test is taken out before
    // the next test runs.
    ~ServiceRepliesTest() override { Lum::HttpDefaultRequest::ResetTransport(); }

    // The one error line a refused reply writes, or "" when there is none.
    std::string ErrorLine() {
        // A second error line fails the test but does not stop it, so the caller's own comparison
        // still runs against the first line.
        const auto lines = console().Lines(engine::LogLevel::Error);
        EXPECT_LE(lines.size(), 1u);
        return lines.empty() ? std::string() : lines.front().text;
    }
};

struct RefusedCase {
    const char* text;
    const char* error;  // the console error
};

TEST_F(ServiceRepliesTest, GameConfigReplies) {
    // Keys the record does not know, such as "extra", are ignored whatever their type.
    std::optional<GameConfigModel> full = GameConfigModel::FromJson(
        R"({"code": 200, "msg": "ok", "data": {"feed_back_url": "f", "good_evaluate_url": "g", "order_url": "o",
            "purchase_url": "p", "sdk_login_url": "s", "extra": [1]}})");
    ASSERT_TRUE(full);
    EXPECT_EQ(*full, (GameConfigModel{200, {"f", "g", "o", "p", "s"}}));
    // Writing the record out and reading it back must give an equal record, so ToJson and FromJson
    // have to change together.
    EXPECT_EQ(GameConfigModel::FromJson(full->ToJson()), full);

    // An absent key and a null one both read as the empty text, and an absent "code" reads as 0.
    // Neither counts as an error.
    std::optional<GameConfigModel> partial = GameConfigModel::FromJson(R"({"data": {"order_url": "o", "purchase_url": null}})");
    ASSERT_TRUE(partial);
    EXPECT_EQ(*partial, (GameConfigModel{0, {"", "", "o", "", ""}}));
    EXPECT_EQ(GameConfigModel::FromJson("{}"), GameConfigModel{});
    EXPECT_EQ(ErrorLine(), "");

    // Wrong types are refused rather than converted: the text "200" does not become a number, 2.5
    // is not rounded, and 4294967296 is 2^32, too large for 32 bits. The error names the nested
    // key by its path, as in "data.order_url".
    const RefusedCase refused[] = {
        {"not json", "GameConfigModel: the reply is not JSON"},
        {"[1, 2]", "GameConfigModel: the reply is not a JSON object"},
        {R"({"code": "200"})", "GameConfigModel: \"code\" is not a 32-bit integer"},
        {R"({"code": 2.5})", "GameConfigModel: \"code\" is not a 32-bit integer"},
        {R"({"code": 4294967296})", "GameConfigModel: \"code\" is not a 32-bit integer"},
        {R"({"code": 200, "data": "none"})", "GameConfigModel: \"data\" is not an object"},
        {R"({"data": {"feed_back_url": "f", "order_url": 7}})", "GameConfigModel: \"data.order_url\" is not a text"},
    };
    for (const RefusedCase& c : refused) {
        // ErrorLine expects at most one line, so the previous case's error has to go first.
        console().Clear();
        EXPECT_FALSE(GameConfigModel::FromJson(c.text)) << c.text;
        EXPECT_EQ(ErrorLine(), c.error) << c.text;
    }
}

TEST_F(ServiceRepliesTest, LoginReplies) {
    // A code of -1 still parses, since reading a reply does not judge whether the call succeeded.
    // "uid" is no field of the record and is skipped.
    std::optional<LoginModel> full = LoginModel::FromJson(R"({"code": -1, "data": {"token": "t0k", "uid": 3}})");
    ASSERT_TRUE(full);
    EXPECT_EQ(*full, (LoginModel{-1, {"t0k"}}));
    EXPECT_EQ(LoginModel::FromJson(full->ToJson()), full);
    EXPECT_EQ(LoginModel::FromJson(R"({"code": 200})"), (LoginModel{200, {""}}));
    EXPECT_EQ(ErrorLine(), "");

    // Empty text is not JSON and is refused, whereas a reply that merely lacks "data" is accepted
    // above with an empty token. A boolean is not taken for an integer either.
    const RefusedCase refused[] = {
        {"", "LoginModel: the reply is not JSON"},
        {R"({"code": 200, "data": {"token": 12}})", "LoginModel: \"data.token\" is not a text"},
        {R"({"code": true})", "LoginModel: \"code\" is not a 32-bit integer"},
        {R"({"data": ["t"]})", "LoginModel: \"data\" is not an object"},
    };
    for (const RefusedCase& c : refused) {
        console().Clear();
        EXPECT_FALSE(LoginModel::FromJson(c.text)) << c.text;
        EXPECT_EQ(ErrorLine(), c.error) << c.text;
    }
}

TEST_F(ServiceRepliesTest, ServerListReplies) {
    // The second entry leaves out name, port, status and sort, which become "" and 0, and carries
    // "load", which is ignored even though it is a fraction.
    std::optional<ServersListModel> full = ServersListModel::FromJson(
        R"({"code": 200, "data": [{"id": 1, "name": "east", "host": "10.0.0.1", "port": 8080, "status": 1, "sort": 2},
                                  {"id": 2, "host": "h2", "load": 0.5}]})");
    ASSERT_TRUE(full);
    ASSERT_EQ(full->data.size(), 2u);
    EXPECT_EQ(full->data[0], (ServersModelData{1, "east", "10.0.0.1", 8080, 1, 2}));
    EXPECT_EQ(full->data[1], (ServersModelData{2, "", "h2", 0, 0, 0}));
    EXPECT_EQ(ServersListModel::FromJson(full->ToJson()), full);
    // A reply without "data" is an empty server list, not a refusal.
    EXPECT_EQ(ServersListModel::FromJson(R"({"code": 200})"), (ServersListModel{200, {}}));
    EXPECT_EQ(ErrorLine(), "");

    // One bad entry refuses the whole list, even after good ones. The index in the message counts
    // from zero, so "data[1]" is the second entry. In the last case both name and port are wrong,
    // but only the name is reported, because reading stops at the first fault.
    const RefusedCase refused[] = {
        {"{\"code\": 200,", "ServersListModel: the reply is not JSON"},
        {R"({"data": {"id": 1}})", "ServersListModel: \"data\" is not a list"},
        {R"({"data": [{"id": 1}, 5]})", "ServersListModel: \"data[1]\" is not an object"},
        {R"({"data": [{"id": 1}, {"port": "80"}]})", "ServersListModel: \"data[1].port\" is not a 32-bit integer"},
        {R"({"data": [{"name": ["a"], "port": "x"}]})", "ServersListModel: \"data[0].name\" is not a text"},
    };
    for (const RefusedCase& c : refused) {
        console().Clear();
        EXPECT_FALSE(ServersListModel::FromJson(c.text)) << c.text;
        EXPECT_EQ(ErrorLine(), c.error) << c.text;
    }
}

TEST_F(ServiceRepliesTest, TheLoginProxyGetsAnEmptyAddressAndDropsTheReply) {
    auto fake = std::make_shared<Lum::FakeHttpTransport>();
    Lum::HttpDefaultRequest::SetTransport(fake);
    // The fake finds its reply by address, and the proxy requests the empty address, so the reply
    // is stored under "".
    fake->SetReply("", R"({"code": 200, "data": {"token": "t"}})");
    auto proxy = std::make_shared<Game::UserLoginProxy>();
    EXPECT_EQ(proxy->ProxyName(), "UserLoginProxy");
    // The facade now shares the proxy with the local pointer. Both have to let go before the proxy
    // can be destroyed, which the end of the test relies on.
    ASSERT_TRUE(Game::AppFacade::Instance().RegisterProxy(proxy));
    proxy->ConnectToServer();
    ASSERT_EQ(fake->Requests().size(), 1u);
    EXPECT_EQ(fake->Requests()[0].method, "GET");
    EXPECT_EQ(fake->Requests()[0].url, "");
    // The reply, and a failure after the proxy is gone, change nothing and log no error.
    Step(2);
    // An arbitrary action name without a body is accepted and leaves the proxy's data unset, just
    // as the delivered reply did.
    proxy->ActionManager("anything", std::nullopt);
    EXPECT_FALSE(proxy->Data().has_value());
    // From here the same address fails. The request is started first and the proxy dropped before
    // any frame runs, so the failure arrives in the steps below with no proxy to receive it.
    fake->SetError("", Lum::Error());
    proxy->ConnectToServer();
    Game::AppFacade::Instance().RemoveProxy(Game::UserLoginProxy::NAME);
    proxy.reset();
    Step(2);
    EXPECT_EQ(console().Count(engine::LogLevel::Error), 0u);
}

}  // namespace
