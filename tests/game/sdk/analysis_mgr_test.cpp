#include "game/sdk/analysis_mgr.h"

#include <gtest/gtest.h>

#include <any>
#include <map>
#include <string>

#include "framework/app/app_hooks.h"
#include "framework/core/cross_ctx_evt_manager.h"
#include "game/sdk/register_game_sdk_types.h"
#include "tests/framework/app/app_fixture.h"

namespace {

class AnalysisMgrTest : public AppFixture {
  protected:
    AnalysisMgrTest() { Lum::CoreTesting::ResetSingletonComponent<AnalysisMgr>(); }
    ~AnalysisMgrTest() override { Lum::CoreTesting::ResetSingletonComponent<AnalysisMgr>(); }
    AnalysisMgr& mgr() { return *AnalysisMgr::Instance(); }
};

TEST_F(AnalysisMgrTest, SubscribingTwiceLeavesOneSubscription) {
    mgr().AddEvtListenerEvent();
    mgr().AddEvtListenerEvent();
    Lum::CrossCtxEvtManager::PubEvt("SetAnalysisHttp", std::string("https://a.example/x"));
    EXPECT_EQ(mgr().analysisHttp(), "https://a.example/x");
    // One removal of the same handler leaves none.
    Lum::CrossCtxEvtManager::RemoveEvtListener("SetAnalysisHttp",
                                               Lum::EvtObjCallback(&mgr(), &AnalysisMgr::SetAnalysisHttp));
    Lum::CrossCtxEvtManager::PubEvt("SetAnalysisHttp", std::string("https://b.example"));
    EXPECT_EQ(mgr().analysisHttp(), "https://a.example/x");
}

TEST_F(AnalysisMgrTest, NonTextAddressIsAnErrorAndKeepsTheOld) {
    mgr().SetAnalysisHttp(std::string("https://a.example"));
    mgr().SetAnalysisHttp(42);
    EXPECT_EQ(mgr().analysisHttp(), "https://a.example");
    EXPECT_TRUE(console().Contains(engine::LogLevel::Error, "SetAnalysisHttp"));
}

TEST_F(AnalysisMgrTest, ReportsChooseTheirRecordByParama) {
    RegisterGameSdkTypes(engine::TypeRegistry::Global());
    AppHooks::Get().versionUpdateProxy(std::nullopt);
    AppHooks::Get().versionUpdateProxy(
        std::map<std::string, std::any>{{"parama", 12.5}, {"paramb", 2}, {"other", 1}});
    AppHooks::Get().updateBaseMediator(std::map<std::string, std::any>{{"x", 1}});
    AppHooks::Get().updateBaseMediator(std::map<std::string, std::any>{{"parama", 3.0}, {"x", 1}});
    const auto& r = mgr().records();
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[0].className, "VersionUpdateProxy");
    EXPECT_EQ(r[0].kind, EnumSameClassType::kOne);
    EXPECT_FALSE(r[0].args.has_value());
    EXPECT_EQ(r[1].kind, EnumSameClassType::kTwo);
    EXPECT_EQ(r[1].args->size(), 2u);
    EXPECT_EQ(r[2].className, "UpdateBaseMediator");
    EXPECT_EQ(r[2].kind, EnumSameClassType::kOne);
    EXPECT_EQ(r[2].args->size(), 1u);
    EXPECT_EQ(r[3].kind, EnumSameClassType::kTwo);
    EXPECT_EQ(r[3].args->count("parama"), 1u);
    EXPECT_EQ(r[3].args->size(), 1u);
}

}  // namespace
