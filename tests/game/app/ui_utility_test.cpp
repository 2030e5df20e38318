/*
 * Checks the toast helper and the loading of bundle assets into UI images. A toast appears only
 * when enough real time has passed since the last one; a request that comes too soon is dropped,
 * not queued. A load looks up an asset by folder and name: a missing one keeps or clears the
 * current picture as the caller chooses, while one of the wrong type clears it. An Image cannot
 * show a texture directly, so a sprite is made for it and owned by a component on the same object.
 * The last argument of a load decides whether the asset handle is released with the scene or stays
 * held.
 */
#include "game/app/ui_utility.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/render/render_records.h"
#include "engine/ui/ui.h"
#include "framework/assets/asset_bundle_manager.h"
#include "framework/assets/scenes_ref.h"
#include "framework/app/toast_view.h"
#include "framework/app/ui.h"
#include "tests/framework/app/ui_fixture.h"

namespace {

class UIUtilityTest : public UIFixture {
  protected:
    UIUtilityTest() {
        // The time of the last toast outlives a test, so it is reset on both sides; otherwise the
        // first toast of one test could be held back by the last of another.
        Game::UIUtility::ResetForTests();
        world->RegisterOwned(previous_);
        world->RegisterOwned(previousTexture_);
    }
    ~UIUtilityTest() override {
        // The destructor body runs before the members are destroyed, so the world lets go of the
        // sprite and the texture while both still exist.
        world->ReleaseOwned(previous_);
        world->ReleaseOwned(previousTexture_);
        Game::UIUtility::ResetForTests();
    }

    // A UI image already showing a sprite of its own, to see whether a load keeps it.
    engine::Image& NewImage(const char* name = "image") {
        engine::SceneObject& obj = world->CreateObject(name);
        engine::Image& image = obj.AddComponent<engine::Image>();
        image.SetSprite(&previous_);
        return image;
    }
    static std::weak_ptr<Lum::Asset> Handle(const char* name) {
        // A weak pointer lets a test look at an asset without keeping it loaded, so it can later
        // see whether the handle was released.
        return Lum::AssetBundleManager::GetAsset("Mechanics", name);
    }

    engine::Sprite previous_{"previous", nullptr, engine::Rect(0, 0, 4, 4)};
    engine::Texture2D previousTexture_{"previous", 2, 2};

    std::string Shown() const {
        auto view = std::dynamic_pointer_cast<ToastView>(UI::s_toastView->view);
        return view && view->m_tipText ? view->m_tipText->text() : std::string("<none>");
    }
};

TEST_F(UIUtilityTest, ToastsComeAtLeastOneAndAHalfSecondsApart) {
    Game::UIUtility::ShowToast("too early", 1.0f);  // the run's first 1.5 s
    EXPECT_FALSE(UI::s_toastView->uiObj);
    Step(80, 0.02);  // 1.6 s
    // Empty text shows nothing, and it does not start a new gap either: the next toast is accepted
    // at once.
    Game::UIUtility::ShowToast("", 1.0f);
    EXPECT_FALSE(UI::s_toastView->uiObj);
    Game::UIUtility::ShowToast("first", 1.5f);
    EXPECT_EQ(Shown(), "first");
    Step(50, 0.02);  // 1 s later
    // Only 1 s after the first, so it is dropped. It does not appear later either, as the closed
    // view after the next steps shows.
    Game::UIUtility::ShowToast("second", 1.5f);
    EXPECT_EQ(Shown(), "first");
    Step(26, 0.02);  // 1.52 s after the first: closed
    EXPECT_FALSE(UI::s_toastView->uiObj);
    Game::UIUtility::ShowToast("third", 1.5f);
    EXPECT_EQ(Shown(), "third");
}

TEST_F(UIUtilityTest, TheGapIsRealTimeWhateverTheTimeScale) {
    Step(80, 0.02);
    // The long duration keeps this toast open, so the second one has to replace the text of a view
    // that is still showing.
    Game::UIUtility::ShowToast("first", 10.0f);
    // Scaled time now stands still, while 80 steps of 0.02 s still make 1.6 s of real time. A gap
    // measured in scaled time would never end in a paused game.
    engine::Time().SetTimeScale(0.0f);
    Step(80, 0.02);
    Game::UIUtility::ShowToast("second", 10.0f);
    EXPECT_EQ(Shown(), "second");
}

TEST_F(UIUtilityTest, FixedToastsShowTheirTexts) {
    const struct {
        void (*show)();
        const char* text;
    } cases[] = {
        {&Game::UIUtility::ShowAdNotReady, "Ad is not available"},
        {&Game::UIUtility::ShowNotEnoughMoney, "not enough money!"},
        {&Game::UIUtility::ShowNotEnoughLevels, "Levels is not enough"},
    };
    for (const auto& c : cases) {
        Step(80, 0.02);  // past the gap and the last toast's 1.5 s
        c.show();
        EXPECT_EQ(Shown(), c.text);
    }
}

// The image after a load: sticker_sprite is a sprite of "Mechanics", sticker_tex its 16 x 16 texture,
// ToastView a template of "Toast"; nothing is nowhere.
TEST_F(UIUtilityTest, LoadSpriteTable) {
    // Two different failures are told apart. An asset that is missing is logged and obeys
    // isUseNull, so the old sprite stays when it is false. An asset that is found but is not a
    // sprite clears the image even when isUseNull is false, and logs nothing. An unknown folder
    // behaves like an unknown name.
    const struct {
        const char* folder;
        const char* name;
        bool isUseNull;
        const char* expected;  // the sprite's name after, or null for none
        bool logged;
    } cases[] = {
        {"Mechanics", "sticker_sprite", false, "sticker_sprite", false},
        {"Mechanics", "sticker_sprite", true, "sticker_sprite", false},
        {"Mechanics", "nothing", false, "previous", true},
        {"Mechanics", "nothing", true, nullptr, true},
        {"Nowhere", "nothing", false, "previous", true},
        {"Mechanics", "sticker_tex", false, nullptr, false},
        {"Toast", "ToastView", true, nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.folder) + "/" + c.name + (c.isUseNull ? " useNull" : ""));
        console().Clear();
        // A new image showing the "previous" sprite for each case, so the name read afterwards
        // tells whether the load kept, replaced or cleared it.
        engine::Image& image = NewImage();
        Game::UIUtility::LoadSprite(image, c.name, c.folder, c.isUseNull, true);
        if (c.expected == nullptr) {
            EXPECT_EQ(image.sprite(), nullptr);
        } else {
            ASSERT_NE(image.sprite(), nullptr);
            EXPECT_EQ(image.sprite()->name(), c.expected);
        }
        // The message goes out at Info level, so a missing picture does not count as an error.
        EXPECT_EQ(console().Count(engine::LogLevel::Info, std::string("找不到图片：") + c.name), c.logged ? 1u : 0u);
    }
}

TEST_F(UIUtilityTest, LoadTextureIntoARawImageTable) {
    // The same rules as for sprites, with the types swapped: here a sprite is the wrong type and
    // clears the texture. hasTexture is read only when kept is false.
    const struct {
        const char* name;
        bool isUseNull;
        bool kept;        // the previous texture stays
        bool hasTexture;  // else none
    } cases[] = {
        {"sticker_tex", false, false, true},
        {"nothing", false, true, true},
        {"nothing", true, false, false},
        {"sticker_sprite", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.isUseNull ? " useNull" : ""));
        engine::RawImage& image = world->CreateObject("raw").AddComponent<engine::RawImage>();
        image.SetTexture(&previousTexture_);
        Game::UIUtility::LoadTexture(image, c.name, "Mechanics", c.isUseNull, true);
        if (c.kept) {
            // Compares addresses, so it must be the very same texture and not another one of that
            // name.
            EXPECT_EQ(image.texture(), &previousTexture_);
        } else if (c.hasTexture) {
            ASSERT_NE(image.texture(), nullptr);
            EXPECT_EQ(image.texture()->name(), "sticker_tex");
            EXPECT_EQ(image.texture()->width(), 16);
        } else {
            EXPECT_EQ(image.texture(), nullptr);
        }
    }
}

TEST_F(UIUtilityTest, TextureIntoAnImageMakesASpriteOverTheWholeTexture) {
    engine::Image& image = NewImage();
    Game::UIUtility::LoadTexture(image, "sticker_tex", "Mechanics", false, true);
    ASSERT_NE(image.sprite(), nullptr);
    const engine::Sprite& sprite = *image.sprite();
    // The sprite covers all 16 x 16 texels, with its pivot at the origin and one pixel to a unit.
    // Layout that depends on the picture's size or anchor relies on these values.
    ASSERT_NE(sprite.texture(), nullptr);
    EXPECT_EQ(sprite.texture()->name(), "sticker_tex");
    EXPECT_EQ(sprite.rect(), engine::Rect(0, 0, 16, 16));
    EXPECT_EQ(sprite.pivot(), engine::Vector2(0, 0));
    EXPECT_EQ(sprite.pixelsPerUnit(), 1.0f);

    // Missing keeps it or clears it; an asset that is not a texture clears it.
    Game::UIUtility::LoadTexture(image, "nothing", "Mechanics", false, true);
    EXPECT_EQ(image.sprite(), &sprite);
    EXPECT_TRUE(Logged("找不到图片：nothing"));
    Game::UIUtility::LoadTexture(image, "nothing", "Mechanics", true, true);
    EXPECT_EQ(image.sprite(), nullptr);
    // Gives the image a sprite again, since the load before cleared it and the null check below
    // would otherwise prove nothing.
    image.SetSprite(&previous_);
    Game::UIUtility::LoadTexture(image, "sticker_sprite", "Mechanics", false, true);
    EXPECT_EQ(image.sprite(), nullptr);
}

TEST_F(UIUtilityTest, AMadeSpriteIsReplacedByTheNextAndGoesWithItsObject) {
    engine::Image& image = NewImage();
    engine::Image& other = NewImage("other");
    Game::UIUtility::LoadTexture(image, "sticker_tex", "Mechanics", false, true);
    // An engine::Ref turns false once its object is destroyed, which lets the test see when the
    // sprite is freed. A plain pointer could not be asked that.
    engine::Ref<engine::Sprite> first = *image.sprite();
    Game::UIUtility::LoadTexture(other, "sticker_tex", "Mechanics", false, true);
    // Another image shares the texture but not the sprite.
    engine::Ref<engine::Sprite> others = *other.sprite();
    EXPECT_NE(first.Get(), others.Get());

    // Loading the same texture again still makes a new sprite and frees the old one; made sprites
    // are not reused.
    Game::UIUtility::LoadTexture(image, "sticker_tex", "Mechanics", false, true);
    engine::Ref<engine::Sprite> second = *image.sprite();
    EXPECT_FALSE(first);  // freed by the owner when replaced
    ASSERT_TRUE(second);
    // The owner component is found again and given the new sprite. One owner per load would pile
    // up components on an image that changes its picture often.
    EXPECT_EQ(image.object().GetComponents<Game::ImageSpriteOwner>().size(), 1u);
    EXPECT_EQ(image.object().GetComponent<Game::ImageSpriteOwner>()->sprite(), second.Get());

    engine::Ref<engine::Image> imageRef = image;
    // Destroy takes effect with the next frame, hence the step before the checks.
    engine::Destroy(image.object());
    Step();
    EXPECT_FALSE(imageRef);
    EXPECT_FALSE(second);  // went with its object
    EXPECT_TRUE(others);   // the other image's stays
    EXPECT_EQ(other.sprite(), others.Get());
}

TEST_F(UIUtilityTest, AutoReleaseTiesTheHandleToTheScene) {
    engine::Image& kept = NewImage("kept");
    // With the last argument false the handle is not tied to the scene, unlike the texture loaded
    // below with true.
    Game::UIUtility::LoadSprite(kept, "alpha", "Common", false, false);
    std::weak_ptr<Lum::Asset> held = Lum::AssetBundleManager::GetAsset("Common", "alpha");
    engine::RawImage& raw = world->CreateObject("raw").AddComponent<engine::RawImage>();
    Game::UIUtility::LoadTexture(raw, "sticker_tex", "Mechanics", false, true);
    std::weak_ptr<Lum::Asset> tied = Handle("sticker_tex");
    ASSERT_FALSE(held.expired());
    ASSERT_FALSE(tied.expired());
    ASSERT_NE(raw.texture(), nullptr);

    // Destroying this object stands for the end of the scene: the handles tied to it are let go,
    // and the steps after it give the unloading time to happen.
    engine::Destroy(Lum::ScenesRef::Instance()->object());
    Step(6);
    // The scene's handle is released and its texture unloaded; the other stays held with its sprite.
    EXPECT_TRUE(tied.expired() || tied.lock()->unloaded());
    // Nobody cleared the image. Its texture reads as null because the texture itself is gone.
    EXPECT_EQ(raw.texture(), nullptr);
    ASSERT_FALSE(held.expired());
    // The untied asset still has a holder, so its sprite remains usable after the scene's handles
    // are released.
    EXPECT_GE(held.lock()->references(), 1);
    ASSERT_NE(kept.sprite(), nullptr);
    EXPECT_EQ(kept.sprite()->name(), "alpha");
}

}  // namespace
