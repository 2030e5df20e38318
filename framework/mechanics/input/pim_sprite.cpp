/*
 * Lets the mouse move, or turn and scale, a sprite on a plane through its position. SetSprite
 * collects the child objects and the plane normal and fits the collider, handles and frame to the
 * sprite. Update then acts on m_status while the button is held: 1 moves, 2 turns and scales, and
 * 0 does nothing. Releasing the button ends the gesture.
 */
#include "framework/mechanics/input/pim_sprite.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/console.h"
#include "engine/core/transform.h"
#include "engine/ui/input.h"
#include "framework/mechanics/input/pointer_plane.h"

namespace {
// SetSprite uses these by index, so the order must stay as it is.
constexpr const char* kChildren[] = {"Frame", "Change", "Remove", "Normal"};
}  // namespace

engine::Vector3 PimSprite::GetRayInPlanePosition(const engine::Vector3& origin, const engine::Vector3& direction,
                                                 const engine::Vector3& normal, const engine::Vector3& point) {
    // Parallel: no point; the caller keeps its previous one.
    return Lum::mechanics::RayOnPlane(origin, direction, normal, point).value_or(engine::Vector3());
}

// Gives a signed angle about world z: from (1, 0, 0) to (0, 1, 0) is +90, the reverse is -90.
float PimSprite::GetOffsetAngle(const engine::Vector3& oldVector, const engine::Vector3& newVector) {
    const float angle = engine::Vector3::Angle(oldVector, newVector);
    return engine::Vector3::Dot(engine::Vector3::Cross(oldVector, newVector), engine::Vector3(0, 0, 1)) >= 0.0f
               ? angle
               : -angle;
}

void PimSprite::SetSprite(engine::Sprite* sprite) {
    if (sprite == nullptr) {
        engine::Console().Error("图片未设置");
        return;
    }
    // All lookups finish before any member is written, so a failed call leaves the earlier setup
    // in place.
    engine::Transform* found[4] = {};
    for (int i = 0; i < 4; ++i) {
        found[i] = transform().Find(kChildren[i]);
        if (found[i] == nullptr) {
            engine::Console().Error(fmt::format("PimSprite on \"{}\": no child \"{}\"", name(), kChildren[i]));
            return;
        }
    }
    auto* renderer = GetComponent<engine::SpriteRenderer>();
    auto* box = GetComponent<engine::BoxCollider>();
    auto* frameRenderer = found[0]->object().GetComponent<engine::SpriteRenderer>();
    if (renderer == nullptr || box == nullptr || frameRenderer == nullptr) {
        engine::Console().Error(fmt::format("PimSprite on \"{}\": no {}", name(),
                                            renderer == nullptr ? "SpriteRenderer"
                                            : box == nullptr    ? "BoxCollider"
                                                                : "SpriteRenderer on \"Frame\""));
        return;
    }
    m_frame = engine::Ref<engine::SceneObject>(found[0]->object());
    m_change = engine::Ref<engine::SceneObject>(found[1]->object());
    m_remove = engine::Ref<engine::SceneObject>(found[2]->object());
    // The length is kept, not normalised, so the distance of the "Normal" child also scales the
    // margins below.
    m_normal = found[3]->position() - transform().position();
    m_spriteRenderer = engine::Ref<engine::SpriteRenderer>(*renderer);
    m_boxCollider = engine::Ref<engine::BoxCollider>(*box);
    renderer->sprite = engine::Ref<engine::Sprite>(*sprite);
    const engine::Vector2 size = renderer->size();
    const float w = size.x, h = size.y;
    const engine::Vector3& n = m_normal;
    // With w 2, h 1 and n (0, 0, 1) the box is (2, 1, 0.2), "Change" sits at the lower right (1,
    // -0.5, 0.1) and "Remove" at the upper left (-1, 0.5, 0.1).
    box->size = engine::Vector3(w + 0.2f * n.x, h + 0.2f * n.y, 0.2f * n.z);
    found[1]->SetLocalPosition({w / 2 + 0.1f * n.x, -h / 2 + 0.1f * n.y, 0.1f * n.z});
    found[2]->SetLocalPosition({-w / 2 + 0.1f * n.x, h / 2 + 0.1f * n.y, 0.1f * n.z});
    frameRenderer->SetSize({w, h});
}

void PimSprite::Update() {
    if (m_status == 0) return;
    engine::SpriteRenderer* renderer = m_spriteRenderer.Get();
    if (renderer == nullptr || renderer->sprite == nullptr) {
        m_status = 0;
        return;
    }
    if (engine::Input::GetMouseButton(0)) {
        // Without a hit m_planePos keeps its last value, so the sprite holds still for that frame.
        if (auto p = Lum::mechanics::PointerOnPlane(engine::Input::mousePosition(), m_normal, transform().position()))
            m_planePos = *p;
        // A zero m_begin means the gesture has no start point yet; the first held frame takes the
        // pointer's, so the sprite does not jump.
        if (m_begin.sqrMagnitude() < 1e-10f) m_begin = m_planePos;
        m_ended = m_planePos;
        // Steps under 1e-5 are left in m_begin and add up until they count.
        if ((m_ended - m_begin).sqrMagnitude() >= 1e-10f) {
            const engine::Vector3 centre = transform().position();
            if (m_status == 2) {
                const engine::Vector3 o = m_begin - centre, c = m_ended - centre;
                // From the centre itself there is no angle or ratio to take this frame.
                if (o.magnitude() >= 1e-5f) {
                    engine::Vector3 euler = transform().eulerAngles();
                    // The double fmod brings the angle into 0 to 360 before the turn is added: -30
                    // becomes 330.
                    euler.z = std::fmod(std::fmod(euler.z, 360.0f) + 360.0f, 360.0f) + GetOffsetAngle(o, c);
                    transform().SetEulerAngles(euler);
                    // Going from 2 to 3 units off the centre multiplies all three axes by 1.5.
                    transform().SetLocalScale(transform().localScale() * (c.magnitude() / o.magnitude()));
                }
            } else if (m_status == 1) {
                transform().SetPosition(transform().position() + (m_ended - m_begin));
            }
            // Moving the start point on makes each frame apply only its own step; otherwise
            // earlier movement would be applied again.
            m_begin = m_ended;
        }
    }
    if (engine::Input::GetMouseButtonUp(0)) {
        // Clearing the start point makes the next gesture take a fresh one.
        m_begin = engine::Vector3();
        m_status = 0;
    }
}
