/*
 * Checks that the game's service addresses are built from one replaceable origin, and which
 * strings are accepted as an origin. Setting an origin changes the addresses read afterwards, and
 * a reset brings back the built-in one.
 */
#include "framework/app/service_origin.h"

#include <gtest/gtest.h>

#include "framework/app/analysis_info.h"
#include "framework/app/app_settings.h"
#include "framework/app/update_info.h"
#include "framework/app/url_const.h"

namespace {

class ServiceOriginTest : public ::testing::Test {
  protected:
    // The origin is static, so a test that replaced it must not leave it to the next one.
    ~ServiceOriginTest() override { ServiceOrigin::Reset(); }
};

TEST_F(ServiceOriginTest, EveryServiceAddressFollowsTheOrigin) {
    EXPECT_EQ(ServiceOrigin::Get(), AppSettings::kGameServiceOrigin);
    ServiceOrigin::Set("http://127.0.0.1:8080");
    EXPECT_EQ(URLConst::PERFIX_URL(), "http://127.0.0.1:8080/api/game/");
    EXPECT_EQ(AnalysisInfo::ANALYSIS_HTTP(), "http://127.0.0.1:8080/api/game/analysis/create");
    EXPECT_EQ(Game::UpdateInfo::VERSION_UPDATE_URL(), "http://127.0.0.1:8080/api/game/version?gamekey=");
    EXPECT_EQ(Game::UpdateInfo::AD_URL(), "http://127.0.0.1:8080/api/game/gamekey/ad?gamekey=");
    ServiceOrigin::Reset();
    EXPECT_EQ(URLConst::PERFIX_URL(), std::string(AppSettings::kGameServiceOrigin) + "/api/game/");
}

TEST_F(ServiceOriginTest, OnlyHttpAndHttpsOriginsAreValid) {
    for (const char* origin : {"http://127.0.0.1:8080", "https://game.nightbar.example", "HTTPS://host.test:443"}) {
        EXPECT_TRUE(ServiceOrigin::IsValid(origin)) << origin;
    }
    // In order: empty, no scheme, another scheme, no host, a path, a query, a user name, a space
    // and a fragment.
    for (const char* origin : {"", "host.test", "ftp://host.test", "http://", "http://host.test/api",
                               "http://host.test?x=1", "http://user@host.test", "http://ho st", "https://host.test#f"}) {
        EXPECT_FALSE(ServiceOrigin::IsValid(origin)) << origin;
    }
}

}  // namespace
