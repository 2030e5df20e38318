// The example documents under tests/engine/data load through the registered asset kinds, and the media
// components' authored fields are reachable through the type registry.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/bundles/asset_kinds.h"
#include "engine/audio/audio.h"
#include "engine/render/liquid.h"
#include "engine/all/register_types.h"
#include "engine/render/render_records.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// Reads a whole data file as raw bytes. A file that cannot be opened gives an empty vector and no
// error here; LoadData turns that into a test failure.
std::vector<std::uint8_t> ReadData(const std::string& file) {
    std::ifstream in(std::string(NIGHTBAR_SOURCE_DIR) + "/tests/engine/data/" + file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    const std::string text = s.str();
    return {text.begin(), text.end()};
}

LoadedAsset LoadData(const std::string& file) {
    const std::vector<std::uint8_t> bytes = ReadData(file);
    EXPECT_FALSE(bytes.empty()) << file;
    // The asset name is the text before the first dot, so "door.controller" loads under the name
    // "door".
    const std::string name = file.substr(0, file.find('.'));
    return AssetKinds::Load({"test", file, name, bytes});
}

class MediaDataTest : public ::testing::Test {
  protected:
    // Runs before each test against the process-wide registry, so RegisterTypes is called more
    // than once in one run and has to accept that.
    void SetUp() override { RegisterTypes(TypeRegistry::Global()); }
    World world;
};

TEST_F(MediaDataTest, ExamplesLoadAsTheirKinds) {
    LoadedAsset controller = LoadData("door.controller");
    ASSERT_TRUE(controller.ok()) << controller.error;
    auto* c = dynamic_cast<AnimatorController*>(controller.owned.get());
    ASSERT_NE(c, nullptr);
    // 0.5 and 0.25 are exact in binary floating point, so plain equality is enough for the lengths
    // here.
    EXPECT_EQ(c->ClipLength("door_open"), 0.5f);

    LoadedAsset clip = LoadData("click.clip");
    ASSERT_TRUE(clip.ok()) << clip.error;
    // The reference form of dynamic_cast throws std::bad_cast on an asset of another kind, which
    // gtest reports as a failure.
    EXPECT_EQ(dynamic_cast<AudioClip&>(*clip.owned).length, 0.25f);

    LoadedAsset material = LoadData("ido_cup.mat");
    ASSERT_TRUE(material.ok()) << material.error;
    auto& m = dynamic_cast<Material&>(*material.owned);
    EXPECT_EQ(m.renderQueue, 3000);
    EXPECT_TRUE(m.HasProperty("_MainLightDirection"));

    LoadedAsset texture = LoadData("checker.tex");
    ASSERT_TRUE(texture.ok()) << texture.error;
    EXPECT_EQ(dynamic_cast<Texture2D&>(*texture.owned).GetPixel(2, 0), Color(1, 0, 0, 1));

    LoadedAsset sprite = LoadData("coin.sprite");
    ASSERT_TRUE(sprite.ok()) << sprite.error;
    EXPECT_EQ(dynamic_cast<Sprite&>(*sprite.owned).pivot(), Vector2(32, 32));

    // A lone opening brace is an incomplete document. The load has to report it through ok().
    const std::vector<std::uint8_t> broken = {'{'};
    EXPECT_FALSE(AssetKinds::Load({"test", "x.mat", "x", broken}).ok());
}

TEST_F(MediaDataTest, AuthoredFieldsThroughTheRegistry) {
    const TypeRegistry& types = TypeRegistry::Global();
    SceneObject& obj = world.CreateObject("Glass");
    auto& liquid = obj.AddComponent<Liquid>();
    const TypeInfo* info = types.Find("engine.Liquid");
    ASSERT_NE(info, nullptr);
    // One layer is authored as a record keyed by field name; the "layers" field takes a list of
    // such records.
    FieldRecord layer;
    layer.Set("amount", FieldValue(0.4f));
    layer.Set("color", FieldValue(Color::red));
    ASSERT_TRUE(info->SetField(liquid, "layers", FieldValue(FieldList{FieldValue(layer)})).ok());
    ASSERT_EQ(liquid.layers.size(), 1u);
    // The values went in as a float and a Color and must come back unrounded, since this compares
    // whole layers.
    EXPECT_EQ(liquid.layers[0], (LiquidLayer{0.4f, Color::red}));
    for (const char* name :
         {"engine.Animator", "engine.MeshAnimationPlayer", "engine.AudioSource", "engine.ParticleSystem",
          "engine.Outline", "engine.MeshRenderer", "engine.LineRenderer"})
        EXPECT_NE(types.Find(name), nullptr) << name;
    auto& source = obj.AddComponent<AudioSource>();
    ASSERT_TRUE(types.Find("engine.AudioSource")->SetField(source, "volume", FieldValue(0.25f)).ok());
    // Reading through the component's own accessor shows that the registry write reached the live
    // object.
    EXPECT_EQ(source.volume(), 0.25f);
    EXPECT_NE(types.Find("engine.Animator")->FindField("controller"), nullptr);
}

}  // namespace
}  // namespace engine
