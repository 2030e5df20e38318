// The shapes morpher on three vertices: strengths, interpolation, pushing, self-completion, retraction,
// Reset, and the guards for missing curves, zero radii, unfit shapes and IsNotMouse.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "framework/mechanics/paint/fold_line.h"
#include "framework/mechanics/paint/shapes_morpher.h"
#include "tests/framework/mechanics/paint/paint_fixtures.h"

namespace {

using engine::Vector3;

// A long frame keeps the numbers easy to follow: growth per second times 0.1 is the change in one
// step.
constexpr double kStep = 0.1;

// Shape s lifts vertex k by lifts[s][k] above (k, 0, 0).
struct Nail {
    engine::World& world;
    // The mesh filters refer to these meshes, so they are held by pointer and keep their addresses
    // while the vector grows. They are released only after the destructor body has removed the
    // object.
    std::vector<std::unique_ptr<paint_test::Registered<engine::Mesh>>> shapes;
    engine::SceneObject* obj = nullptr;
    engine::Transform* tool = nullptr;
    ShapesMorpher* morpher = nullptr;
    int finished = 0;
    std::vector<bool> status;
    std::vector<float> progress;

    // Builds the meshes first, then the object with one child filter for each shape. With
    // withFinal, one more mesh is made and becomes finalMesh instead of joining the interpolated
    // shapes.
    Nail(engine::World& w, const std::vector<std::vector<float>>& lifts, bool withFinal = false,
         std::function<void(ShapesMorpher&)> configure = {})
        : world(w) {
        for (std::size_t s = 0; s < lifts.size() + (withFinal ? 1 : 0); ++s) {
            auto mesh = std::make_unique<paint_test::Registered<engine::Mesh>>(world);
            mesh->SetName("shape" + std::to_string(s));
            std::vector<Vector3> v;
            for (std::size_t k = 0; k < 3; ++k) {
                const float lift = s < lifts.size() ? lifts[s][k] : 10.0f;  // the final mesh: far up
                v.emplace_back(static_cast<float>(k), lift, 0.0f);
            }
            EXPECT_TRUE(mesh->SetVertices(v));
            EXPECT_TRUE(mesh->SetTriangles({0, 1, 2}, 0));
            shapes.push_back(std::move(mesh));
        }
        // The scope stays open to the end of the constructor, so the components have all their
        // settings, including those from configure, before they wake.
        engine::BuildScope scope(world);
        obj = &world.CreateObject("nail");
        obj->AddComponent<engine::MeshFilter>();
        morpher = &obj->AddComponent<ShapesMorpher>();
        for (std::size_t s = 0; s < shapes.size(); ++s) {
            auto& child = world.CreateObject(shapes[s]->name(), *obj);
            auto& f = child.AddComponent<engine::MeshFilter>();
            f.sharedMesh = *shapes[s];
            if (s < lifts.size()) morpher->_interpolatedMeshes.push_back(f);
            else morpher->finalMesh = f;
        }
        tool = &world.CreateObject("tool", *obj).transform();
        morpher->_toolRaycastPoint = *tool;
        morpher->_radius = 10;
        morpher->_strength = 0.5f;
        morpher->_horizontalStrength = 0.5f;
        morpher->_verticalStrength = 0.5f;
        // The push is full at the tool and falls to nothing at the radius. With a radius of 10,
        // all three vertices, at x = 0, 1 and 2, are within reach.
        morpher->_falloffCurve = engine::Curve::Linear(0, 1, 1, 0);
        morpher->IsNotMouse = true;
        // The callbacks keep a pointer to this Nail, so it must stay where it was built for as
        // long as the object can call them.
        morpher->Finished = [this](ShapesMorpher&) { ++finished; };
        morpher->OperationStatusChange = [this](bool on) { status.push_back(on); };
        morpher->ProgressChanged = [this](float p) { progress.push_back(p); };
        // Runs last, so a test can override any of the settings above.
        if (configure) configure(*morpher);
    }
    ~Nail() {
        // Several tests build one Nail after another in the same world. Destroying the object here
        // keeps an old morpher from running on with released meshes and dead callbacks. The Ref is
        // null if the object is already gone.
        if (engine::Ref<engine::SceneObject>(obj)) engine::DestroyImmediate(*obj);
    }
    const std::vector<Vector3>& now() { return obj->GetComponent<engine::MeshFilter>()->mesh()->vertices; }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Step(kStep);
    }
};

const std::vector<std::vector<float>> kTwo = {{0, 0, 0}, {1, 2, 3}};
const std::vector<std::vector<float>> kThree = {{0, 0, 0}, {1, 1, 1}, {3, 3, 3}};

TEST(ShapesMorpherTest, StrengthsFollowTheSpreadBetweenFirstAndLast) {
    engine::World world;
    struct Case {
        std::vector<std::vector<float>> lifts;
        std::vector<float> strengths;
    };
    // The smallest spread gets 5 and the largest 1, linearly between: spreads of 1, 2 and 3 give
    // 5, 3 and 1. Equal spreads all give 5, where a plain division by the range would be 0 / 0. In
    // the last case the middle shape at 9 does not count.
    for (const Case& k : {Case{kTwo, {5, 3, 1}}, Case{{{0, 0, 0}, {2, 2, 2}}, {5, 5, 5}},
                          Case{{{0, 0, 0}, {9, 9, 9}, {1, 3, 2}}, {5, 1, 3}}}) {
        Nail nail(world, k.lifts);
        world.Step(kStep);
        EXPECT_EQ(nail.morpher->_distanceToStrength, k.strengths);
    }
}

TEST(ShapesMorpherTest, InterpolationOverTwoAndThreeShapes) {
    engine::World world;
    Nail three(world, kThree);
    Nail two(world, kTwo);
    world.Step(kStep);
    struct Case {
        Nail* nail;
        float p;
        float y;  // of vertex 2
    };
    // Three shapes split the progress into two halves: 0.75 is midway from height 1 to 3, so 2,
    // and 0.25 is midway from 0 to 1, so 0.5. Progress outside 0 to 1 is clamped to the first or
    // last shape.
    for (const Case& k : {Case{&three, 0.5f, 1}, Case{&three, 0.25f, 0.5f}, Case{&three, 0.75f, 2}, Case{&three, 1, 3},
                          Case{&three, 1.7f, 3}, Case{&three, -1, 0}, Case{&two, 0.5f, 1.5f}, Case{&two, 2, 3}}) {
        EXPECT_FLOAT_EQ(k.nail->morpher->GetVertexInterpolatedPositionY(2, k.p), k.y) << k.p;
        EXPECT_FLOAT_EQ(k.nail->morpher->GetVertexInterpolatedPositionX(2, k.p), 2) << k.p;
    }
}

TEST(ShapesMorpherTest, AStillToolPushesNothingAndAMovingOneShapes) {
    engine::World world;
    Nail nail(world, kTwo);
    nail.Steps(5);
    EXPECT_EQ(nail.morpher->CalculatePercantage(), 0.0f);
    EXPECT_EQ(nail.now()[2], Vector3(2, 0, 0));
    // Five working frames give a single entry, because the callback fires on a change of status
    // and not in every frame.
    EXPECT_EQ(nail.status, std::vector<bool>{true}) << "the tool is working, with force 0";
    for (int i = 0; i < 3; ++i) {
        nail.tool->Translate({0.1f, 0, 0});
        world.Step(kStep);
    }
    EXPECT_GT(nail.morpher->CalculatePercantage(), 0.0f);
    EXPECT_GT(nail.now()[2].y, 0.0f);
    // The force adds up over the frames in which the tool moves; it is not just the last movement.
    EXPECT_FLOAT_EQ(nail.morpher->_currentManipulateForce, 0.3f) << "0.1 per frame x 3";
    EXPECT_EQ(nail.progress.size(), 8u) << "reported every frame";
}

TEST(ShapesMorpherTest, SelfCompletionFromTheThresholdFinishesOnce) {
    engine::World world;
    Nail nail(world, kTwo);
    world.Step(kStep);
    // Writing the progress directly puts each vertex just under the threshold of 0.9 without
    // depending on the push formula.
    for (Vector3& p : nail.morpher->_pointsNormalizedPos) p = Vector3(0.89f, 0.89f, 0.89f);
    world.Step(kStep);
    EXPECT_FALSE(nail.morpher->_isAutocompleting) << "0.89 is below the threshold";
    for (Vector3& p : nail.morpher->_pointsNormalizedPos) p = Vector3(0.9f, 0.95f, 0.9f);
    nail.status.clear();
    world.Step(kStep);
    EXPECT_TRUE(nail.morpher->_isAutocompleting);
    EXPECT_EQ(nail.finished, 1) << "0.9 + dt reaches 1 in the same frame";
    EXPECT_EQ(nail.status, std::vector<bool>{false});
    EXPECT_FLOAT_EQ(nail.morpher->_pointsNormalizedPos[0].x, 1.0f) << "grown by dt";
    nail.Steps(5);
    EXPECT_EQ(nail.finished, 1);
    // Six steps of 0.1 have been added to 0.9 by now, so the stored value is about 1.5. Code that
    // reads it must clamp, as the position and the reported progress do below.
    EXPECT_GT(nail.morpher->_pointsNormalizedPos[0].x, 1.4f) << "no upper clamp";
    EXPECT_EQ(nail.now()[2], Vector3(2, 3, 0)) << "the interpolation clamps";
    EXPECT_EQ(nail.progress.back(), 1.0f);
}

TEST(ShapesMorpherTest, RetractionMovesListedVerticesByTheClampedFraction) {
    engine::World world;
    // The fraction is speed times the frame time: 1 * 0.1 = 0.1, while 20 * 0.1 = 2 is clamped to
    // 1. Unclamped, the vertex would overshoot the final mesh.
    for (const auto& [speed, fraction] : {std::pair{1.0f, 0.1f}, {20.0f, 1.0f}}) {
        // The lambda copies speed under its own name because C++17 does not let a lambda capture a
        // structured binding directly.
        Nail nail(world, kTwo, true, [speed = speed](ShapesMorpher& m) { m.retractionSpeed = speed; });
        world.Step(kStep);
        nail.morpher->_pointsNormalizedPos[2] = Vector3(0.95f, 0, 0);
        // A force of 0 adds no push, so the call only enters the far advanced vertex in m_temp,
        // the list that retraction works through.
        nail.morpher->MovePoints(nail.tool->position(), 0, false, false);  // lists vertex 2
        ASSERT_EQ(nail.morpher->m_temp, std::vector<int>{2});
        const float y = nail.now()[2].y;
        world.Step(kStep);
        // The final mesh lies at height 10, so each step covers the given fraction of what is
        // left; at fraction 1 the vertex arrives in one frame.
        EXPECT_NEAR(nail.now()[2].y, y + (10 - y) * fraction, 1e-5f) << speed;
        EXPECT_EQ(nail.now()[0], Vector3(0, 0, 0)) << "not listed";
    }
}

TEST(ShapesMorpherTest, ResetRestoresTheFirstShapeAndGoesIdle) {
    engine::World world;
    Nail nail(world, kThree);
    world.Step(kStep);
    for (int i = 0; i < 3; ++i) {
        nail.tool->Translate({0.1f, 0, 0});
        world.Step(kStep);
    }
    ASSERT_GT(nail.morpher->CalculatePercantage(), 0.0f);
    nail.status.clear();
    nail.morpher->Reset();
    EXPECT_EQ(nail.status, (std::vector<bool>{false, false}));
    EXPECT_EQ(nail.morpher->_toolRaycastPoint, nullptr);
    EXPECT_EQ(nail.morpher->CalculatePercantage(), 0.0f);
    EXPECT_EQ(nail.now()[2], Vector3(2, 0, 0));
    // The write count shows that an idle morpher leaves the mesh alone, which equal vertex
    // positions alone would not prove.
    const auto writes = nail.obj->GetComponent<engine::MeshFilter>()->mesh()->writeCount();
    nail.progress.clear();
    nail.Steps(3);
    EXPECT_TRUE(nail.progress.empty()) << "idle without a tool point";
    EXPECT_EQ(nail.obj->GetComponent<engine::MeshFilter>()->mesh()->writeCount(), writes);

    // CompleteNail snaps to the last shape and hands the mesh to the collider; without one it warns.
    nail.morpher->CompleteNail();
    EXPECT_EQ(nail.now()[2], Vector3(2, 3, 0));
    EXPECT_TRUE(nail.morpher->_isComplete);
    // Only the first call, made before a collider exists, may warn; it still moves the vertices to
    // the last shape.
    EXPECT_EQ(world.console().Count(engine::LogLevel::Warning, "CompleteNail"), 1u);
    auto& collider = nail.obj->AddComponent<engine::MeshCollider>();
    nail.morpher->CompleteNail();
    EXPECT_EQ(collider.sharedMesh.Get(), nail.morpher->_mesh.Get());
}

TEST(ShapesMorpherTest, MissingCurveZeroRadiusAndUnfitShapes) {
    engine::World world;
    {
        Nail nail(world, kTwo, false, [](ShapesMorpher& m) { m._falloffCurve = engine::Curve(); });
        world.Step(kStep);
        for (int i = 0; i < 3; ++i) {
            nail.tool->Translate({0.1f, 0, 0});
            world.Step(kStep);
        }
        EXPECT_EQ(nail.morpher->CalculatePercantage(), 0.0f) << "no curve, no push";
    }
    {
        // Radius 0: the curve at 0 (here 1) on the tool point, at 1 (here 0) elsewhere.
        Nail nail(world, kTwo, false, [](ShapesMorpher& m) { m._radius = 0; });
        world.Step(kStep);
        // The point is exactly on vertex 1, so dividing distance by radius would be 0 / 0 there
        // and infinite at the other two. The finite check below catches either value leaking into
        // the mesh.
        nail.morpher->MovePoints({1, 0, 0}, 1, false, false);
        EXPECT_GT(nail.morpher->_pointsNormalizedPos[1].y, 0.0f);
        EXPECT_EQ(nail.morpher->_pointsNormalizedPos[0], Vector3::zero);
        EXPECT_EQ(nail.morpher->_pointsNormalizedPos[2], Vector3::zero);
        EXPECT_TRUE(FoldLine::AllFinite(nail.now()));
    }
    struct Case {
        const char* what;
        std::vector<std::vector<float>> lifts;
        std::function<void(Nail&)> spoil;
    };
    const std::vector<Case> cases = {
        {"one shape", {{0, 0, 0}}, [](Nail&) {}},
        {"a shape of another vertex count", kTwo,
         [](Nail& n) { ASSERT_TRUE(n.shapes[1]->SetVertices({{0, 0, 0}, {1, 0, 0}})); }},
        {"a shape with a non-finite position", kTwo, [](Nail& n) { n.shapes[1]->vertices[2].y = INFINITY; }},
    };
    for (const Case& k : cases) {
        // The world is shared by all cases, so the console is emptied for the count of one error
        // to belong to this case.
        world.console().Clear();
        Nail nail(world, k.lifts);
        k.spoil(nail);
        nail.Steps(3);
        nail.tool->Translate({0.5f, 0, 0});
        nail.Steps(3);
        EXPECT_FALSE(nail.morpher->ready()) << k.what;
        // Six steps and a tool movement still give one error: an unfit set of shapes is reported
        // once and then stays idle, with no progress callbacks.
        EXPECT_EQ(world.console().Count(engine::LogLevel::Error, "ShapesMorpher"), 1u) << k.what;
        EXPECT_TRUE(nail.progress.empty()) << k.what;
    }
}

TEST(ShapesMorpherTest, IsNotMouseShapesWithoutAPointer) {
    engine::World world;
    for (bool notMouse : {true, false}) {
        Nail nail(world, kTwo, false, [notMouse](ShapesMorpher& m) { m.IsNotMouse = notMouse; });
        world.Step(kStep);
        for (int i = 0; i < 3; ++i) {
            nail.tool->Translate({0.1f, 0, 0});
            world.Step(kStep);
        }
        // The two runs differ only in the flag. No pointer is pressed in either, so the same tool
        // movement shapes the mesh only when IsNotMouse is set.
        EXPECT_EQ(nail.morpher->CalculatePercantage() > 0, notMouse) << notMouse;
    }
}

}  // namespace
