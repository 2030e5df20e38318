// The dent modifiers: the cosine falloff, the physics-step driver, healing, the worker followed by its pass
// count, and the touch driver through the main camera.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/layers.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/ui/input.h"
#include "framework/mechanics/paint/fold_line.h"
#include "framework/mechanics/paint/mesh_modifier.h"
#include "framework/mechanics/paint/mesh_modifier_not_recover.h"
#include "tests/framework/mechanics/paint/paint_fixtures.h"

namespace {

using engine::Vector3;
using paint_test::kDt;

// A 4 x 4 lattice over 4 x 4 units (vertex (i, j) at (i, 0, j), index j * 5 + i) with a modifier.
template <typename Modifier>
struct Landscape {
    // Held by the fixture, so it outlives the destructor body that destroys the object whose
    // filter shows it.
    paint_test::Registered<engine::Mesh> source;
    engine::SceneObject* obj = nullptr;
    // Turns null once the object is destroyed, which lets a test destroy the object itself without
    // the destructor doing it a second time.
    engine::Ref<engine::SceneObject> ref;
    Modifier* modifier = nullptr;

    Landscape(engine::World& world, float radius, bool threaded = false, bool repair = false,
              float repairSpeed = 50)
        : source(world) {
        source.SetName("landscape");
        paint_test::MakeLattice(source, 4, 4, 4, 4);
        // Awake waits until this scope closes, so the component wakes with the mesh and all pp
        // settings in place rather than with its defaults.
        engine::BuildScope scope(world);
        obj = &world.CreateObject("landscape");
        obj->AddComponent<engine::MeshFilter>().sharedMesh = source;
        modifier = &obj->AddComponent<Modifier>();
        modifier->ppRadius = radius;
        modifier->ppMultithreadingSupported = threaded;
        modifier->ppRepair = repair;
        modifier->ppRepairSpeed = repairSpeed;
        ref = *obj;
    }
    ~Landscape() {
        if (ref) engine::DestroyImmediate(*ref);
    }
    // Reads the filter's mesh(), where the dents land; source stays the rest shape that tests
    // compare against. It fetches the mesh again on every call, so call it after a step instead of
    // keeping the reference.
    const std::vector<Vector3>& now() { return obj->GetComponent<engine::MeshFilter>()->mesh()->vertices; }
    static int At(int i, int j) { return j * 5 + i; }
};

// The depth at distance d is cos(d / radius x pi / 2) times the direction's y. With radius 2, (3,
// 2) is 1 away and sinks by cos(pi / 4) = 0.707, while (3, 3) is 1.414 away and sinks by about
// 0.444. At exactly the radius the cosine is 0. Past it the cosine turns negative, so without a
// cutoff (0, 0), at 2.83, would rise by about 0.6 instead of staying at 0.
TEST(MeshModifierTest, CosineFalloffFromTheCentreToTheRadius) {
    engine::World world;
    Landscape<MeshModifier> land(world, 2);
    land.modifier->InteractiveLandscape_ModifyMesh({2, 0, 2}, 2, {0, -1, 0});
    struct Case {
        int i, j;
        float y;
    };
    const float pi = 3.1415927f;
    for (const Case& k : {Case{2, 2, -1}, Case{3, 2, -std::cos(pi / 4)}, Case{4, 2, 0}, Case{0, 0, 0},
                          Case{3, 3, -std::cos(std::sqrt(2.0f) / 2 * pi / 2)}, Case{2, 4, 0}}) {
        EXPECT_NEAR(land.now()[Landscape<MeshModifier>::At(k.i, k.j)].y, k.y, 1e-5f) << k.i << "," << k.j;
    }
    EXPECT_EQ(land.now()[Landscape<MeshModifier>::At(3, 2)].x, 3.0f) << "only y moves";
    // ppRepair is off in this landscape, so it is the dent itself that raises the flag, whether or
    // not healing will act on it.
    EXPECT_TRUE(land.modifier->checkForUpdate_Repair);
    EXPECT_TRUE(land.obj->GetComponent<engine::MeshFilter>()->mesh()->isDynamic());
}

TEST(MeshModifierTest, ATargetHeldForTenStepsDentsTenTimesAsDeep) {
    engine::World world;
    Landscape<MeshModifier> land(world, 2);
    auto& stone = world.CreateObject("stone").transform();
    stone.SetPosition({2, 0, 2});
    land.modifier->targets = {stone};
    // Shallow, so that the centre's own sinking keeps it within a hair of the stone.
    land.modifier->ppVerticeDirection = {0.3f, -0.001f, 0};
    world.Step(kDt);  // started: physics steps from the next frame on reach it
    int steps = 0;
    const engine::TimeState& time = engine::Time();
    const float start = time.fixedTime();
    // Counts physics steps by elapsed fixed time, since a frame need not run exactly one. Rounding
    // is needed because the float quotient can land just below a whole number, and truncation
    // would then lose a step.
    while (steps < 10) {
        world.Step(kDt);
        steps = static_cast<int>(std::lround((time.fixedTime() - start) / time.fixedDeltaTime()));
    }
    // Ten steps of -0.001 give -0.01. The 0.3 in the direction's x must have no effect: if it
    // moved the vertex sideways, the centre would drift out of the radius within a few steps and
    // stop short of this depth.
    EXPECT_NEAR(land.now()[Landscape<MeshModifier>::At(2, 2)].y, -0.01f, 1e-6f);
    EXPECT_EQ(land.now()[Landscape<MeshModifier>::At(4, 2)].y, 0.0f) << "at the radius";
    // A removed target dents no more.
    engine::DestroyImmediate(stone.object());
    // The targets list still holds the entry of the destroyed stone, so the physics step has to
    // skip a dead reference instead of reading a position through it.
    world.Step(kDt);
    EXPECT_NEAR(land.now()[Landscape<MeshModifier>::At(2, 2)].y, -0.01f, 1e-6f);
}

TEST(MeshModifierTest, WithoutAFilterNothingIsFilledOrFound) {
    engine::World world;
    auto& bare = world.CreateObject("bare").AddComponent<MeshModifier>();
    bare.InteractiveLandscape_ModifyMesh({0, 0, 0}, 1, {0, -1, 0});
    world.Step(kDt);
    EXPECT_TRUE(bare.storedVertices.empty());
    EXPECT_TRUE(bare.originalVertices.empty());
    EXPECT_EQ(world.console().Count(engine::LogLevel::Error), 0u);
    // The arguments are checked even where there is no mesh to dent: the same call with finite
    // numbers stayed silent above, while a NaN centre logs one error that names the method.
    bare.InteractiveLandscape_ModifyMesh({std::numeric_limits<float>::quiet_NaN(), 0, 0}, 1, {0, -1, 0});
    EXPECT_EQ(world.console().Count(engine::LogLevel::Error, "InteractiveLandscape_ModifyMesh"), 1u);
}

// A healing pass compares the vertices with their start before it moves them. It therefore takes
// one pass to bring them back and a second one to find them equal and clear the flag; a later dent
// raises the flag again.
TEST(MeshModifierTest, HealingStopsWhenAllEqualTheirStartAndStartsAgainWithADent) {
    engine::World world;
    Landscape<MeshModifier> land(world, 2, false, true);
    world.Step(kDt);
    land.modifier->InteractiveLandscape_ModifyMesh({2, 0, 2}, 2, {0, -1, 0});
    world.Step(kDt);  // s = clamp(50 x 0.02) = 1: back to the start, but it was not healed before the move
    EXPECT_EQ(land.now(), land.source.vertices);
    EXPECT_TRUE(land.modifier->checkForUpdate_Repair);
    world.Step(kDt);
    EXPECT_FALSE(land.modifier->checkForUpdate_Repair) << "a pass with every vertex at its start";
    // An equal write count shows that the idle pass leaves the mesh alone altogether; comparing
    // vertices could not tell that from writing the same values again.
    const auto writes = land.obj->GetComponent<engine::MeshFilter>()->mesh()->writeCount();
    world.Step(kDt);
    EXPECT_EQ(land.obj->GetComponent<engine::MeshFilter>()->mesh()->writeCount(), writes) << "nothing to heal";
    land.modifier->InteractiveLandscape_ModifyMesh({2, 0, 2}, 2, {0, -1, 0});
    EXPECT_TRUE(land.modifier->checkForUpdate_Repair);

    // A slow heal moves by the smoothed-frame-time share.
    Landscape<MeshModifier> slow(world, 2, false, true, 5);
    slow.modifier->InteractiveLandscape_ModifyMesh({2, 0, 2}, 2, {0, -1, 0});
    world.Step(kDt);
    // The centre is 1 below its start, so one pass lifts it by 1 x speed x smoothed frame time.
    // With a frame time of 0.02 that is 5 x 0.02 = 0.1, from -1 to -0.9.
    EXPECT_NEAR(slow.now()[Landscape<MeshModifier>::At(2, 2)].y, -1 + 5 * engine::Time().smoothDeltaTime(), 1e-5f);
}

// How many passes the worker makes is up to the scheduler, so no fixed depth can be expected. The
// test reads how many passes ran since the request, replays that number on an unthreaded modifier
// and compares the two shapes.
TEST(MeshModifierThreadTest, PassesApplyTheLatestRequestAndTheWorkerJoins) {
    engine::World world;
    Landscape<MeshModifier> threaded(world, 2, true);
    world.Step(kDt);  // Start: the worker runs
    ASSERT_TRUE(threaded.modifier->workerRunning());
    threaded.modifier->WaitForPasses(3);
    EXPECT_EQ(threaded.modifier->ReadPasses().vertices, threaded.source.vertices) << "no request, no change";

    threaded.modifier->InteractiveLandscape_ModifyMesh({2, 0, 2}, 2, {0, -0.01f, 0});
    threaded.modifier->WaitForPasses(5);
    // Count, request mark and vertices have to come from one read. The worker keeps going, so
    // separate reads could pair a count with vertices of a later pass.
    const MeshModifierBase::Passes seen = threaded.modifier->ReadPasses();
    // Passes since the request: with a count of 9 and the request made at 4, p is 5. The earlier
    // passes had no request and changed nothing, so they must not be replayed.
    const std::uint64_t p = seen.count - seen.atLatestRequest;
    ASSERT_GE(p, 5u);

    Landscape<MeshModifier> frame(world, 2);
    // Replayed one call at a time because each dent starts from the vertices the last one left,
    // and the sinking changes their distance to the centre. Multiplying a single dent by p would
    // miss that.
    for (std::uint64_t i = 0; i < p; ++i) frame.modifier->InteractiveLandscape_ModifyMesh({2, 0, 2}, 2, {0, -0.01f, 0});
    ASSERT_EQ(seen.vertices.size(), frame.modifier->storedVertices.size());
    for (std::size_t i = 0; i < seen.vertices.size(); ++i)
        EXPECT_NEAR(seen.vertices[i].y, frame.modifier->storedVertices[i].y, 1e-5f) << i;

    threaded.modifier->WaitForPasses(3);
    EXPECT_LT(threaded.modifier->ReadPasses().vertices[Landscape<MeshModifier>::At(2, 2)].y,
              seen.vertices[Landscape<MeshModifier>::At(2, 2)].y)
        << "deepens while the request stands";

    // Taken before the destruction, so that it can show the component is gone once the call
    // returns.
    const engine::Ref<MeshModifier> gone(*threaded.modifier);
    engine::DestroyImmediate(*threaded.obj);  // OnDestroy joins the worker
    EXPECT_EQ(gone, nullptr);
}

// Frame thread and worker touch the same landscape while the stone sweeps x from 0 to 4 and
// healing pulls the other way. The interleaving differs from run to run, so the test asks for
// finite numbers and not for exact heights.
TEST(MeshModifierThreadTest, FrameThreadRequestsAndHealingBesideTheWorkerStayFinite) {
    engine::World world;
    Landscape<MeshModifier> land(world, 1.5f, true, true, 2);
    auto& stone = world.CreateObject("stone").transform();
    land.modifier->targets = {stone};
    for (int i = 0; i < 60; ++i) {
        stone.SetPosition({static_cast<float>(i % 5), 0, 2});
        world.Step(kDt);
        // Makes sure the worker really takes part: on a busy machine all sixty frames could
        // otherwise pass before it gets a turn. The first wait comes after the first step, when
        // Start has run.
        if (i % 7 == 0) land.modifier->WaitForPasses(1);
    }
    EXPECT_TRUE(FoldLine::AllFinite(land.now()));
    EXPECT_TRUE(FoldLine::AllFinite(land.modifier->ReadPasses().vertices));
    world.Shutdown();  // OnQuit joins the worker
}

TEST(MeshModifierThreadTest, QuitStopsTheWorker) {
    engine::World world;
    Landscape<MeshModifier> land(world, 1, true);
    world.Step(kDt);
    MeshModifier* modifier = land.modifier;
    ASSERT_TRUE(modifier->workerRunning());
    modifier->OnQuit();
    EXPECT_FALSE(modifier->workerRunning());
    // With the worker stopped, a hundred more passes will not come. The wait has to return the
    // present count, or the frame thread would hang here.
    EXPECT_EQ(modifier->WaitForPasses(100), modifier->ReadPasses().count) << "a waiter is released";
}

// An orthographic camera looking down on a "Plane" box under the landscape.
struct TouchStage {
    Landscape<MeshModifierNotRecover> land;
    engine::Transform* finger = nullptr;

    // Leaving out the target or the camera gives the two cases in which a press must do nothing.
    // The layer name, screen size and input settings are static, not part of the world, so each
    // stage sets them again.
    TouchStage(engine::World& world, bool withTarget, bool withCamera) : land(world, 1) {
        land.modifier->ppVerticeDirection = {0, -0.01f, 0};
        engine::Layers::SetName(12, "Plane");
        engine::Screen::SetSize(400, 400);
        engine::Input::SetMouseEmulation(false);
        if (withCamera) {
            auto& cam = world.CreateObject("camera");
            cam.SetTag(std::string(engine::Camera::kMainTag));
            cam.transform().SetPosition({2, 10, 2});
            cam.transform().SetEulerAngles({90, 0, 0});
            auto& c = cam.AddComponent<engine::Camera>();
            c.orthographic = true;
            // Half the view's height in units: 4 units over 400 pixels make 100 pixels a unit.
            // Pixel 200 looks at x = 2 and pixel 300 at x = 3.
            c.orthographicSize = 2;
        }
        auto& plane = world.CreateObject("plane");
        plane.SetLayer(12);
        // The box is 1 high, so its centre at -0.5 puts its top face at y = 0, level with the
        // undented landscape.
        plane.transform().SetPosition({2, -0.5f, 2});
        plane.AddComponent<engine::BoxCollider>().size = Vector3(4, 1, 4);
        if (withTarget) {
            auto& f = world.CreateObject("finger");
            f.transform().SetPosition({0, 0.25f, 0});
            // Starts inactive, so that finding it active later proves a press reached it.
            f.SetActive(false);
            finger = &f.transform();
            land.modifier->targets = {*finger};
        }
    }
};

// Replaces the whole input snapshot. It takes effect with a following frame, so callers step the
// world afterwards. The z of the position is dropped.
void Mouse(Vector3 screen, bool held) {
    engine::InputSnapshot s;
    s.mousePosition = {screen.x, screen.y};
    s.mouseButtons[0] = held;
    engine::Input::SetSnapshot(s);
}

TEST(MeshModifierNotRecoverTest, APressMovesTheFirstTargetAndDentsWhereItIs) {
    engine::World world;
    TouchStage stage(world, true, true);
    world.Step(kDt);
    // The screen centre looks at (2, 2); a quarter to the right at x = 3.
    Mouse({300, 200, 0}, true);
    world.Step(kDt);  // the press becomes current; the next frame's physics step sees it
    world.Step(kDt);
    ASSERT_TRUE(stage.finger->object().activeSelf());
    EXPECT_NEAR(stage.finger->position().x, 3, 1e-4f);
    EXPECT_NEAR(stage.finger->position().z, 2, 1e-4f);
    EXPECT_EQ(stage.finger->position().y, 0.25f) << "keeps its own y";
    // The finger floats 0.25 above the vertex, with radius 1, so the first physics step sinks it
    // by 0.01 x cos(0.25 x pi / 2), about 0.0092. The number of steps is left open, hence the
    // comparison with 0 only.
    const float dented = stage.land.now()[Landscape<MeshModifierNotRecover>::At(3, 2)].y;
    EXPECT_LT(dented, 0.0f);
    // Releases the button and moves the pointer back to x = 2. The finger stays at x = 3 as an
    // active target, so the physics steps go on denting there.
    Mouse({200, 200, 0}, false);
    world.Step(kDt);
    world.Step(kDt);
    EXPECT_TRUE(stage.finger->object().activeSelf()) << "never deactivated here";
    EXPECT_LT(stage.land.now()[Landscape<MeshModifierNotRecover>::At(3, 2)].y, dented) << "goes on denting";
}

TEST(MeshModifierNotRecoverTest, NoTargetOrNoCameraDoesNothing) {
    for (const auto& [target, camera] : {std::pair{false, true}, {true, false}}) {
        engine::World world;
        TouchStage stage(world, target, camera);
        world.Step(kDt);
        Mouse({300, 200, 0}, true);
        world.Step(kDt);
        world.Step(kDt);
        EXPECT_EQ(stage.land.now(), stage.land.source.vertices) << target << camera;
        // The stage without a target has no finger to look at.
        if (stage.finger) {
            EXPECT_FALSE(stage.finger->object().activeSelf());
        }
        EXPECT_EQ(world.console().Count(engine::LogLevel::Error), 0u);
    }
}

}  // namespace
