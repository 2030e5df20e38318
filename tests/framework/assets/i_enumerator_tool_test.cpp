/*
 * Checks the static coroutine and action runner against a world stepped by hand. A component on a
 * persistent object does the work, so the static calls only queue and nothing runs until a frame
 * is stepped. Routines are addressed by the id returned when they are queued, and actions go
 * through a normal or an immediate queue. The shared static state is reset before and after each
 * test, which is what lets ids start from one again.
 */
#include "framework/assets/i_enumerator_tool.h"

#include <gtest/gtest.h>

#include "engine/core/console.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "framework/assets/assets_testing.h"

namespace {

class IEnumeratorToolTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Lum::AssetsTesting::ResetAll();
        world_.console().SetCapture(true);
        world_.console().SetEcho(false);
        engine::SceneObject& host = world_.CreateObject("Tool");
        world_.MarkPersistent(host);
        host.AddComponent<Lum::IEnumeratorTool>();
    }
    void TearDown() override { Lum::AssetsTesting::ResetAll(); }
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) world_.Step(1.0 / 60.0);
    }
    // Writes the id at its start and ten times the id one frame later, so the list shows how far a
    // routine got. The vector is held by reference and must outlive the routine.
    static engine::Routine Record(std::vector<int>& out, int id) {
        out.push_back(id);
        co_await engine::NextFrame{};
        out.push_back(id * 10);
    }
    engine::World world_;
};

TEST_F(IEnumeratorToolTest, IdsCountFromOneAndRoutinesStartOnTheNextStepInOrder) {
    std::vector<int> order;
    EXPECT_EQ(Lum::IEnumeratorTool::StartCoroutine(Record(order, 1)), 1);
    EXPECT_EQ(Lum::IEnumeratorTool::StartCoroutine(Record(order, 2)), 2);
    EXPECT_EQ(Lum::IEnumeratorTool::StartCoroutine(Record(order, 3)), 3);
    EXPECT_TRUE(order.empty());
    Step();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(IEnumeratorToolTest, ActionsOnePerFrameImmediateOnesAllFirst) {
    std::vector<std::string> log;
    Lum::IEnumeratorTool::ExecAction([&] { log.push_back("a1"); }, [&] { log.push_back("a1 done"); });
    Lum::IEnumeratorTool::ExecAction([&] { log.push_back("a2"); }, nullptr);
    Lum::IEnumeratorTool::ExecActionImmediately([&] { log.push_back("i1"); }, nullptr);
    Lum::IEnumeratorTool::ExecActionImmediately([&] { log.push_back("i2"); }, nullptr);
    Step();
    // The immediate actions were queued last but run first, both in one frame. Only one normal
    // action follows, together with its completion call, so a2 waits for the next step.
    EXPECT_EQ(log, (std::vector<std::string>{"i1", "i2", "a1", "a1 done"}));
    Step();
    EXPECT_EQ(log.back(), "a2");
}

TEST_F(IEnumeratorToolTest, StopBeforeStartDropsTheRoutineWithoutError) {
    std::vector<int> order;
    const int id = Lum::IEnumeratorTool::StartCoroutine(Record(order, 7));
    Lum::IEnumeratorTool::StopCoroutine(id);
    Step(3);
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(world_.console().Count(engine::LogLevel::Error), 0u);
}

TEST_F(IEnumeratorToolTest, StopOfARunningRoutineAndOfAnUnknownId) {
    std::vector<int> order;
    const int id = Lum::IEnumeratorTool::StartCoroutine(Record(order, 4));
    Step();
    Lum::IEnumeratorTool::StopCoroutine(id);
    Lum::IEnumeratorTool::StopCoroutine(99);
    Step(2);
    // The missing 40 shows that the routine was stopped at its wait. Only the unknown id 99 is
    // reported as an error.
    EXPECT_EQ(order, (std::vector<int>{4}));
    EXPECT_TRUE(world_.console().Contains(engine::LogLevel::Error, "此id协程不存在,无法停止:99"));
}

TEST_F(IEnumeratorToolTest, StopAllStopsRunningRoutines) {
    std::vector<int> order;
    Lum::IEnumeratorTool::StartCoroutine(Record(order, 5));
    Step();
    Lum::IEnumeratorTool::StopAllCroutine();
    Step(2);
    EXPECT_EQ(order, (std::vector<int>{5}));
    EXPECT_TRUE(world_.console().Contains(engine::LogLevel::Info, "停止所有携程"));
}

TEST_F(IEnumeratorToolTest, ATaskWithoutActionIsRefusedWhenQueued) {
    bool ran = false;
    Lum::IEnumeratorTool::ExecAction(nullptr, nullptr);
    // The refusal is logged before any frame runs, and the empty task must not block the one
    // queued after it.
    EXPECT_EQ(world_.console().Count(engine::LogLevel::Error), 1u);
    Lum::IEnumeratorTool::ExecAction([&] { ran = true; }, nullptr);
    Step();
    EXPECT_TRUE(ran);
}

TEST_F(IEnumeratorToolTest, WaitingForExecUsesRealTimeAlsoWhenPaused) {
    engine::Time().SetTimeScale(0.0f);
    int calls = 0;
    Lum::IEnumeratorTool::WaitingForExec(0.5f, [&] { ++calls; });
    // Twenty steps of 1/60 s make about 0.33 s, short of the 0.5 s wait; fifteen more make about
    // 0.58 s. A time scale of zero would stop a wait based on scaled time for good.
    Step(20);
    EXPECT_EQ(calls, 0);
    Step(15);
    EXPECT_EQ(calls, 1);
    Step(40);
    EXPECT_EQ(calls, 1);
}

}  // namespace
