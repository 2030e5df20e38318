// LoadGameObject through the asset layer: the copy takes the handle with it; a missing template or an empty
// name leaves the target as said and the operation completes.
#include <string>

#include "engine/scene/instantiate.h"
#include "framework/flowchart/flowchart_builder.h"
#include "framework/flowchart/load_game_object.h"
#include "framework/flowchart/register_flowchart_types.h"
#include "framework/flowchart/step_flowchart.h"
#include "tests/framework/assets/assets_fixture.h"

namespace {

using assets_test::AssetsFixture;
using Json = nlohmann::ordered_json;

class LoadGameObjectTest : public AssetsFixture {
  protected:
    void SetUp() override {
        // The base set-up runs before the types, the pack and the facade are added on top of it.
        AssetsFixture::SetUp();
        Lum::RegisterFlowchartTypes(engine::TypeRegistry::Global());
        // The ghost entry names a path that the bundle does not hold, so its name is known but its
        // template is missing. That gives the failing load for the second test.
        Pack({{"role.orv", {{"Default/Role/chair.template", assets_test::Template("Chair")}}, {}, ""}},
             Json{{"role@chair", {"Default/Role/chair.template"}}, {"role@ghost", {"Default/Role/ghost.template"}}});
        StartFacade();
    }
    static Lum::StringParameter Text(const std::string& text) {
        Lum::StringParameter p;
        // With IsCustomize set the parameter carries its own value instead of naming one of the
        // flowchart's parameters.
        p.IsCustomize = true;
        p.CustomValue = text;
        return p;
    }
    // Runs one LoadGameObject writing into the GameObject parameter "out" (which starts as `start`).
    Lum::StepFlowchart& Load(const std::string& dir, const std::string& name, engine::Ref<engine::SceneObject> start) {
        Lum::FlowchartBuilder b;
        b.Parameter(Lum::FlowchartBuilder::Object("out", start));
        auto& s = b.Step();
        s.Wire(-1, s.Add<Lum::LoadGameObject>([&](Lum::LoadGameObject& op) {
            op.ResDir = Text(dir);
            op.ResName = Text(name);
            // The result goes into the flowchart's parameter "out", from which the tests read it
            // back.
            op.Target.ParameterName = "out";
        }));
        Lum::StepFlowchart* f = nullptr;
        EXPECT_TRUE(b.AddTo(world_->CreateObject("Flow"), &f));
        f->Begin();
        // No frame is stepped before this, so the load, successful or not, completes within Begin.
        EXPECT_TRUE(f->IsCompleted());
        return *f;
    }
};

TEST_F(LoadGameObjectTest, ACopyTakesItsHandleAlongAndItsBundleGoesWithIt) {
    Lum::StepFlowchart& f = Load("Role", "chair", {});
    engine::Ref<engine::SceneObject> copy = f.GetGameObjectParameter("out");
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->name(), "Chair");
    EXPECT_FALSE(copy->transform().parent()) << "a copy in the scene, not a prototype";
    ASSERT_EQ(Lum::Assets::assets().size(), 1u);
    // One handle with one reference: the copy in the scene is what keeps the bundle in use.
    EXPECT_EQ((*Lum::Assets::assets().begin())->references(), 1);
    engine::Destroy(*copy);
    // Destroying the copy does not release the bundle on the spot; a few steps let the release go
    // through.
    Step(6);
    EXPECT_TRUE(Lum::Assets::assets().empty()) << "the handle went with the copy";
}

TEST_F(LoadGameObjectTest, AMissingTemplateClearsTheTargetAndAnEmptyNameLeavesIt) {
    engine::SceneObject& before = world_->CreateObject("Before");
    // Starts from a real object, so that a target which was cleared can be told from one which was
    // left alone.
    Lum::StepFlowchart& missing = Load("Role", "ghost", engine::Ref<engine::SceneObject>(before));
    EXPECT_FALSE(missing.GetGameObjectParameter("out")) << "nothing loaded: the target becomes none";
    Step(6);
    EXPECT_TRUE(Lum::Assets::assets().empty()) << "the failed load gave its reference back";
    // Either half of the address being empty is enough: no load is tried and the old target stays.
    for (auto [dir, name] : {std::pair<const char*, const char*>{"Role", ""}, {"", "chair"}}) {
        Lum::StepFlowchart& empty = Load(dir, name, engine::Ref<engine::SceneObject>(before));
        EXPECT_EQ(empty.GetGameObjectParameter("out").Get(), &before) << dir << "/" << name;
    }
    // Checked without stepping, so these runs did not even take a handle that would be waiting for
    // its release.
    EXPECT_TRUE(Lum::Assets::assets().empty());
}

}  // namespace
