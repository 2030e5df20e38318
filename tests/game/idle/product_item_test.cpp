// The drink item: layer amounts and redraws, the decoration merge and its cache by template, the static cup
// and liquid copies, moving into a point, the shake and the price label.
#include "game/idle/product_item.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/layers.h"
#include "engine/core/world.h"
#include "engine/render/mesh.h"
#include "engine/render/runtime_assets.h"
#include "engine/scene/instantiate.h"
#include "framework/app/game_util.h"
#include "game/idle/register_game_idle_types.h"
#include "tests/framework/app/ui_fixture.h"

namespace {

using engine::Vector3;

// One controller serves the model and the decorations alike, so beside the rest state it has
// shake_item and one state per decoration name. The shake is 0.3 s long, which fits into the 0.5 s
// that the shake test steps.
constexpr const char* kDecoController = R"({
  "name": "deco",
  "states": [
    {"name": "rest", "clip": "rest", "length": 1.0},
    {"name": "shake_item", "clip": "shake_item", "length": 0.3},
    {"name": "mint", "clip": "mint", "length": 0.2},
    {"name": "straw", "clip": "straw", "length": 0.2},
    {"name": "lime", "clip": "lime", "length": 0.2}
  ]
})";

// Builds complete drinks in code instead of loading them, with one triangle per sub-mesh, so that
// index counts and vertex positions after a merge can be worked out by hand. The world and UI root
// come from UIFixture; the controller belongs to this class.
class ProductItemTest : public UIFixture {
  protected:
    ProductItemTest() {
        RegisterGameIdleTypes(engine::TypeRegistry::Global());
        controller = std::make_unique<engine::AnimatorController>("deco");
        EXPECT_TRUE(controller->Parse(kDecoController).ok());
        // The world is told of the controller but the unique_ptr still owns it. As a member of the
        // derived class it dies before the base's world, so the destructor has to take it back
        // first.
        world->RegisterOwned(*controller);
        // The names carry meaning here. Mint and straw use the material named ido_prop_001 and are
        // expected to be merged, while lime uses only lime_skin and is expected to remain an
        // object of its own.
        prop = &engine::RuntimeAssets::CopyMaterial(engine::Material("ido_prop_001"));
        other = &engine::RuntimeAssets::CopyMaterial(engine::Material("lime_skin"));
        glass = &engine::RuntimeAssets::CopyMaterial(engine::Material("glass"));
    }
    ~ProductItemTest() override { world->ReleaseOwned(*controller); }

    // One triangle per sub-mesh, offset along x by the sub-mesh index.
    engine::Mesh& Triangles(const std::string& name, int subMeshes) {
        // Each sub-mesh gets three vertices of its own, so sub-mesh s uses the indices 3s to 3s +
        // 2. With two sub-meshes there are six vertices, and the second triangle uses 3, 4 and 5,
        // shifted by 1 along x.
        engine::Mesh& mesh = engine::RuntimeAssets::CreateMesh(name);
        std::vector<Vector3> vertices;
        for (int s = 0; s < subMeshes; ++s)
            for (const Vector3& v : {Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 1, 0)})
                vertices.push_back(v + Vector3(float(s), 0, 0));
        EXPECT_TRUE(mesh.SetVertices(vertices));
        mesh.SetSubMeshCount(subMeshes);
        for (int s = 0; s < subMeshes; ++s) EXPECT_TRUE(mesh.SetTriangles({3 * s, 3 * s + 1, 3 * s + 2}, s));
        return mesh;
    }
    engine::SceneObject& Rendered(const std::string& name, engine::Transform& parent, engine::Mesh& mesh,
                                  std::vector<engine::Material*> materials) {
        engine::SceneObject& go = world->CreateObject(name, &parent);
        go.AddComponent<engine::MeshFilter>().sharedMesh = engine::Ref<engine::Mesh>(&mesh);
        auto& r = go.AddComponent<engine::MeshRenderer>();
        // Materials are appended in sub-mesh order, so the caller must pass one for each sub-mesh
        // of the mesh, as mint does with prop and other.
        for (engine::Material* m : materials) r.sharedMaterials.emplace_back(m);
        return go;
    }

    // Meshes to reuse for a drink; a null entry makes Drink create a new one. Two drinks given the
    // same cup mesh share its instance id, which is the key of ProductItem::s_cups.
    struct Parts {
        engine::Mesh* cupMesh = nullptr;
        engine::Mesh* liquidMesh = nullptr;
    };
    // A drink like the mojito: cup, three layers, decorations "mint" (two sub-meshes: prop, other),
    // "straw" (prop) and "lime" (other), at x offsets so that drink-space positions are visible.
    ProductItem& Drink(const std::string& resPath) { return Drink(resPath, Parts{}); }
    ProductItem& Drink(const std::string& resPath, Parts parts) {
        if (!parts.cupMesh) parts.cupMesh = &Triangles("cup", 1);
        if (!parts.liquidMesh) parts.liquidMesh = &Triangles("liquid", 1);
        engine::SceneObject& root = world->CreateObject("drink");
        // The root stands away from the origin so that drink space and world space differ: mint's
        // origin is at x 1 in the drink but at x 11 in the world. A merge made in world space
        // would fail the position check.
        root.transform().SetPosition(Vector3(10, 0, 0));
        engine::SceneObject& model = world->CreateObject("model", &root.transform());
        model.AddComponent<engine::Animator>().SetController(*controller);
        engine::SceneObject& cup = Rendered("cup", model.transform(), *parts.cupMesh, {glass});
        auto& anims = cup.AddComponent<ProductAnimations>();
        engine::SceneObject& liquidObj = Rendered("liquid", model.transform(), *parts.liquidMesh, {glass});
        auto& liquid = liquidObj.AddComponent<engine::Liquid>();
        // The top layer is blue but has amount 0. That separates the colour of the last layer from
        // the colour of the last filled one, which would be green.
        liquid.layers = {{0.4f, engine::Color(1, 0, 0)}, {0.2f, engine::Color(0, 1, 0)}, {0, engine::Color(0, 0, 1)}};
        float x = 1;
        // The parts get x 1, 2 and 3 in this order, and the order is also that of _afterAnimInfos.
        // The merge test relies on mint coming before straw, since its groups follow the first
        // occurrence of a material.
        for (auto [name, subs] : {std::pair{"mint", 2}, std::pair{"straw", 1}, std::pair{"lime", 1}}) {
            // Only mint has two sub-meshes and so two materials. The one-material parts are told
            // apart by name: lime gets other and straw gets prop.
            std::vector<engine::Material*> mats = subs == 2 ? std::vector<engine::Material*>{prop, other}
                                                  : std::string(name) == "lime" ? std::vector<engine::Material*>{other}
                                                                                 : std::vector<engine::Material*>{prop};
            engine::SceneObject& deco = Rendered(name, cup.transform(), Triangles(name, subs), mats);
            deco.transform().SetLocalPosition(Vector3(x, 0, 0));
            x += 1;
            deco.AddComponent<engine::Animator>().SetController(*controller);
            anims._afterAnimInfos.push_back({engine::Ref<engine::Animator>(deco.GetComponent<engine::Animator>()), {}});
        }
        // The component goes on last because the tests read Model, Box and LiquidVolume as soon as
        // Drink returns, without a step, so the hierarchy must be complete by then. The resource
        // path is set only afterwards, and thus before the first SetProductState.
        auto& item = root.AddComponent<ProductItem>();
        item.Info._resPath = resPath;
        return item;
    }

    std::unique_ptr<engine::AnimatorController> controller;
    engine::Material* prop = nullptr;
    engine::Material* other = nullptr;
    engine::Material* glass = nullptr;
};

TEST_F(ProductItemTest, LayerAmountsTopColourAndOneRedrawPerState) {
    ProductItem& item = Drink("Drinks/a");
    EXPECT_EQ(item.Model->object().name(), "model");
    EXPECT_TRUE(item.ObjOutline);
    EXPECT_FALSE(item.ObjOutline->enabled());
    EXPECT_TRUE(item.Box);
    // There are three layers, so -1 and 3 lie outside and must read as 0 instead of failing. Index
    // 2 is valid and reads 0 because that layer's own amount is 0.
    for (auto [index, expected] : {std::pair{-1, 0.0f}, std::pair{0, 0.4f}, std::pair{2, 0.0f}, std::pair{3, 0.0f}})
        EXPECT_FLOAT_EQ(item.GetLayerAmount(index), expected) << index;
    // Taken after creation, so that the counts below measure only what the calls cost. Writes
    // outside the range must not redraw at all.
    const int redraws = item.LiquidVolume->redrawCount();
    item.SetLayerAmount(3, 9);
    item.SetLayerAmount(-1, 9);
    EXPECT_EQ(item.LiquidVolume->redrawCount(), redraws);
    // GetLayerAmount(0) has just returned 0.4 while the liquid itself shows 0, so the intended
    // amounts are kept apart from the shown ones.
    EXPECT_FLOAT_EQ(item.LiquidVolume->layers[0].amount, 0);  // created empty
    item.SetProductState(true);
    // Three layers are filled but the count rises by one, so the amounts have to be written
    // together before a single redraw.
    EXPECT_EQ(item.LiquidVolume->redrawCount(), redraws + 1);
    EXPECT_FLOAT_EQ(item.LiquidVolume->layers[1].amount, 0.2f);
    // The last layer's colour although it is empty.
    EXPECT_EQ(item.GetTopLayerColor(), engine::Color(0, 0, 1));
    item.LiquidVolume->layers.clear();
    EXPECT_EQ(item.GetTopLayerColor(), engine::Color::white);
}

TEST_F(ProductItemTest, AFinishedDrinkMergesItsPropsPerMaterialInDrinkSpace) {
    ProductItem& item = Drink("Drinks/mojito");
    item.SetProductState(true);
    engine::SceneObject* combines = item.combinesObject();
    ASSERT_NE(combines, nullptr);
    EXPECT_TRUE(combines->activeSelf());
    auto* renderer = combines->GetComponent<engine::MeshRenderer>();
    engine::Mesh* mesh = combines->GetComponent<engine::MeshFilter>()->sharedMesh.Get();
    ASSERT_NE(mesh, nullptr);
    // Groups in first-occurrence order: prop (mint's first sub-mesh, straw), then other (mint's second).
    ASSERT_EQ(mesh->subMeshCount(), 2);
    // Six indices are two triangles, mint's first sub-mesh and straw. The other group has three,
    // mint's second sub-mesh; had lime been merged as well it would have six.
    EXPECT_EQ(mesh->GetTriangles(0).size(), 6u);
    EXPECT_EQ(mesh->GetTriangles(1).size(), 3u);
    ASSERT_EQ(renderer->sharedMaterials.size(), 2u);
    EXPECT_EQ(renderer->sharedMaterials[0]->name(), "ido_prop_001");
    // The name is the same but the object is not: the merge must hold copies, so that it does not
    // depend on the materials of the drink it was built from.
    EXPECT_NE(renderer->sharedMaterials[0].Get(), prop);
    EXPECT_NE(renderer->sharedMaterials[1].Get(), other);
    EXPECT_FALSE(renderer->castShadows);
    EXPECT_FALSE(renderer->receiveShadows);
    // mint sits at x 1 in the drink, its first vertex at its origin.
    EXPECT_NEAR(mesh->vertices[static_cast<std::size_t>(mesh->GetTriangles(0)[0])].x, 1.0f, 1e-5f);
    // The merged parts' objects are hidden in favour of the merge; lime stays.
    EXPECT_FALSE(item.Model->Find("cup/mint")->object().activeSelf());
    EXPECT_TRUE(item.Model->Find("cup/lime")->object().activeSelf());
    // Going back to unfinished has to hide both kinds of decoration, the merged object and the
    // parts that stayed separate.
    item.SetProductState(false);
    EXPECT_FALSE(combines->activeSelf());
    EXPECT_FALSE(item.Model->Find("cup/lime")->object().activeSelf());
}

TEST_F(ProductItemTest, TheMergeIsCachedByTemplatePathAndOutlivesItsMaker) {
    ProductItem& first = Drink("Drinks/mojito");
    // Index 0 is given to the mojito and to the beer below. With a cache keyed by index the beer
    // would receive the mojito's mesh; the resource path keeps them apart.
    first.Info.Index = 0;
    first.SetProductState(true);
    ProductItem& same = Drink("Drinks/mojito");
    ProductItem& otherBar = Drink("Drinks/beer");  // the same index in another bar's list
    otherBar.Info.Index = 0;
    // Counted after all three drinks exist, because Drink itself creates meshes. From here on only
    // a new merge could raise the number.
    const std::size_t meshes = engine::RuntimeAssets::LiveMeshCount();
    same.SetProductState(true);
    EXPECT_EQ(engine::RuntimeAssets::LiveMeshCount(), meshes) << "a clone makes no mesh";
    // The drink that built the merge goes away first. If the cached mesh or materials belonged to
    // it, the second mojito would be left with empty references.
    engine::DestroyImmediate(first.object());
    ASSERT_NE(same.combinesObject(), nullptr);
    EXPECT_NE(same.combinesObject()->GetComponent<engine::MeshFilter>()->sharedMesh.Get(), nullptr);
    EXPECT_NE(same.combinesObject()->GetComponent<engine::MeshRenderer>()->sharedMaterial(), nullptr);
    otherBar.SetProductState(true);
    ASSERT_NE(otherBar.combinesObject(), nullptr);
    EXPECT_NE(otherBar.combinesObject()->GetComponent<engine::MeshFilter>()->sharedMesh.Get(),
              same.combinesObject()->GetComponent<engine::MeshFilter>()->sharedMesh.Get());
}

TEST_F(ProductItemTest, StaticCopiesAreSharedByMeshAndTintedOnceFromTheTopLayer) {
    ProductItem& first = Drink("Drinks/a");
    // The meshes are taken from the first drink while it still exists and handed to the later
    // ones. Without this each Drink call would create new meshes with new ids and nothing would be
    // shared.
    Parts parts{first.Model->Find("cup")->object().GetComponent<engine::MeshFilter>()->sharedMesh.Get(),
                first.Model->Find("liquid")->object().GetComponent<engine::MeshFilter>()->sharedMesh.Get()};
    first.SetIdoVisible(true);
    ASSERT_NE(first.idoCupObject(), nullptr);
    ASSERT_NE(first.idoLiquidObject(), nullptr);
    EXPECT_FALSE(first.Model->Find("cup")->object().GetComponent<engine::MeshRenderer>()->enabled());
    engine::MaterialPropertyBlock block;
    first.idoLiquidObject()->GetComponent<engine::MeshRenderer>()->GetPropertyBlock(block);
    const engine::Color tint = block.GetColor("_Color");
    // The tint takes its colour from the top layer, blue although empty, and has its own alpha of
    // 0.8. Colour and alpha are therefore checked separately.
    EXPECT_EQ(engine::Color(tint.r, tint.g, tint.b), engine::Color(0, 0, 1));
    EXPECT_NEAR(tint.a, 0.8f, 1e-5f);

    ProductItem& second = Drink("Drinks/a", parts);
    // Yellow has green 1 where the first drink's blue has 0, so the green channel alone shows
    // which drink a tint came from.
    second.LiquidVolume->layers.back().color = engine::Color(1, 1, 0);
    second.SetIdoVisible(true);
    // The entry for this cup mesh must still be the first drink's object; a second drink with the
    // same mesh does not replace it.
    EXPECT_EQ(ProductItem::s_cups().at(parts.cupMesh->instanceId()).Get(), first.idoCupObject());
    second.idoLiquidObject()->GetComponent<engine::MeshRenderer>()->GetPropertyBlock(block);
    EXPECT_EQ(block.GetColor("_Color").g, 1.0f);
    // The colour is changed to black after the tint was taken. Hiding and showing again must still
    // give green 1, since the tint is set once and not read anew on each showing.
    second.LiquidVolume->layers.back().color = engine::Color(0, 0, 0);
    second.SetIdoVisible(false);
    second.SetIdoVisible(true);
    second.idoLiquidObject()->GetComponent<engine::MeshRenderer>()->GetPropertyBlock(block);
    EXPECT_EQ(block.GetColor("_Color").g, 1.0f) << "the tint is kept";

    // This also destroys the static cup the table points to. The entry is then a dead reference,
    // which the third drink must notice and replace with its own object.
    engine::DestroyImmediate(first.object());
    ProductItem& third = Drink("Drinks/a", parts);
    third.SetIdoVisible(true);
    ASSERT_NE(third.idoCupObject(), nullptr);
    EXPECT_EQ(ProductItem::s_cups().at(parts.cupMesh->instanceId()).Get(), third.idoCupObject()) << "rebuilt";
    // A project without this layer name gives a negative number, and the drink is then expected to
    // be on layer 0.
    EXPECT_EQ(third.object().layer(), engine::Layers::Number("ProductItem") < 0 ? 0 : engine::Layers::Number("ProductItem"));
}

TEST_F(ProductItemTest, PutIntoPointInItsThreeModes) {
    ProductItem& item = Drink("Drinks/a");
    engine::SceneObject& point = world->CreateObject("point");
    point.transform().SetPosition(Vector3(0, 5, 0));
    int calls = 0;
    // Without a flight the callback runs before PutIntoPoint returns, as the count read on the
    // next line shows.
    item.PutIntoPoint(&point.transform(), false, 0, 0, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(item.transform().parent(), &point.transform());
    // Scaled down on purpose, so that the reset to scale one by the next call can be seen. A null
    // point means no parent, and the callback still runs.
    item.transform().SetLocalScale(Vector3(0.5f, 0.5f, 0.5f));
    item.PutIntoPoint(nullptr, false, 0, 0, [&] { ++calls; });
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(item.transform().parent(), nullptr);
    EXPECT_EQ(item.transform().localPosition(), Vector3::zero);
    EXPECT_EQ(item.transform().localScale(), Vector3::one);

    engine::SceneObject& far = world->CreateObject("far");
    far.transform().SetPosition(Vector3(0, 0, 9));
    // The two flights add 10 and 100 to tell their callbacks apart. From 2, only the second one
    // finishing gives 102; if the replaced flight also reported, the result would be 112.
    item.PutIntoPoint(&point.transform(), true, 0, 0.25f, [&] { calls += 10; });
    EXPECT_EQ(calls, 2);
    world->Step(0.1);
    item.PutIntoPoint(&far.transform(), true, 0, 0.25f, [&] { calls += 100; });  // stops the first
    for (int i = 0; i < 10; ++i) world->Step(0.05);
    EXPECT_EQ(calls, 102);
    EXPECT_EQ(item.transform().parent(), &far.transform());
    EXPECT_EQ(item.transform().localPosition(), Vector3::zero);

    // The flight is the drink's own arc; each update closes clamp(t, 0, 1) of the scale left to one, from
    // the scale it has then.
    FlyToTarget* flight = item.flyCtrl();
    ASSERT_NE(flight, nullptr);
    EXPECT_EQ(flight->flyType, FlyToTarget::EFlyType::Bezier);
    EXPECT_FLOAT_EQ(flight->bezierHeight, 0.5f);
    EXPECT_TRUE(flight->isAutoRotate);
    EXPECT_FALSE(flight->isAutoDestroy);
    // Detaches the drink at once and with no callback, which must be accepted. The next flight
    // then starts from a known state with the scale set to 0.2.
    item.PutIntoPoint(nullptr, false, 0, 0, nullptr);
    item.transform().SetLocalScale(Vector3(0.2f, 0.2f, 0.2f));
    item.PutIntoPoint(&point.transform(), true, 0, 1, nullptr);
    // Each update reports before the drink's own step: the progress and the scale it starts from.
    std::vector<std::pair<float, float>> steps;
    flight->OnFlyUpdate.Add([&](FlyToTarget& f) {
        const float t = static_cast<float>(f.flyTweener().elapsed()) / f.flyTweener().duration();
        steps.emplace_back(std::clamp(t, 0.0f, 1.0f), item.transform().localScale().x);
    });
    // One Step of 0.1 s must give three or more updates, so a step is divided into several frames.
    // Pairs of neighbouring updates are needed for the check below.
    world->Step(0.1);
    ASSERT_GE(steps.size(), 3u);
    for (std::size_t i = 1; i < steps.size(); ++i) {
        // The scale at one update must follow from the progress and scale at the one before. With
        // t 0.05 and scale 0.2 the next is 0.2 + 0.05 * 0.8 = 0.24.
        const auto [t, before] = steps[i - 1];
        EXPECT_NEAR(steps[i].second, before + t * (1 - before), 1e-5) << i;
    }
}

TEST_F(ProductItemTest, TheShakeEndsWithItsAnimatorDisabledAndThePriceLabelReads) {
    ProductItem& item = Drink("Drinks/a");
    auto* animator = item.Model->object().GetComponent<engine::Animator>();
    // The model's animator is off while nothing shakes. PlayShake must turn it on itself, or the
    // state would not advance.
    EXPECT_FALSE(animator->enabled());
    item.PlayShake();
    EXPECT_TRUE(animator->enabled());
    EXPECT_EQ(animator->CurrentState(0).name, "shake_item");
    // Ten steps make 0.5 s, longer than the 0.3 s of the shake state, so the end of the shake has
    // passed.
    for (int i = 0; i < 10; ++i) world->Step(0.05);
    EXPECT_FALSE(animator->enabled());

    engine::SceneObject& label = world->CreateObject("label");
    auto& ui = label.AddComponent<ProductItemUI>();
    ui.txtPrice = engine::Ref<engine::Text>(&label.AddComponent<engine::Text>());
    item.SetView(&ui);
    item.Info._productPrice = 1000;
    // The argument is added to the drink's own price: 1000 + 500 is shown as 1500 behind the
    // dollar sign.
    item.RefreshPrice(500);
    EXPECT_EQ(ui.txtPrice->text(), "$" + GameUtil::FormatCurrencyNum(1500));
}

}  // namespace
