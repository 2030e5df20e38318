// Transform: hierarchy order, Find, re-parenting rules and the pose through the parent chain.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/world.h"

namespace {

using engine::Quaternion;
using engine::SceneObject;
using engine::Transform;
using engine::Vector3;
using engine::World;

class TransformTest : public ::testing::Test {
  protected:
    // Without a parent the object becomes a root of whichever scene is active at the time, which
    // matters in tests that change the active scene.
    SceneObject& Make(const char* name, SceneObject* parent = nullptr) {
        return parent ? world.CreateObject(name, *parent) : world.CreateObject(name);
    }
    // The test framework builds a new fixture for each test, so root counts and logged errors
    // start from nothing.
    World world;
};

TEST_F(TransformTest, ChildrenInOrderWithSiblingIndices) {
    SceneObject& p = Make("p");
    SceneObject& a = Make("a", &p);
    SceneObject& b = Make("b", &p);
    SceneObject& c = Make("c", &p);
    Transform& t = p.transform();
    ASSERT_EQ(t.childCount(), 3);
    EXPECT_EQ(&t.GetChild(1), &b.transform());
    EXPECT_EQ(c.transform().GetSiblingIndex(), 2);
    // The order is now c, a, b: the others keep their relative order and move down by one.
    c.transform().SetAsFirstSibling();
    EXPECT_EQ(t.GetChild(0).name(), "c");
    // Gives c, b, a.
    a.transform().SetSiblingIndex(99);  // clamped
    EXPECT_EQ(t.GetChild(2).name(), "a");
    // A negative index is clamped to 0, which gives b, c, a.
    b.transform().SetSiblingIndex(-5);
    EXPECT_EQ(t.GetChild(0).name(), "b");
    a.transform().SetAsFirstSibling();
    a.transform().SetAsLastSibling();
    EXPECT_EQ(t.GetChild(2).name(), "a");
    // Reading is stricter than moving: setters clamp an index that is out of range, while GetChild
    // throws. With three children, 3 is the first index past the end.
    EXPECT_THROW(t.GetChild(3), std::out_of_range);
    EXPECT_THROW(t.GetChild(-1), std::out_of_range);
}

TEST_F(TransformTest, RootsOrderInTheScene) {
    Make("r1");
    SceneObject& r2 = Make("r2");
    // Roots have siblings too, namely the other roots of their scene, so the call works without a
    // parent.
    r2.transform().SetAsFirstSibling();
    auto roots = world.activeScene().GetRootObjects();
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0]->name(), "r2");
}

TEST_F(TransformTest, FindWalksDirectChildrenPerSegment) {
    SceneObject& body = Make("body");
    SceneObject& arm = Make("Arm", &body);
    SceneObject& hand = Make("Hand", &arm);
    // A second child of the same name, with a Hand of its own, so the path lookup has a wrong
    // candidate to choose.
    SceneObject& second = Make("Arm", &body);
    Make("Hand", &second);
    hand.SetActive(false);
    Transform& t = body.transform();
    EXPECT_EQ(t.Find("Arm"), &arm.transform());
    EXPECT_EQ(t.Find("Arm/Hand"), &hand.transform());  // first match, inactive included
    EXPECT_EQ(t.Find("Hand"), nullptr);                // not a direct child
    EXPECT_EQ(t.Find(""), nullptr);
    // An empty segment matches no child, wherever it stands: at the end, at the start or in the
    // middle. A leading slash therefore does not mean a search from the root.
    EXPECT_EQ(t.Find("Arm/"), nullptr);
    EXPECT_EQ(t.Find("/Arm"), nullptr);
    EXPECT_EQ(t.Find("Arm//Hand"), nullptr);
    EXPECT_EQ(t.Find("Leg"), nullptr);
}

TEST_F(TransformTest, SelfOrDescendantAsParentIsRefused) {
    SceneObject& p = Make("p");
    SceneObject& c = Make("c", &p);
    // c already hangs below p, so this would close a loop and any walk up the parents would never
    // end. The call logs an error and leaves both parents as they were.
    p.transform().SetParent(&c.transform());
    p.transform().SetParent(&p.transform());
    EXPECT_EQ(world.console().Count(engine::LogLevel::Error, "SetParent"), 2u);
    EXPECT_EQ(p.transform().parent(), nullptr);
    EXPECT_EQ(c.transform().parent(), &p.transform());
}

TEST_F(TransformTest, SetParentMovesBetweenScenes) {
    engine::Scene& other = world.CreateScene("other");
    SceneObject& a = Make("a");
    world.SetActiveScene(other);
    SceneObject& b = Make("b");
    SceneObject& child = Make("child", &b);
    EXPECT_EQ(&b.scene(), &other);
    // Moving under a parent in another scene takes the child along into that scene.
    child.transform().SetParent(&a.transform());
    // Reaches the same scene through the world's list, where the first scene holds a as its first
    // root.
    EXPECT_EQ(&child.scene(), &world.Scenes()[0]->GetRootObjects()[0]->scene());
    EXPECT_EQ(&child.scene(), &a.scene());
    // Without a parent it becomes a root of the scene it is in now, not of the active scene and
    // not of the one it was created in. That scene then has two roots, a and child.
    child.transform().SetParent(nullptr);
    EXPECT_EQ(&child.scene(), &a.scene());  // a root of its (new) scene
    EXPECT_EQ(a.scene().rootCount(), 2u);
}

TEST_F(TransformTest, WorldPoseThroughTheChain) {
    SceneObject& p = Make("p");
    SceneObject& c = Make("c", &p);
    // The pose applies scale first, then rotation, then position. The child's local (0, 0, 1)
    // becomes (0, 0, 2), turns to (2, 0, 0) and lands on (3, 2, 3).
    p.transform().SetLocalPosition({1, 2, 3});
    p.transform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
    p.transform().SetLocalScale({2, 2, 2});
    c.transform().SetLocalPosition({0, 0, 1});
    // A quarter turn about y takes forward to right.
    EXPECT_EQ(c.transform().position(), Vector3(3, 2, 3));
    EXPECT_EQ(c.transform().forward(), Vector3(1, 0, 0));
    EXPECT_EQ(c.transform().lossyScale(), Vector3(2, 2, 2));
    EXPECT_EQ(c.transform().InverseTransformPoint(c.transform().position()), Vector3(0, 0, 0));
    EXPECT_EQ(p.transform().TransformPoint({0, 0, 1}), Vector3(3, 2, 3));
    // A direction is only rotated and keeps its length. A vector, on the next line, is scaled as
    // well and so comes out as 2. Neither is shifted by the position; only a point is.
    EXPECT_EQ(p.transform().TransformDirection({0, 0, 1}), Vector3(1, 0, 0));
    EXPECT_EQ(p.transform().TransformVector({0, 0, 1}), Vector3(2, 0, 0));
    // World-space setters work back through the parent to the local values, so reading the world
    // pose afterwards returns what was set.
    c.transform().SetPosition({0, 0, 0});
    EXPECT_EQ(c.transform().position(), Vector3(0, 0, 0));
    // Identity in world space, so the child has to cancel the parent's quarter turn in its own
    // local rotation.
    c.transform().SetRotation(Quaternion::identity);
    EXPECT_EQ(c.transform().forward(), Vector3(0, 0, 1));
}

TEST_F(TransformTest, SetParentKeepsTheWorldPoseWhenAsked) {
    SceneObject& p = Make("p");
    p.transform().SetLocalPosition({10, 0, 0});
    p.transform().SetLocalScale({2, 2, 2});
    SceneObject& a = Make("a");
    a.transform().SetLocalPosition({1, 1, 1});
    // The world pose is kept by default. To stay at (1, 1, 1) under a parent at x = 10 with scale
    // 2, the local position becomes (-4.5, 0.5, 0.5) and the local scale 0.5.
    a.transform().SetParent(&p.transform());
    EXPECT_EQ(a.transform().position(), Vector3(1, 1, 1));
    EXPECT_EQ(a.transform().lossyScale(), Vector3(1, 1, 1));
    SceneObject& b = Make("b");
    b.transform().SetLocalPosition({1, 1, 1});
    // With false the local values stay and the object jumps in the world: 10 + 2 * 1 = 12 in x,
    // and 2 * 1 = 2 in y and z.
    b.transform().SetParent(&p.transform(), false);
    EXPECT_EQ(b.transform().localPosition(), Vector3(1, 1, 1));
    EXPECT_EQ(b.transform().position(), Vector3(12, 2, 2));
}

TEST_F(TransformTest, SettingUpTurnsTheShortestWay) {
    SceneObject& a = Make("a");
    // Turns the whole object so that its up axis points along the given vector, here a quarter
    // turn from the default (0, 1, 0).
    a.transform().SetUp({1, 0, 0});
    EXPECT_EQ(a.transform().up(), Vector3(1, 0, 0));
    a.transform().SetUp({0, 0, 0});  // zero: identity
    EXPECT_EQ(a.transform().up(), Vector3(0, 1, 0));
}

TEST_F(TransformTest, RotateAroundAPoint) {
    SceneObject& a = Make("a");
    a.transform().SetPosition({1, 0, 0});
    // Moves the object round the point and turns it by the same angle. A quarter turn about y
    // takes right to back, hence (0, 0, -1), and forward to right.
    a.transform().RotateAround({0, 0, 0}, {0, 1, 0}, 90);
    EXPECT_EQ(a.transform().position(), Vector3(0, 0, -1));
    EXPECT_EQ(a.transform().forward(), Vector3(1, 0, 0));
}

TEST_F(TransformTest, EulerAnglesReadBackInRange) {
    SceneObject& a = Make("a");
    a.transform().SetLocalEulerAngles({0, -90, 0});
    // The angle reads back between 0 and 360, so -90 becomes 270. The tolerance allows for the
    // trip through a quaternion.
    EXPECT_NEAR(a.transform().localEulerAngles().y, 270.0f, 1e-3f);
}

TEST_F(TransformTest, DetachChildrenMakesRoots) {
    SceneObject& p = Make("p");
    Make("a", &p);
    Make("b", &p);
    p.transform().DetachChildren();
    EXPECT_EQ(p.transform().childCount(), 0);
    // p and its two former children: they stay in the scene as roots and are not destroyed.
    EXPECT_EQ(world.activeScene().rootCount(), 3u);
}

}  // namespace
