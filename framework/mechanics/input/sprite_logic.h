#pragma once
// SpriteLogic: spawns a sticker from m_prefab at start with m_sprite on it, and routes presses: on
// "Change" the sticker (its parent) turns and scales, on "Remove" it is destroyed, on the sticker itself it
// moves. A template without a PimSprite is a console error.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics.h"
#include "engine/render/render_records.h"
#include "framework/mechanics/input/pim_sprite.h"

class SpriteLogic : public engine::Component {
  public:
    engine::Ref<engine::Sprite> m_sprite;
    engine::Ref<engine::SceneObject> m_prefab;
    engine::RaycastHit hit;
    engine::Ref<PimSprite> m_spawned;

    void Start() override;
    void Update() override;
    void CheckpimSprite();
};
