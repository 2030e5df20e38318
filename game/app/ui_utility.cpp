/*
 * Shows short toast messages and fills UI images from asset bundles. A toast passes the empty-text
 * and time-gap checks, then opens its view, whose creation callback sends the text on as a
 * notification. The loaders share one lookup helper and differ in the type they cast the result
 * to. A texture put on a plain image needs a sprite built at run time, which a component on the
 * image's object owns until it is replaced or the object goes.
 */
#include "game/app/ui_utility.h"

#include <utility>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "framework/app/app_facade.h"
#include "framework/app/notification_constant.h"
#include "framework/app/toast_attr.h"
#include "framework/app/ui.h"
#include "framework/app/ui_manager.h"
#include "framework/assets/asset_bundle_manager.h"
#include "framework/assets/scenes_ref.h"
#include "framework/core/log.h"

namespace Game {

namespace {

// The loaded object, or null after the missing-image line (and the clear when isUseNull). A found handle
// is tied to the scene when isAutoRelease, otherwise left held.
engine::Ref<engine::Object> LoadImageAsset(const std::string& name, const std::string& folderName,
                                           bool isAutoRelease) {
    std::shared_ptr<Lum::Asset> handle =
        Lum::AssetBundleManager::LoadResource(folderName, name, engine::AssetType::Any());
    if (!handle) {
        Log::TEQ("找不到图片：" + name);
        return nullptr;
    }
    // Without a ScenesRef instance the tie is skipped, and the asset is still returned.
    if (isAutoRelease) {
        if (Lum::ScenesRef* scene = Lum::ScenesRef::Instance())
            Lum::AssetBundleManager::AutoReleaseOnDestroy(scene->object(), handle);
    }
    return handle->asset();
}

}  // namespace

void UIUtility::ShowToast(const std::string& text, float closeTime) {
    if (text.empty()) return;
    const float now = engine::Time().realtimeSinceStartup();
    // A dropped toast does not move m_Time, so repeated requests cannot push the next one back.
    // With the last toast at 10.0, a request at 11.2 is dropped and one at 11.6 is shown.
    if (now - m_Time < kToastGap) return;
    m_Time = now;
    // The lambda copies attr, so it does not depend on the caller's text still existing when the
    // view is created.
    const ToastAttr attr{text, closeTime};
    UIManager::Instance().ShowUI(
        UI::s_toastView,
        [attr](engine::SceneObject&) {
            AppFacade::Instance().SendNotification(NotificationConstant::TOAST_NOTI, attr);
        },
        {}, true);
}

void UIUtility::ShowAdNotReady() {
    ShowToast("Ad is not available", 1.5f);
}

void UIUtility::ShowNotEnoughMoney() {
    ShowToast("not enough money!", 1.5f);
}

void UIUtility::ShowNotEnoughLevels() {
    ShowToast("Levels is not enough", 1.5f);
}

void UIUtility::LoadSprite(engine::Image& image, const std::string& spriteName, const std::string& folderName,
                           bool isUseNull, bool isAutoRelease) {
    const engine::Ref<engine::Object> asset = LoadImageAsset(spriteName, folderName, isAutoRelease);
    if (!asset) {
        // Without isUseNull the image keeps the picture it had before the failed load.
        if (isUseNull) image.SetSprite(nullptr);
        return;
    }
    image.SetSprite(engine::RefCast<engine::Sprite>(asset).Get());
}

void UIUtility::LoadTexture(engine::RawImage& image, const std::string& texName, const std::string& folderName,
                            bool isUseNull, bool isAutoRelease) {
    const engine::Ref<engine::Object> asset = LoadImageAsset(texName, folderName, isAutoRelease);
    if (!asset) {
        if (isUseNull) image.SetTexture(nullptr);
        return;
    }
    image.SetTexture(engine::RefCast<engine::Texture>(asset).Get());
}

void UIUtility::LoadTexture(engine::Image& image, const std::string& texName, const std::string& folderName,
                            bool isUseNull, bool isAutoRelease) {
    const engine::Ref<engine::Object> asset = LoadImageAsset(texName, folderName, isAutoRelease);
    if (!asset) {
        if (isUseNull) image.SetSprite(nullptr);
        return;
    }
    engine::Texture2D* texture = engine::RefCast<engine::Texture2D>(asset).Get();
    // An asset that is not a 2D texture clears the image whatever isUseNull says; that flag covers
    // only a missing asset.
    if (texture == nullptr) {
        image.SetSprite(nullptr);
        return;
    }
    // At one pixel per unit a 512 by 256 texture gives a sprite of 512 by 256 units.
    auto sprite = engine::Sprite::Create(
        texture, engine::Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())),
        engine::Vector2(0, 0), 1);
    engine::SceneObject& obj = image.object();
    ImageSpriteOwner* owner = obj.GetComponent<ImageSpriteOwner>();
    // The owner is added on first use and reused after that, so a later load through it frees the
    // earlier sprite.
    if (owner == nullptr) owner = &obj.AddComponent<ImageSpriteOwner>();
    image.SetSprite(owner->Own(std::move(sprite)));
}

namespace {

void Release(std::unique_ptr<engine::Sprite>& sprite) {
    if (!sprite) return;
    // Every Ref to it reads null from here, before its memory goes.
    if (engine::World* world = engine::World::CurrentOrNull()) world->ReleaseOwned(*sprite);
    sprite.reset();
}

}  // namespace

ImageSpriteOwner::~ImageSpriteOwner() {
    Release(sprite_);
}

engine::Sprite* ImageSpriteOwner::Own(std::unique_ptr<engine::Sprite> sprite) {
    if (sprite) engine::World::Current().RegisterOwned(*sprite);
    // The old sprite is released before the assignment, because assigning straight over it would
    // free its memory while Refs could still find it.
    Release(sprite_);
    sprite_ = std::move(sprite);
    return sprite_.get();
}

}  // namespace Game
