/*
 * Finds or adds the image, then shows the sprite it is given.
 */
#include "framework/app/widgets/orv_bg_img_button.h"

#include "engine/core/scene_object.h"

#include "framework/core/game_object_extention.h"

void OrvBgImgButton::Awake() {
    btnImg = &GameObjectExtention::AddMissingComponent<engine::Image>(object());
    // The resting sprite replaces whatever the image showed before.
    Show(btnSprite);
}

void OrvBgImgButton::Show(const engine::Ref<engine::Sprite>& sprite) {
    if (engine::Image* image = btnImg.Get()) image->SetSprite(sprite.Get());
}
