#include "framework/net/update_center.h"

#include <gtest/gtest.h>

#include <any>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/console.h"
#include "engine/platform/application.h"
#include "engine/platform/network.h"
#include "framework/core/cross_ctx_evt_manager.h"
#include "framework/core/error_code.h"
#include "framework/core/error_domain.h"
#include "framework/net/download_manager.h"
#include "framework/net/hotfix_app_reflect.h"
#include "framework/net/hotfix_manager.h"
#include "framework/net/reachability.h"
#include "framework/net/res_manifest.h"
#include "framework/net/update_data_entity.h"
#include "net_fixture.h"

namespace {

using engine::LogLevel;

class UpdateCenterTest : public NetFixture {
  protected:
    void Listen(const char* event) {
        auto received = std::make_shared<std::vector<std::any>>();
        Lum::CrossCtxEvtManager::AddEvtListener(
            event, Lum::EvtObjCallback([received](const std::any& a) { received->push_back(a); }));
        keep.push_back(received);
    }
    const std::vector<std::any>& Received(std::size_t i) const { return *keep[i]; }
    std::vector<std::shared_ptr<std::vector<std::any>>> keep;
};

TEST_F(UpdateCenterTest, InitSetsTheCheckStepAndANewRecord) {
    auto* center = Lum::UpdateCenter::Instance();
    EXPECT_EQ(center->Step(), Lum::EnumUpdateStep::kNoneStep);
    center->InitUpdateCheckData("http://cdn/meta.json");
    EXPECT_EQ(center->Step(), Lum::EnumUpdateStep::kCheckStep);
    EXPECT_EQ(center->CheckData().url, "http://cdn/meta.json");
    EXPECT_EQ(Lum::UpdateCenter::Instance(), center);
}

TEST_F(UpdateCenterTest, CheckUpdatePublishesBothResults) {
    struct Case {
        bool reachable;
        std::string expected;
    };
    for (const Case& c : {Case{true, ""}, Case{false, "拉取meta.json失败"}}) {
        SCOPED_TRACE(c.expected);
        keep.clear();
        Lum::CoreTesting::ResetHub<Lum::CrossCtxEvtManager>();
        if (c.reachable)
            fake->SetReply("http://cdn/meta.json", "{}");
        else
            fake->SetError("http://cdn/meta.json", Lum::Error());
        Listen("checkUpdateFinish");
        Lum::UpdateCenter::Instance()->InitUpdateCheckData("http://cdn/meta.json");
        Lum::UpdateCenter::Instance()->StartCheckUpdate();
        EXPECT_TRUE(Received(0).empty());
        Step();
        ASSERT_EQ(Received(0).size(), 1u);
        EXPECT_EQ(std::any_cast<std::string>(Received(0)[0]), c.expected);
    }
    EXPECT_EQ(fake->Requests().back().method, "GET");
    EXPECT_EQ(fake->Requests().back().url, "http://cdn/meta.json");
}

TEST_F(UpdateCenterTest, DownloadMetaReportsAFailureOnTheNextStep) {
    Listen("metaDownloadFinish");
    Lum::UpdateCenter::Instance()->DownloadMeta();
    EXPECT_TRUE(Received(0).empty());
    Step();
    ASSERT_EQ(Received(0).size(), 1u);
    auto entity = std::any_cast<Lum::UpdateDataEntity>(Received(0)[0]);
    EXPECT_EQ(entity.data, "");
    ASSERT_TRUE(entity.error);
    EXPECT_EQ(entity.error->Domain(), Lum::ErrorDomain::Http);
    EXPECT_EQ(entity.error->Code(), Lum::ErrorCode::HttpOtherError);
}

TEST_F(UpdateCenterTest, StartNextDownloadOnlyWarns) {
    Listen("downloadSingleProgress");
    Lum::UpdateCenter::Instance()->StartNextDownload();
    Step();
    EXPECT_TRUE(Received(0).empty());
    EXPECT_EQ(world->console().Count(LogLevel::Warning), 1u);
}

TEST_F(UpdateCenterTest, ReachabilityRecordsGapAndState) {
    engine::Network::SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    Lum::Reachability::Instance()->Init(2);
    EXPECT_EQ(Lum::Reachability::Instance()->Gap(), 2.0f);
    EXPECT_EQ(Lum::Reachability::Instance()->CurNetStatus(),
              engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_NE(Lum::DownloadManager::Instance(), nullptr);
}

struct Widget {
    virtual ~Widget() = default;
};
class OneWidgetApp : public HotfixApp {
  protected:
    std::any InstantiateObject(std::string_view name, const std::vector<std::any>&) override {
        if (name == "Widget") return std::make_shared<Widget>();
        if (name == "Number") return std::make_shared<int>(1);
        return {};
    }
};

TEST(HotfixTest, EveryBuiltInApplicationGivesNone) {
    Lum::CoreTesting::ResetSingleton<HotfixManager>();
    EXPECT_EQ(HotfixManager::Instance()->Instantiate<Widget>("Widget", {}), nullptr);
    HotfixManager::Instance()->SetApp(std::make_shared<HotfixApp_Reflect>());
    EXPECT_EQ(HotfixManager::Instance()->Instantiate<Widget>("Widget", {std::any(1)}), nullptr);
    HotfixManager::Instance()->SetApp(std::make_shared<OneWidgetApp>());
    EXPECT_NE(HotfixManager::Instance()->Instantiate<Widget>("Widget", {}), nullptr);
    EXPECT_THROW(HotfixManager::Instance()->Instantiate<Widget>("Number", {}), std::bad_any_cast);
    Lum::CoreTesting::ResetSingleton<HotfixManager>();
}

}  // namespace
