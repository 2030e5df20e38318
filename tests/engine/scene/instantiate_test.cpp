// Building checked documents and copying with Instantiate: fields, references, poses and the lifecycle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/instantiate.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/scene_document.h"
#include "tests/engine/scene_test_types.h"

namespace {

using engine::Ref;
using engine::SceneObject;
using scene_test::Node;
using Calls = std::vector<std::string>;

// Fixture for the copy tests. gtest builds a fresh fixture, and so a fresh world, for each test,
// while the type registry and the Events() log are global and outlive it. That is why the types
// are registered once per suite but the log is cleared before each test.
class InstantiateTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { scene_test::RegisterTypes(); }
    void SetUp() override { scene_test::Events().clear(); }

    // Hands over the logged calls and empties the log, so a check sees just what happened since
    // the previous Take(). Call it right before the action under test to drop what the setup
    // logged.
    Calls Take() {
        Calls out = scene_test::Events();
        scene_test::Events().clear();
        return out;
    }

    // A template prototype from text.
    Ref<SceneObject> Prototype(const std::string& root) {
        engine::ContentProblem problem;
        // The caller passes the root object alone; the format envelope is added here. The text
        // goes in unescaped, so it must already be valid JSON.
        auto doc = engine::SceneDocument::Parse(R"({"format":1,"root":)" + root + "}",
                                                engine::ContentKind::kTemplate,
                                                &engine::TypeRegistry::Global(), problem);
        EXPECT_NE(doc, nullptr) << problem.Text();
        // The EXPECT above does not stop the function, so this return keeps a failed parse from
        // being dereferenced. The caller then gets an empty Ref.
        if (!doc) return nullptr;
        // Building under prototypeRoot() rather than in the active scene is what makes the result
        // a prototype: its components get no lifecycle calls and FindObject does not see it.
        auto roots = engine::BuildDocument(*doc, &world.prototypeRoot(), {"test", "tree.template"});
        return roots.front();
    }

    // Paths go through Transform::Find and so start below obj: the leaf is "Mid/Leaf" here, but
    // "Root/Mid/Leaf" in a document reference. Nothing is checked for null, so the path must exist
    // and end at an object with a Node.
    static Node& NodeOf(const Ref<SceneObject>& obj, const std::string& path = "") {
        SceneObject* o = path.empty() ? obj.Get() : &obj->transform().Find(path)->object();
        return *o->GetComponent<Node>();
    }

    bool NoErrors() { return !world.console().Contains(engine::LogLevel::Error, ""); }

    engine::World world;
};

// One tree for most tests, with at least one value for many field kinds. References point down to
// objects that appear later in the text (Root to Leaf) and up to earlier ones (Mid to Root), so
// neither direction can depend on build order. "Off" is inactive and Test.Other is disabled to
// show that both flags survive loading and copying.
const char* kTree = R"({"name":"Root","components":[{"type":"Test.Node","fields":{
    "label":"root","count":-3,"big":9007199254740993,"speed":2.5,"precise":0.1,"flag":true,"mood":1,
    "v2":[1,2],"v3":[1,2,3],"v4":[1,2,3,4],"q":[0,0,0,1],"color":[0.5,0.25,1,1],"rect":[1,2,3,4],
    "curve":{"keys":[[0,0,0,0],[1,1,2,2]]},
    "target":{"ref":"Root/Mid/Leaf"},"targetTransform":{"ref":"Root/Mid"},
    "other":{"ref":"Root/Mid/Leaf","component":"Test.Leaf"},
    "stats":{"hp":5,"buddy":{"ref":"Root/Mid"}},
    "statsList":[{"hp":1,"buddy":{"ref":"Root"}},{"speed":3}],
    "ints":[1,2,3],"targets":[{"ref":"Root/Mid"},null,{"ref":"Root"}]}}],
  "children":[{"name":"Mid","layer":3,"tag":"mid","transform":{"position":[0,1,0],"rotation":[0,90,0]},
     "components":[{"type":"Test.Node","fields":{"label":"mid","target":{"ref":"Root"}}}],
     "children":[{"name":"Leaf","components":[{"type":"Test.Leaf","fields":{"label":"leaf","target":{"ref":"Root/Mid"}}},
                                               {"type":"Test.Other","enabled":false,"fields":{"value":4}}]}]},
   {"name":"Off","active":false,"components":[{"type":"Test.Node","fields":{"label":"off"}}]}]})";

TEST_F(InstantiateTest, PrototypesAreInertAndFullyDecoded) {
    Ref<SceneObject> proto = Prototype(kTree);
    ASSERT_TRUE(proto);
    EXPECT_EQ(Take(), Calls{});  // no lifecycle on prototypes
    // A prototype belongs to the world but must stay invisible to lookups, or game code could pick
    // up the template instead of a copy.
    EXPECT_EQ(world.FindObject("Root"), nullptr);
    const Node& root = NodeOf(proto);
    EXPECT_EQ(root.label, "root");
    EXPECT_EQ(root.count, -3);
    // This is 2^53 + 1, which a double cannot hold: a parser going through double would give
    // 9007199254740992 and fail here.
    EXPECT_EQ(root.big, 9007199254740993LL);
    EXPECT_EQ(root.speed, 2.5f);
    // Compared as a double on purpose. Had the value passed through a float, it would come out
    // near 0.100000001 and differ from 0.1.
    EXPECT_EQ(root.precise, 0.1);
    EXPECT_TRUE(root.flag);
    EXPECT_EQ(root.mood, scene_test::Mood::kAngry);
    EXPECT_EQ(root.v2, engine::Vector2(1, 2));
    EXPECT_EQ(root.v3, engine::Vector3(1, 2, 3));
    EXPECT_EQ(root.v4, engine::Vector4(1, 2, 3, 4));
    EXPECT_EQ(root.color.g, 0.25f);
    EXPECT_EQ(root.rect.width, 3.0f);
    ASSERT_EQ(root.curve.length(), 2);
    // Key 1 was written as [1,1,2,2]; the out tangent is one of the trailing 2s, so a decoder that
    // dropped the tangents would be noticed.
    EXPECT_EQ(root.curve.key(1).outTangent, 2.0f);
    // Leaf comes after this component in the text, so the reference can be filled in only once the
    // objects below Root exist.
    EXPECT_EQ(root.target->name(), "Leaf");
    EXPECT_EQ(root.targetTransform->name(), "Mid");
    EXPECT_EQ(root.other->label, "leaf");
    EXPECT_EQ(root.stats.hp, 5);
    EXPECT_EQ(root.stats.buddy->name(), "Mid");
    ASSERT_EQ(root.statsList.size(), 2u);
    EXPECT_EQ(root.statsList[0].buddy->name(), "Root");
    EXPECT_EQ(root.statsList[1].hp, 1);  // missing members keep the record's defaults
    EXPECT_EQ(root.statsList[1].speed, 3.0f);
    EXPECT_EQ(root.ints, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(root.targets.size(), 3u);
    // A null entry keeps its place as an empty reference, which leaves the list at three entries
    // and Root at index 2.
    EXPECT_FALSE(root.targets[1]);
    // The document does not mention this field, so the 7 comes from the component's own
    // construction.
    EXPECT_EQ(root.notAuthored, 7);
    const SceneObject& mid = proto->transform().Find("Mid")->object();
    EXPECT_EQ(mid.layer(), 3);
    EXPECT_EQ(mid.tag(), "mid");
    EXPECT_FALSE(proto->transform().Find("Off")->object().activeSelf());
    EXPECT_FALSE(proto->transform().Find("Mid/Leaf")->object().GetComponent<scene_test::Other>()->enabled());
}

TEST_F(InstantiateTest, InternalReferencesPointToTheCopiesAndOutsideOnesStay) {
    Ref<SceneObject> proto = Prototype(kTree);
    SceneObject& outside = world.CreateObject("Outside");
    NodeOf(proto, "Mid").other = Ref<Node>(nullptr);
    // One reference leaves the copied tree and one stays inside it, in the same list, so the copy
    // has to decide entry by entry. They are set in code because a live outside object cannot be
    // named in the template text.
    NodeOf(proto, "Mid").targets = {Ref<SceneObject>(outside),
                                    Ref<SceneObject>(proto->transform().Find("Mid/Leaf")->object())};
    Take();
    Ref<SceneObject> copy = engine::Instantiate(proto);
    ASSERT_TRUE(copy);
    EXPECT_NE(copy.Get(), proto.Get());
    EXPECT_EQ(copy->name(), "Root");
    const Node& root = NodeOf(copy);
    SceneObject& leaf = copy->transform().Find("Mid/Leaf")->object();
    SceneObject& mid = copy->transform().Find("Mid")->object();
    // These checks compare addresses, not names: the prototype has a "Leaf" and a "Mid" too, so a
    // reference still pointing into the prototype would pass a name check.
    EXPECT_EQ(root.target.Get(), &leaf);
    EXPECT_EQ(root.targetTransform.Get(), &mid.transform());
    EXPECT_EQ(root.other.Get(), leaf.GetComponent<scene_test::Leaf>());
    EXPECT_EQ(root.stats.buddy.Get(), &mid);
    EXPECT_EQ(root.statsList[0].buddy.Get(), copy.Get());
    EXPECT_EQ(root.targets[0].Get(), &mid);
    EXPECT_EQ(root.targets[2].Get(), copy.Get());
    const Node& copyMid = NodeOf(copy, "Mid");
    // Outside is not part of the source tree and has no copy, so the reference keeps its address;
    // the next entry moves to the copied Leaf.
    EXPECT_EQ(copyMid.targets[0].Get(), &outside);
    EXPECT_EQ(copyMid.targets[1].Get(), &leaf);
    // Every authored field came across; the others stay as constructed.
    EXPECT_EQ(root.curve, NodeOf(proto).curve);
    EXPECT_EQ(root.big, 9007199254740993LL);
    EXPECT_EQ(root.mood, scene_test::Mood::kAngry);
    // The 99 is written on the source after loading, yet a new copy still has 7. The copy is a
    // newly constructed component that receives field values, not a memberwise duplicate of the
    // source.
    NodeOf(proto).notAuthored = 99;
    EXPECT_EQ(NodeOf(engine::Instantiate(proto)).notAuthored, 7);
    // The copy keeps layers, tags, active and enabled flags.
    EXPECT_EQ(mid.layer(), 3);
    EXPECT_EQ(mid.tag(), "mid");
    EXPECT_FALSE(copy->transform().Find("Off")->object().activeSelf());
    EXPECT_FALSE(leaf.GetComponent<scene_test::Other>()->enabled());
    EXPECT_EQ(leaf.GetComponent<scene_test::Other>()->value, 4);
    // The prototype is unchanged.
    EXPECT_EQ(NodeOf(proto).target.Get(), &proto->transform().Find("Mid/Leaf")->object());
    EXPECT_TRUE(NoErrors());
}

TEST_F(InstantiateTest, AwakeAndOnEnableRunInsideTheCallInPreOrderAfterEveryField) {
    Ref<SceneObject> proto = Prototype(kTree);
    Take();
    Ref<SceneObject> copy = engine::Instantiate(proto);
    // Awake sees its references set; the inactive "Off" waits; Start comes next frame.
    EXPECT_EQ(Take(), (Calls{"Root.Awake target=Leaf", "Root.OnEnable", "Mid.Awake target=Root",
                             "Mid.OnEnable", "Leaf.Awake target=Mid", "Leaf.OnEnable"}));
    // One frame is enough to deliver the pending Starts. Off is missing from the list since it was
    // never activated.
    world.Step(0.02);
    EXPECT_EQ(Take(), (Calls{"Root.Start", "Mid.Start", "Leaf.Start"}));
    // Activation wakes the object inside SetActive itself, with no Step() in between. Off has no
    // target, so its Awake entry has no target suffix.
    copy->transform().Find("Off")->object().SetActive(true);
    EXPECT_EQ(Take(), (Calls{"Off.Awake", "Off.OnEnable"}));
}

TEST_F(InstantiateTest, PoseForms) {
    Ref<SceneObject> proto = Prototype(R"({"name":"P","transform":{"position":[1,2,3],"scale":[2,2,2]}})");
    SceneObject& parent = world.CreateObject("Parent");
    parent.transform().SetPosition({10, 0, 0});
    // Compares squared distance, so 1e-8 allows an error of about 1e-4 units, enough for the
    // rounding of combined transforms.
    auto near = [](engine::Vector3 a, engine::Vector3 b) { return (a - b).sqrMagnitude() < 1e-8f; };

    Ref<SceneObject> a = engine::Instantiate(proto);
    EXPECT_TRUE(near(a->transform().position(), {1, 2, 3}));
    EXPECT_EQ(a->transform().parent(), nullptr);
    EXPECT_EQ(&a->scene(), &world.activeScene());

    // With just a parent, the prototype's pose is taken as local: 10 + 1 gives x = 11 in the
    // world.
    Ref<SceneObject> b = engine::Instantiate(proto, parent.transform());
    EXPECT_EQ(b->transform().parent(), &parent.transform());
    EXPECT_TRUE(near(b->transform().localPosition(), {1, 2, 3}));
    EXPECT_TRUE(near(b->transform().position(), {11, 2, 3}));

    // The true flag keeps the world pose instead. The parent stands at x = 10, so the local x has
    // to become -9 for the world x to stay 1.
    Ref<SceneObject> c = engine::Instantiate(proto, parent.transform(), true);
    EXPECT_TRUE(near(c->transform().position(), {1, 2, 3}));
    EXPECT_TRUE(near(c->transform().lossyScale(), {2, 2, 2}));

    const auto turn = engine::Quaternion::Euler(0, 90, 0);
    // The given position and rotation replace the prototype's, while its scale of 2 is kept
    // because this form has no scale argument.
    Ref<SceneObject> d = engine::Instantiate(proto, {5, 5, 5}, turn);
    EXPECT_TRUE(near(d->transform().position(), {5, 5, 5}));
    EXPECT_TRUE(near(d->transform().localScale(), {2, 2, 2}));
    // The position stays a world position even when a parent is given; read as local it would end
    // up at x = 15.
    Ref<SceneObject> e = engine::Instantiate(proto, {5, 5, 5}, turn, parent.transform());
    EXPECT_EQ(e->transform().parent(), &parent.transform());
    EXPECT_TRUE(near(e->transform().position(), {5, 5, 5}));
}

TEST_F(InstantiateTest, LiveSourcesComponentsAndFailures) {
    SceneObject& live = world.CreateObject("Live");
    Node& node = live.AddComponent<Node>();
    node.label = "x";
    // A reference to its own object, the smallest case of an internal reference.
    node.target = Ref<SceneObject>(live);
    live.AddComponent<scene_test::Unregistered>();
    SceneObject& child = world.CreateObject("Child", live);
    child.SetActive(false);
    Take();
    // Given a component, Instantiate copies the whole object it sits on, children included, and
    // returns the matching component of the copy.
    Ref<Node> copy = engine::Instantiate(Ref<Node>(node));
    ASSERT_TRUE(copy);
    EXPECT_NE(copy.Get(), &node);
    EXPECT_EQ(copy->label, "x");
    EXPECT_EQ(copy->target.Get(), &copy->object());
    // A component type the registry does not know cannot be rebuilt, so it is skipped with an
    // error and the rest of the copy still goes through.
    EXPECT_EQ(copy->object().GetComponent<scene_test::Unregistered>(), nullptr);
    EXPECT_TRUE(world.console().Contains(engine::LogLevel::Error, "is not registered; left out"));
    EXPECT_EQ(copy->transform().childCount(), 1);
    EXPECT_FALSE(copy->transform().GetChild(0).object().activeSelf());
    // A copy under its own source copies the source once.
    Ref<SceneObject> nested = engine::Instantiate(Ref<SceneObject>(live), live.transform());
    // The new copy becomes a child of the very object being copied. Its single child is the copy
    // of "Child"; a walk that also met the new copy would count more, or not end.
    EXPECT_EQ(nested->transform().childCount(), 1);

    Ref<SceneObject> dead(world.CreateObject("Dead"));
    // The Ref outlives its object here. Instantiate must answer such a Ref with an empty result
    // and a logged error rather than touch the destroyed object.
    engine::DestroyImmediate(dead);
    EXPECT_FALSE(engine::Instantiate(dead));
    EXPECT_TRUE(
        world.console().Contains(engine::LogLevel::Error, "Instantiate: the source is null or destroyed"));
}

}  // namespace
