/*
 * Compares the object's position with the one kept at the last turn, then turns it by the local
 * angle of that movement and keeps the new position.
 */
#include "framework/mechanics/input/move_turning.h"

#include "engine/core/time.h"
#include "engine/math/scalar_math.h"

namespace Lum {

void MoveTurning::OnEnable() {
    m_position = Self().position();
    m_forward = engine::Vector3();
}

void MoveTurning::LateUpdate() {
    engine::Transform& self = Self();
    m_forward = self.position() - m_position;
    const float d = m_forward.magnitude();
    // Leaving m_position unchanged lets short steps add up: with moveDistance 0.01, straight steps
    // of 0.004 turn on the third frame.
    if (d < moveDistance) return;
    engine::Vector3 local = self.InverseTransformVector(m_forward);
    local.y = 0.0f;
    float a = engine::Vector3::Angle(engine::Vector3(0, 0, 1), local);
    if (local.x < 0.0f) a = -a;
    bool backwards = false;
    if (isTwoSide) {
        // 170 becomes -10, so the object backs up instead of turning round.
        if (a > 90.0f) {
            a -= 180.0f;
            backwards = true;
        } else if (a < -90.0f) {
            a += 180.0f;
            backwards = true;
        }
    }
    if (isTurnLerp) a *= engine::math::Clamp(lerpSpeed * engine::Time().deltaTime(), 0.0f, 1.0f);
    self.Rotate(engine::Vector3(0.0f, a, 0.0f));
    m_position = self.position();
    if (OnForwardMoved) OnForwardMoved(backwards ? -d : d);
}

}  // namespace Lum
