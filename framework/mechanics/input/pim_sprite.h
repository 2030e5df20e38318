#pragma once
// PimSprite: a sticker in the 3D scene, a sprite renderer with a box collider lying on a plane, with the
// children "Frame" (its frame), "Change" and "Remove" (handles with colliders) and "Normal" (a marker on
// the side it faces). SpriteLogic sets its status on a press; while the button is held it moves (status 1)
// or turns and scales about its centre (status 2) with the pointer's point on its plane.
//
// Contracts:
// - SetSprite lays out the collider, the handles and the frame from the renderer's drawn size (w, h) and
//   n = Normal - position. No picture: "图片未设置"; a missing child, renderer or collider is a console error
//   naming it; either way nothing changes.
// - The first held frame after a press only seeds the start point; a release clears it (so the next press
//   does not jump) and the status. A turn adds GetOffsetAngle to the world Euler z, read in [0, 360).
// - A start point within 1e-5 of the centre skips that frame's turn and scale and still moves the start
//   point on; a pointer ray parallel to the plane keeps the previous plane point.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/math/vector3.h"
#include "engine/physics/collider.h"
#include "engine/render/render_records.h"
#include "engine/render/renderer.h"

class PimSprite : public engine::Component {
  public:
    bool m_isDebug = false;
    engine::Ref<engine::SpriteRenderer> m_spriteRenderer;
    engine::Ref<engine::BoxCollider> m_boxCollider;
    engine::Ref<engine::SceneObject> m_frame, m_change, m_remove;
    engine::Vector3 m_normal;
    engine::Vector3 m_begin, m_ended, m_planePos;
    int m_status = 0;

    int Status() const { return m_status; }
    void SetStatus(int status) { m_status = status; }

    void Update() override;

    void SetSprite(engine::Sprite* sprite);
    static engine::Vector3 GetRayInPlanePosition(const engine::Vector3& origin, const engine::Vector3& direction,
                                                 const engine::Vector3& normal, const engine::Vector3& point);
    static float GetOffsetAngle(const engine::Vector3& oldVector, const engine::Vector3& newVector);
};
