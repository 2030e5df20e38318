// Sprite atlases and shader-variant collections: their documents, through the asset kinds and a bundle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/bundles/asset_kinds.h"
#include "engine/bundles/bundle_file.h"
#include "engine/bundles/bundle_writer.h"
#include "engine/all/register_types.h"
#include "engine/render/shader_variant_collection.h"
#include "engine/render/sprite_atlas.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// btn_ok leaves out pivot and pixelsPerUnit so that the defaults can be checked, while btn_cancel
// sets both. The atlas test depends on these numbers and on btn_ok being listed first.
constexpr const char* kAtlas = R"({"texture": "ui_atlas", "sprites": [
    {"name": "btn_ok", "rect": [0, 0, 64, 32]},
    {"name": "btn_cancel", "rect": [64, 0, 48, 32], "pivot": [0, 0], "pixelsPerUnit": 50}]})";

// Feeds one in-memory document to the asset kinds without building a bundle. The entry's extension
// picks the kind, and the asset name is the entry up to its first dot, so "ui_atlas.spriteatlas"
// becomes "ui_atlas". An entry without a dot would keep its full text as the name, since substr
// then receives npos.
LoadedAsset LoadText(const std::string& entry, const std::string& text) {
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    const std::string name = entry.substr(0, entry.find('.'));
    return AssetKinds::Load({"test", entry, name, bytes});
}

// Each test gets its own World, but the type registry is global and is filled again before every
// test. The FullTypeName checks depend on that registration.
class SpriteAtlasTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterTypes(TypeRegistry::Global());
        world.console().SetEcho(false);
    }
    World world;
};

TEST_F(SpriteAtlasTest, AtlasHandsOutItsSpritesByName) {
    LoadedAsset loaded = LoadText("ui_atlas.spriteatlas", kAtlas);
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    // The cast to a reference throws std::bad_cast if the extension led to another asset type,
    // which fails the test at once. The atlas belongs to loaded, so loaded has to stay in scope
    // while atlas is used.
    auto& atlas = dynamic_cast<SpriteAtlas&>(*loaded.owned);
    EXPECT_EQ(atlas.name(), "ui_atlas");
    EXPECT_EQ(atlas.textureName(), "ui_atlas");
    ASSERT_EQ(atlas.spriteCount(), 2u);
    Ref<Sprite> cancel = atlas.GetSprite("btn_cancel");
    ASSERT_TRUE(cancel);
    EXPECT_EQ(cancel->rect(), Rect(64, 0, 48, 32));
    EXPECT_EQ(cancel->pivot(), Vector2(0, 0));
    EXPECT_EQ(cancel->pixelsPerUnit(), 50);
    // With no pivot in the document the sprite gets the centre of its rect in pixels: 64 / 2 = 32
    // and 32 / 2 = 16.
    EXPECT_EQ(atlas.GetSprite("btn_ok")->pivot(), Vector2(32, 16));
    EXPECT_FALSE(atlas.GetSprite("BTN_OK"));  // names compare exactly
    EXPECT_FALSE(atlas.GetSprite("btn_missing"));
    EXPECT_EQ(atlas.GetSprites().front()->name(), "btn_ok");
    EXPECT_EQ(TypeRegistry::Global().FullTypeName(typeid(SpriteAtlas)), "engine.SpriteAtlas");
}

// A Ref does not keep its asset alive: it reads as null once the asset is destroyed. Both handles
// are checked before the unload, so that the null afterwards can only come from Unload(true),
// which takes the sprites along with their atlas.
TEST_F(SpriteAtlasTest, SpritesReadNullOnceTheirBundleUnloads) {
    BundleWriter writer(BundleWriter::Form::BareZip);
    writer.Add("Default/ui/ui_atlas.spriteatlas", std::string_view(kAtlas));
    Ref<BundleFile> bundle = BundleFile::OpenFromMemory(writer.ToBytes(), "ui.orv");
    ASSERT_TRUE(bundle);
    // The short name is enough here, although the entry was stored under "Default/ui/" and with an
    // extension.
    Ref<SpriteAtlas> atlas = bundle->Load<SpriteAtlas>("ui_atlas");
    ASSERT_TRUE(atlas);
    Ref<Sprite> ok = atlas->GetSprite("btn_ok");
    ASSERT_TRUE(ok);
    bundle->Unload(true);
    EXPECT_FALSE(atlas);
    EXPECT_FALSE(ok);
}

// One row of the table below: a document that must be refused, and the text its error must begin
// with, which is the JSON path of the fault followed by the first words of the reason.
struct BadDocument {
    const char* text;
    const char* error;  // the start of the failure text
};

// Derives from the fixture to reuse its SetUp, and takes GetParam from WithParamInterface, which
// adds no second Test base.
class SpriteAtlasBadTest : public SpriteAtlasTest, public ::testing::WithParamInterface<BadDocument> {};

TEST_P(SpriteAtlasBadTest, MalformedAtlasFailsWithItsPlace) {
    const LoadedAsset loaded = LoadText("a.spriteatlas", GetParam().text);
    EXPECT_FALSE(loaded.ok());
    // rfind with position 0 can match only at the very start, so this is a prefix test. The rest
    // of the message may change without breaking the table.
    EXPECT_EQ(loaded.error.rfind(GetParam().error, 0), 0u) << loaded.error;
}

// The path names the innermost value at fault. Broken JSON and a root that is not an object both
// report "/". A sprite without a name is reported at the sprite itself, but an empty name at its
// name key. For two sprites called 'a' the path is /sprites/1/name, because the first one is
// accepted and the repeat is refused.
INSTANTIATE_TEST_SUITE_P(
    Table, SpriteAtlasBadTest,
    ::testing::Values(
        BadDocument{"[1]", "/: not a JSON object"}, BadDocument{"{", "/: not a JSON object"},
        BadDocument{R"({"sprites": {}})", "/sprites: expected"},
        BadDocument{R"({"texture": 3, "sprites": []})", "/texture: expected text"},
        BadDocument{R"({"sprites": [{"rect": [0, 0, 1, 1]}]})", "/sprites/0: a sprite of an atlas needs"},
        BadDocument{R"({"sprites": [{"name": ""}]})", "/sprites/0/name: expected"},
        BadDocument{R"({"sprites": [3]})", "/sprites/0: expected a sprite document"},
        BadDocument{R"({"sprites": [{"name": "a"}, {"name": "a"}]})", "/sprites/1/name: sprite 'a'"},
        BadDocument{R"({"sprites": [{"name": "a", "rect": [0, 0]}]})", "/sprites/0/rect: expected"},
        BadDocument{R"({"sprites": [{"name": "a", "pixelsPerUnit": 0}]})",
                    "/sprites/0/pixelsPerUnit: expected"}));

TEST_F(SpriteAtlasTest, ShaderVariantsWarmUpOnce) {
    LoadedAsset loaded = LoadText("AllShaders.shadervariants", R"({"variants": [
        {"shader": "UI/Default"}, {"shader": "Standard", "keywords": ["SOFT", "FOG"]},
        {"shader": "Standard", "keywords": ["FOG", "SOFT"]}]})");
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    auto& all = dynamic_cast<ShaderVariantCollection&>(*loaded.owned);
    // Three entries become two variants: UI/Default without keywords, and Standard with FOG and
    // SOFT. They also name two different shaders, so both counts are 2 here.
    EXPECT_EQ(all.variantCount(), 2u);  // the same keywords in another order count once
    EXPECT_EQ(all.shaderCount(), 2u);
    EXPECT_TRUE(all.Contains("Standard", {"SOFT", "FOG"}));
    // A variant matches on its whole keyword set; a subset of a listed set is not contained.
    EXPECT_FALSE(all.Contains("Standard", {"FOG"}));
    EXPECT_FALSE(all.isWarmedUp());
    all.WarmUp();
    EXPECT_TRUE(all.isWarmedUp());
    EXPECT_EQ(all.warmUpCount(), 1);
    EXPECT_EQ(TypeRegistry::Global().FullTypeName(typeid(ShaderVariantCollection)),
              "engine.ShaderVariantCollection");
}

// Uses EXPECT in the loop, so one failing row does not hide the rows after it. A bad keyword is
// reported at the keywords array and not at its index, unlike a bad variant, whose path ends in
// its index.
TEST_F(SpriteAtlasTest, MalformedShaderVariantsFailWithTheirPlace) {
    for (const auto& [text, error] : std::vector<std::pair<const char*, const char*>>{
             {"{}", "/variants: expected"},
             {R"({"variants": [3]})", "/variants/0: expected an object"},
             {R"({"variants": [{"keywords": []}]})", "/variants/0/shader: expected"},
             {R"({"variants": [{"shader": "S", "keywords": [1]}]})", "/variants/0/keywords: expected"}}) {
        const LoadedAsset loaded = LoadText("x.shadervariants", text);
        EXPECT_FALSE(loaded.ok()) << text;
        EXPECT_EQ(loaded.error.rfind(error, 0), 0u) << loaded.error;
    }
}

}  // namespace
}  // namespace engine
