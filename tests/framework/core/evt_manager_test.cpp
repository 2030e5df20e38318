#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/core_testing.h"
#include "framework/core/cross_ctx_evt_manager.h"
#include "framework/core/game_ctx_evt_manager.h"
#include "framework/core/main_ctx_evt_manager.h"

namespace {

using Lum::CrossCtxEvtManager;
using Lum::EvtCallback;
using Lum::EvtObjCallback;
using Lum::MainCtxEvtManager;

class EvtManagerTest : public ::testing::Test {
  protected:
    void SetUp() override { ResetAll(); }
    void TearDown() override { ResetAll(); }
    static void ResetAll() {
        Lum::CoreTesting::ResetHub<CrossCtxEvtManager>();
        Lum::CoreTesting::ResetHub<MainCtxEvtManager>();
        Lum::CoreTesting::ResetHub<GameCtxEvtManager>();
    }
    std::vector<std::string> calls;
};

struct Listener {
    std::vector<std::string>* calls;
    void OnEvent() { calls->push_back("member"); }
    void OnObj(const std::any& a) { calls->push_back("obj:" + std::to_string(std::any_cast<int>(a))); }
};

std::vector<std::string>* g_calls = nullptr;
void FreeFunction() {
    g_calls->push_back("free");
}

TEST_F(EvtManagerTest, RemovalDuringPublicationStillCallsB) {
    EvtCallback b([&] { calls.push_back("B"); });
    EvtCallback a([&] {
        calls.push_back("A");
        CrossCtxEvtManager::RemoveNoArgEvtListener("x", b);
    });
    CrossCtxEvtManager::AddNoArgEvtListener("x", a);
    CrossCtxEvtManager::AddNoArgEvtListener("x", b);
    EXPECT_TRUE(CrossCtxEvtManager::PubNoArgEvt("x"));
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B"}));
    calls.clear();
    CrossCtxEvtManager::PubNoArgEvt("x");
    EXPECT_EQ(calls, (std::vector<std::string>{"A"}));
}

TEST_F(EvtManagerTest, AdditionDuringPublicationWaitsForTheNext) {
    EvtCallback c([&] { calls.push_back("C"); });
    bool added = false;
    CrossCtxEvtManager::AddNoArgEvtListener("x", [&] {
        calls.push_back("A");
        if (!added) CrossCtxEvtManager::AddNoArgEvtListener("x", c);
        added = true;
    });
    CrossCtxEvtManager::PubNoArgEvt("x");
    EXPECT_EQ(calls, (std::vector<std::string>{"A"}));
    CrossCtxEvtManager::PubNoArgEvt("x");
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "A", "C"}));
}

TEST_F(EvtManagerTest, DoubleRegistrationNeedsTwoRemovals) {
    EvtCallback f([&] { calls.push_back("f"); });
    CrossCtxEvtManager::AddNoArgEvtListener("x", f);
    CrossCtxEvtManager::AddNoArgEvtListener("x", f);
    CrossCtxEvtManager::PubNoArgEvt("x");
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_TRUE(CrossCtxEvtManager::RemoveNoArgEvtListener("x", f));
    calls.clear();
    CrossCtxEvtManager::PubNoArgEvt("x");
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_TRUE(CrossCtxEvtManager::RemoveNoArgEvtListener("x", f));
    EXPECT_EQ((Lum::CoreTesting::HubEntryCount<CrossCtxEvtManager>(false)), 0u);
    EXPECT_FALSE(CrossCtxEvtManager::RemoveNoArgEvtListener("x", f));
    EXPECT_FALSE(CrossCtxEvtManager::PubNoArgEvt("x"));
}

TEST_F(EvtManagerTest, KindsAndHubsAreSeparate) {
    CrossCtxEvtManager::AddNoArgEvtListener("x", [&] { calls.push_back("noarg"); });
    EXPECT_FALSE(CrossCtxEvtManager::PubEvt("x", std::any(1)));
    CrossCtxEvtManager::AddEvtListener("y", [&](const std::any&) { calls.push_back("arg"); });
    EXPECT_FALSE(CrossCtxEvtManager::PubNoArgEvt("y"));
    EXPECT_TRUE(calls.empty());

    GameCtxEvtManager::AddEvtListener("z", [&](const std::any&) { calls.push_back("game"); });
    EXPECT_FALSE(CrossCtxEvtManager::PubEvt("z", std::any(1)));
    EXPECT_FALSE(GameCtxEvtManager::DispatchEvt("z"));
    EXPECT_FALSE(MainCtxEvtManager::PubEvt("z"));
    EXPECT_TRUE(GameCtxEvtManager::PubEvt("z", std::any(1)));
    EXPECT_EQ(calls, (std::vector<std::string>{"game"}));
}

TEST_F(EvtManagerTest, IdsAreOrdinal) {
    MainCtxEvtManager::AddEvtListener("Idle", [&] { calls.push_back("Idle"); });
    EXPECT_FALSE(MainCtxEvtManager::PubEvt("idle"));
    EXPECT_TRUE(MainCtxEvtManager::PubEvt(std::string("Idle")));
    EXPECT_EQ(calls, (std::vector<std::string>{"Idle"}));
}

TEST_F(EvtManagerTest, ThrowingCallbackStopsThePublicationOnly) {
    bool fail = true;
    CrossCtxEvtManager::AddEvtListener("x", [&](const std::any&) { calls.push_back("A"); });
    CrossCtxEvtManager::AddEvtListener("x", [&](const std::any&) {
        calls.push_back("B");
        if (fail) throw std::runtime_error("B failed");
    });
    CrossCtxEvtManager::AddEvtListener("x", [&](const std::any&) { calls.push_back("C"); });
    EXPECT_THROW(CrossCtxEvtManager::PubEvt("x", std::any()), std::runtime_error);
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B"}));
    fail = false;
    calls.clear();
    EXPECT_TRUE(CrossCtxEvtManager::PubEvt("x", std::any()));
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(EvtManagerTest, RemovalByIdentity) {
    Listener listener{&calls};
    Listener other{&calls};
    g_calls = &calls;
    GameCtxEvtManager::AddEvtListener("m", EvtCallback(&listener, &Listener::OnEvent));
    GameCtxEvtManager::AddEvtListener("m", EvtCallback(&other, &Listener::OnEvent));
    GameCtxEvtManager::AddEvtListener("m", EvtCallback(&FreeFunction));
    GameCtxEvtManager::AddEvtListener("o", EvtObjCallback(&listener, &Listener::OnObj));

    // Fresh values made from the same pair / function find the registrations.
    EXPECT_TRUE(GameCtxEvtManager::RemoveEvtListener("m", EvtCallback(&listener, &Listener::OnEvent)));
    EXPECT_TRUE(GameCtxEvtManager::RemoveEvtListener("m", EvtCallback(&FreeFunction)));
    GameCtxEvtManager::DispatchEvt("m");
    EXPECT_EQ(calls, (std::vector<std::string>{"member"}));  // only `other` is left
    GameCtxEvtManager::PubEvt("o", std::any(3));
    EXPECT_EQ(calls.back(), "obj:3");
    EXPECT_TRUE(GameCtxEvtManager::RemoveEvtListener("o", EvtObjCallback(&listener, &Listener::OnObj)));
    EXPECT_FALSE(GameCtxEvtManager::PubEvt("o", std::any(3)));

    // A lambda is found through the value that was kept, not through a new lambda.
    EvtCallback kept([&] { calls.push_back("lambda"); });
    MainCtxEvtManager::AddEvtListener("l", kept);
    EXPECT_TRUE(MainCtxEvtManager::RemoveEvtListener("l", [&] { calls.push_back("lambda"); }));
    calls.clear();
    MainCtxEvtManager::PubEvt("l");
    EXPECT_EQ(calls, (std::vector<std::string>{"lambda"}));
    EvtCallback copy = kept;
    EXPECT_TRUE(MainCtxEvtManager::RemoveEvtListener("l", copy));
    EXPECT_FALSE(MainCtxEvtManager::PubEvt("l"));
}

TEST_F(EvtManagerTest, NestedPublicationsComplete) {
    CrossCtxEvtManager::AddNoArgEvtListener("outer", [&] {
        calls.push_back("outer-begin");
        MainCtxEvtManager::PubEvt("inner");
        calls.push_back("outer-end");
    });
    MainCtxEvtManager::AddEvtListener("inner", [&] { calls.push_back("inner"); });
    CrossCtxEvtManager::PubNoArgEvt("outer");
    EXPECT_EQ(calls, (std::vector<std::string>{"outer-begin", "inner", "outer-end"}));
}

}  // namespace
