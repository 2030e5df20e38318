// The World's gravity, and the collider form of the event lists in files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/all/register_types.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider_event.h"
#include "engine/physics/physics.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/scene_document.h"

namespace {

using engine::Ref;

// The inner scope ends the first world before the next is made, which shows that a changed gravity
// doesn't carry over.
TEST(Gravity, DefaultsSetsAndStartsAgainWithANewWorld) {
    {
        engine::World world;
        EXPECT_EQ(engine::Physics::gravity(), engine::Vector3(0, -9.81f, 0));
        engine::Physics::SetGravity({0, -1.62f, 0.5f});
        EXPECT_EQ(engine::Physics::gravity(), engine::Vector3(0, -1.62f, 0.5f));
    }
    engine::World next;
    EXPECT_EQ(engine::Physics::gravity(), engine::Vector3(0, -9.81f, 0));
}

// Shared by all Crate components, as the listeners are reached only through the loaded event. It
// outlives each test, so a test that reads it clears it first.
std::vector<std::string>& Swept() {
    static std::vector<std::string> swept;
    return swept;
}

// OnSwept takes what a ColliderEvent passes on; OnObject takes another type, so that a file naming
// it has to be refused.
class Crate : public engine::Component {
  public:
    void OnSwept(Ref<engine::Collider> hit) { Swept().push_back(object().name() + "<-" + hit->name()); }
    void OnObject(Ref<engine::SceneObject>) {}
};

class Sweeper : public engine::Component {
  public:
    engine::ColliderEvent OnHit;
};

class ColliderEventTest : public ::testing::Test {
  protected:
    // Runs once for the suite because the registry is global. The names given here are the ones
    // Tree writes into its text, and RegisterTypes supplies the engine's own, such as the box
    // collider.
    static void SetUpTestSuite() {
        engine::TypeRegistry& types = engine::TypeRegistry::Global();
        engine::RegisterTypes(types);
        types.Component<Crate>("colevt.Crate").Method("OnSwept", &Crate::OnSwept).Method("OnObject", &Crate::OnObject);
        types.Component<Sweeper>("colevt.Sweeper").Field("OnHit", &Sweeper::OnHit);
    }
    // Root carries a Sweeper whose OnHit list has one listener, pointing at the Crate child. The
    // method name is inserted without escaping, so it must be plain text.
    static std::string Tree(const std::string& method) {
        return R"({"format":1,"root":{"name":"Root","components":[{"type":"colevt.Sweeper","fields":{"OnHit":[)"
               R"({"target":{"ref":"Root/Crate","component":"colevt.Crate"},"method":")" +
               method + R"("}]}}],"children":[{"name":"Crate","components":[{"type":"colevt.Crate"},)"
                        R"({"type":"engine.BoxCollider"}]}]}})";
    }
    engine::World world;
};

TEST_F(ColliderEventTest, ListenersTakingAColliderLoadAndRemapOnInstantiate) {
    Swept().clear();
    engine::ContentProblem problem;
    auto doc = engine::SceneDocument::Parse(Tree("OnSwept"), engine::ContentKind::kTemplate,
                                            &engine::TypeRegistry::Global(), problem);
    ASSERT_NE(doc, nullptr) << problem.Text();
    auto roots = engine::BuildDocument(*doc, &world.prototypeRoot(), {"test", "sweeper.template"});
    ASSERT_EQ(roots.size(), 1u);
    Ref<engine::SceneObject> copy = engine::Instantiate(roots.front());
    ASSERT_TRUE(copy);
    // Only the copy's child is renamed, so the log tells whether the listener followed the copy:
    // "CopyCrate<-Wall" if it was remapped, "Crate<-Wall" if it still pointed into the prototype.
    copy->transform().Find("Crate")->object().SetName("CopyCrate");
    Sweeper& sweeper = *copy->GetComponent<Sweeper>();
    engine::SceneObject& wall = world.CreateObject("Wall");
    int added = 0;
    // A listener added in code joins the one from the file, and one Invoke must reach both. The
    // token identifies it for Remove.
    auto token = sweeper.OnHit.Add([&](Ref<engine::Collider> hit) { added += hit == nullptr ? 0 : 1; });
    sweeper.OnHit.Invoke(Ref<engine::Collider>(wall.AddComponent<engine::BoxCollider>()));
    EXPECT_EQ(Swept(), std::vector<std::string>{"CopyCrate<-Wall"});
    EXPECT_EQ(added, 1);
    EXPECT_TRUE(sweeper.OnHit.Remove(token));
}

TEST_F(ColliderEventTest, AMethodTakingOtherArgumentsFailsTheFile) {
    // One method exists with the wrong argument and the other doesn't exist; both must give the
    // same place and the same expected signature.
    for (const char* method : {"OnObject", "Missing"}) {
        engine::ContentProblem problem;
        EXPECT_EQ(engine::SceneDocument::Parse(Tree(method), engine::ContentKind::kTemplate,
                                               &engine::TypeRegistry::Global(), problem),
                  nullptr);
        // The path leads to the method entry of the first listener, not just to the component.
        EXPECT_EQ(problem.pointer, "/root/components/0/fields/OnHit/0/method");
        EXPECT_NE(problem.message.find("taking (Ref<engine.Collider>)"), std::string::npos) << problem.Text();
    }
}

}  // namespace
