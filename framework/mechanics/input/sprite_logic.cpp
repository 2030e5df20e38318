/*
 * Gives the scene one sticker at start and turns each press into a change of a sticker's state. A
 * press casts a ray from the main camera, and the name of the object it strikes decides whether
 * that object or its parent is the sticker meant. The target comes from the hit alone, so stickers
 * other than m_spawned respond too.
 */
#include "framework/mechanics/input/sprite_logic.h"

#include <fmt/format.h>

#include "engine/core/console.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/instantiate.h"
#include "engine/ui/input.h"

void SpriteLogic::Start() {
    if (!m_prefab) {
        engine::Console().Error(fmt::format("SpriteLogic on \"{}\": no sticker template", name()));
        return;
    }
    engine::Ref<engine::SceneObject> copy = engine::Instantiate(m_prefab);
    PimSprite* sticker = copy ? copy->GetComponent<PimSprite>() : nullptr;
    if (sticker == nullptr) {
        engine::Console().Error(fmt::format("SpriteLogic on \"{}\": the sticker template has no PimSprite", name()));
        return;
    }
    m_spawned = engine::Ref<PimSprite>(*sticker);
    sticker->SetSprite(m_sprite.Get());
}

void SpriteLogic::Update() {
    if (engine::Input::GetMouseButtonDown(0)) CheckpimSprite();
}

void SpriteLogic::CheckpimSprite() {
    engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) return;
    const auto found = engine::Physics::Raycast(camera->ScreenRay(engine::Input::mousePosition()));
    if (!found) return;
    // Written only when the ray strikes something, so a miss leaves the previous hit in place.
    hit = *found;
    engine::SceneObject* obj = found->object.Get();
    if (obj == nullptr) return;
    PimSprite* target = nullptr;
    int status = 1;
    engine::Transform* parent = obj->transform().parent();
    if (obj->name() == "Change") {
        target = parent != nullptr ? parent->object().GetComponent<PimSprite>() : nullptr;
        status = 2;
    } else if (obj->name() == "Remove") {
        // The PimSprite test keeps an unrelated object that happens to have a child named "Remove"
        // from being destroyed.
        if (parent != nullptr && parent->object().GetComponent<PimSprite>() != nullptr) engine::Destroy(parent->object());
        return;
    } else {
        target = obj->GetComponent<PimSprite>();
    }
    if (target != nullptr) target->SetStatus(status);
}
