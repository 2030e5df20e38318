// Camera depth texture flags and the sprite renderer's drawn size.
#include <gtest/gtest.h>

#include "engine/all/register_types.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/render_records.h"
#include "engine/render/renderer.h"

namespace {

TEST(DepthTextureMode, DefaultsToNoneIsAuthoredAndCopied) {
    engine::RegisterTypes(engine::TypeRegistry::Global());
    engine::World world;
    auto& cam = world.CreateObject("Cam").AddComponent<engine::Camera>();
    EXPECT_EQ(cam.depthTextureMode, 0);
    const engine::FieldInfo* field = engine::TypeRegistry::Global().Find("engine.Camera")->FindField("depthTextureMode");
    ASSERT_NE(field, nullptr);
    // The registry takes a 64-bit integer for an int field. The value 5 has to equal the two flags
    // combined, so the field holds a set of bits and not a single enumerator.
    ASSERT_TRUE(field->Set(cam, engine::FieldValue(std::int64_t{5})));
    EXPECT_EQ(cam.depthTextureMode, static_cast<int>(engine::DepthTextureMode::Depth) |
                                        static_cast<int>(engine::DepthTextureMode::MotionVectors));
    auto& copy = world.CreateObject("Copy").AddComponent<engine::Camera>();
    // Copying must carry the whole combination over, not just one of its flags.
    copy.CopyFrom(cam);
    EXPECT_EQ(copy.depthTextureMode, 5);
}

TEST(SpriteRendererSize, SetSizeElseTheSpriteBoundsElseZero) {
    engine::RegisterTypes(engine::TypeRegistry::Global());
    engine::World world;
    auto& renderer = world.CreateObject("Sticker").AddComponent<engine::SpriteRenderer>();
    // With neither a size nor a sprite, the renderer reports zero.
    EXPECT_EQ(renderer.size(), engine::Vector2(0, 0));
    // Declared after the world, the sprite is destroyed before it, so the test releases it by hand
    // at the end.
    engine::Sprite sprite("pic", nullptr, engine::Rect(0, 0, 64, 32));
    world.RegisterOwned(sprite);
    renderer.sprite = engine::Ref<engine::Sprite>(sprite);
    // The sprite measures 64 by 32 pixels, drawn here at 100 pixels to a unit, which gives 0.64 by
    // 0.32.
    EXPECT_EQ(renderer.size(), engine::Vector2(0.64f, 0.32f));
    // A size that has been set wins even though the sprite is still assigned.
    renderer.SetSize({2, 1});
    EXPECT_EQ(renderer.size(), engine::Vector2(2, 1));
    const engine::FieldInfo* field =
        engine::TypeRegistry::Global().Find("engine.SpriteRenderer")->FindField("size");
    ASSERT_NE(field, nullptr);
    // Writing through the registry replaces the size set above.
    ASSERT_TRUE(field->Set(renderer, engine::FieldValue(engine::Vector2(3, 4))));
    EXPECT_EQ(renderer.size(), engine::Vector2(3, 4));
    world.ReleaseOwned(sprite);
}

}  // namespace
