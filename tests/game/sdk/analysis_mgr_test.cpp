/*
 * Checks the singleton that builds analytics records and posts them to a configurable address. The
 * address arrives by direct call or by a published event, and records come from a class name with
 * a kind, from the app's report hooks or from free-form strings. Posts go to the fixture's fake
 * transport, where the tests read back what was sent. The last test swaps in the real transport to
 * show a send made before the address is set.
 */
#include "game/sdk/analysis_mgr.h"

#include <gtest/gtest.h>

#include <any>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/app/app_hooks.h"
#include "framework/app/mono_initer.h"
#include "framework/core/cross_ctx_evt_manager.h"
#include "framework/core/error_code.h"
#include "engine/platform/http_client.h"
#include "engine/platform/thread_pool.h"
#include "framework/net/http_task_transport.h"
#include "sdk_fixture.h"

namespace {

using Pairs = std::vector<std::string>;

class AnalysisMgrTest : public SdkFixture {
  protected:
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
    // Had the second AddEvtListenerEvent added another handler, one would remain after the single
    // removal and change the address to b.example.
    Lum::CrossCtxEvtManager::PubEvt("SetAnalysisHttp", std::string("https://b.example"));
    EXPECT_EQ(mgr().analysisHttp(), "https://a.example/x");
}

TEST_F(AnalysisMgrTest, NonTextAddressIsAnErrorAndKeepsTheOld) {
    mgr().SetAnalysisHttp(std::string("https://a.example"));
    // An int is not text: the call logs an error and the address set above stays in use.
    mgr().SetAnalysisHttp(42);
    EXPECT_EQ(mgr().analysisHttp(), "https://a.example");
    EXPECT_TRUE(console().Contains(engine::LogLevel::Error, "SetAnalysisHttp"));
}

TEST_F(AnalysisMgrTest, SendAddsTheDevicePairsLogsAndPosts) {
    mgr().SetAnalysisHttp(std::string("http://svc.test/api/game/analysis/create"));
    MonoIniter::VERSION = "1.2.3";
    Lum::HttpParams record;
    record["actionId"] = "1005";
    record["moduleId"] = "1000";
    // The pairs are added to the caller's own record: two of its own plus six for the device make
    // the eight checked below, in the order they were added.
    mgr().SendDataToServer(record);
    ASSERT_EQ(fake->Requests().size(), 1u);
    EXPECT_EQ(fake->Requests()[0].method, "POST");
    EXPECT_EQ(fake->Requests()[0].url, "http://svc.test/api/game/analysis/create");
    const Pairs sent = Sent();
    ASSERT_EQ(sent.size(), 8u);
    EXPECT_EQ(sent[0], "actionId=1005");
    EXPECT_EQ(sent[2], "udid=dev-1");
    EXPECT_EQ(sent[3], "platform=Android");
    // The model and system version depend on the machine running the test, so only their keys are
    // checked.
    EXPECT_EQ(sent[4].rfind("deviceModel=", 0), 0u);
    EXPECT_EQ(sent[5].rfind("systemVersion=", 0), 0u);
    EXPECT_EQ(sent[6], "gamekey=" + MonoIniter::GAMEKEY);
    EXPECT_EQ(sent[7], "version=1.2.3");
    EXPECT_TRUE(console().Contains(engine::LogLevel::Info, "======Analysis   {\"actionId\":\"1005\""));
    // The record already holds the device pairs from the first send, so adding them again throws
    // before anything is posted. Each send needs a fresh record.
    EXPECT_THROW(mgr().SendDataToServer(record), std::invalid_argument);  // handed in twice
    EXPECT_EQ(fake->Requests().size(), 1u);
}

TEST_F(AnalysisMgrTest, RepliesAreLoggedAndFailuresDropped) {
    mgr().SetAnalysisHttp(std::string("http://svc.test/ok"));
    fake->SetReply("http://svc.test/ok", "fine");
    Lum::HttpParams first;
    mgr().SendDataToServer(first);
    // The address is read when a record is sent, so the first record keeps /ok and only the second
    // goes to /down.
    mgr().SetAnalysisHttp(std::string("http://svc.test/down"));
    Lum::HttpParams second;
    mgr().SendDataToServer(second);
    // Outcomes are handled during a step, and success and failure are both logged as warnings.
    Step();
    EXPECT_EQ(console().Count(engine::LogLevel::Warning, "Post==>>>fine"), 1u);
    EXPECT_EQ(console().Count(engine::LogLevel::Warning, "Post Error==>>>no reply for http://svc.test/down"), 1u);
    Step(3);
    EXPECT_EQ(fake->Requests().size(), 2u);  // nothing retried
}

TEST_F(AnalysisMgrTest, RecordsTakeTheirClassIdsAndFormattedParameters) {
    struct Case {
        const char* className;
        EnumSameClassType kind;
        AnalysisArgs args;
        Pairs record;
    };
    // The ids depend on class and kind together; a pair with no ids, such as LevelMediator with
    // kTwo, still sends its parameters. The ResultMediator case shows the formatting: parameters
    // are put in letter order, the empty paramb and parame are left out, true becomes "True" and
    // 1.0f becomes "1".
    const std::vector<Case> cases = {
        {"UpdateBaseMediator", EnumSameClassType::kTwo, {{"parama", 2.5}}, {"actionId=1004", "moduleId=1000", "parama=2.5"}},
        {"LevelMediator", EnumSameClassType::kTwo, {{"parama", std::string("x")}}, {"parama=x"}},
        {"VersionUpdateProxy", EnumSameClassType::kOne, {}, {"actionId=1001", "moduleId=1000"}},
        {"ResultMediator", EnumSameClassType::kOne,
         {{"paramd", 7}, {"paramb", std::any()}, {"parame", 1}, {"parama", true}, {"paramc", 1.0f}},
         {"actionId=30002", "moduleId=30000", "parama=True", "paramc=1", "paramd=7"}},
        {"Unknown", EnumSameClassType::kOne, {{"parama", 3}}, {"parama=3"}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].className);
        mgr().RecordDataToServer(cases[i].className, cases[i].kind, cases[i].args);
        // Each case must send exactly one request, or Record(i) would no longer belong to case i.
        // The expected lists hold no device pairs, as Record does not return them.
        ASSERT_EQ(fake->Requests().size(), i + 1);
        EXPECT_EQ(Record(i), cases[i].record);
    }
}

TEST_F(AnalysisMgrTest, AnUnsupportedParameterIsLeftOutWithAnError) {
    // A vector has no text form, so parama alone is dropped and the record still goes out with its
    // two ids.
    mgr().RecordDataToServer("LevelMediator", EnumSameClassType::kOne, AnalysisArgs{{"parama", std::vector<int>{1}}});
    EXPECT_EQ(Record(), (Pairs{"actionId=30001", "moduleId=30000"}));
    EXPECT_EQ(console().Count(engine::LogLevel::Error, "unsupported type"), 1u);
}

TEST_F(AnalysisMgrTest, ClassReportsChooseTheirRecordByParama) {
    // Without arguments, or with arguments that lack parama, the first id is chosen (1001, 1003);
    // with parama present the second is (1002, 1004).
    AppHooks::Get().versionUpdateProxy(std::nullopt);
    AppHooks::Get().versionUpdateProxy(AnalysisArgs{{"parama", 12.5}, {"paramb", 2}, {"other", 1}});
    AppHooks::Get().updateBaseMediator(AnalysisArgs{{"x", 1}});
    AppHooks::Get().updateBaseMediator(AnalysisArgs{{"paramb", 1}, {"parama", 3}});
    // Nothing is sent without parama here, which is why six calls give five requests and Record(4)
    // belongs to the next call.
    mgr().EnterGameCommand(AnalysisArgs{{"x", 1}});
    mgr().EnterGameCommand(AnalysisArgs{{"parama", 9}, {"paramb", 1}});
    ASSERT_EQ(fake->Requests().size(), 5u);
    EXPECT_EQ(Record(0), (Pairs{"actionId=1001", "moduleId=1000"}));
    EXPECT_EQ(Record(1), (Pairs{"actionId=1002", "moduleId=1000", "parama=12.5", "paramb=2"}));
    EXPECT_EQ(Record(2), (Pairs{"actionId=1003", "moduleId=1000"}));
    // Only the version report keeps paramb; this one and the enter-game one drop it.
    EXPECT_EQ(Record(3), (Pairs{"actionId=1004", "moduleId=1000", "parama=3"}));
    EXPECT_EQ(Record(4), (Pairs{"actionId=1005", "moduleId=1000", "parama=9"}));
    // Once parama is given, paramb is required too, and the exception comes before any request.
    EXPECT_THROW(mgr().VersionUpdateProxy(AnalysisArgs{{"parama", 1}}), std::invalid_argument);
    EXPECT_EQ(fake->Requests().size(), 5u);
}

TEST_F(AnalysisMgrTest, FreeFormRecords) {
    // Empty strings leave no pair behind. The fourth argument fills paramb, so "x" lands there
    // while the empty third one gives no parama.
    mgr().AnalysisServerData("1000", "1001", "", "x", "", "", "", "");
    mgr().StartChallenge("31", "win", 4, 2);
    EXPECT_EQ(Record(0), (Pairs{"moduleId=1000", "actionId=1001", "paramb=x"}));
    EXPECT_EQ(Record(1), (Pairs{"actionId=31", "moduleId=30000", "parama=4", "paramb=2", "paramc=win"}));
    // The "#" goes in only when there is text before it.
    EXPECT_EQ(AnalysisMgr::CombinedString("", "a"), "a");
    EXPECT_EQ(AnalysisMgr::CombinedString("a", "b"), "a#b");
}

TEST_F(AnalysisMgrTest, ARecordBeforeTheAddressFailsWithoutTraffic) {
    // The real transport is about to be installed, so requests are confined to the local machine
    // in case one gets through.
    engine::HttpClientSettings::SetLoopbackOnly(true);
    engine::Network::SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    Lum::HttpDefaultRequest::SetTransport(std::make_shared<Lum::HttpTaskTransport>());
    Lum::HttpParams record;
    mgr().SendDataToServer(record);
    // The send runs on a worker thread and its result is handled in a frame, so each round waits
    // for the pool and then steps. The limit of ten rounds turns a lost result into a failed check
    // instead of an endless loop.
    for (int i = 0; i < 10 && console().Count(engine::LogLevel::Warning, "Post Error==>>>") == 0; ++i) {
        engine::ThreadPool::Global().WaitIdle();
        Step();
    }
    EXPECT_EQ(console().Count(engine::LogLevel::Warning, "Post Error==>>>malformed URL"), 1u);
    EXPECT_EQ(console().Count(engine::LogLevel::Warning, "http recv: "), 1u);
    // These settings are global and would otherwise carry over into later tests.
    engine::HttpClientSettings::Reset();
}

}  // namespace
