/*
 * Compares a tool's position with a reference that trails behind it and turns the sideways part
 * into a bend value. While the button is held, CheckSide either sets the full bend to one side or
 * hands over to ResetPen, which eases back to 0. m_tweenPen names the running ease, and both
 * methods kill it first so that it cannot overwrite the new value.
 */
#include "framework/mechanics/paint/orv_bender_move.h"

#include <cstdint>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/math/scalar_math.h"
#include "engine/ui/input.h"

void OrvBenderMove::Awake() {
    if (OrvBender* bender = GetComponent<OrvBender>()) m_orvBender = *bender;
}

void OrvBenderMove::Update() {
    if (m_orvBender.Get() == nullptr) return;
    if (engine::Input::GetMouseButton(0)) CheckSide(m_lastPosition);
    if (engine::Input::GetMouseButtonUp(0)) ResetPen();
    // The reference moves after the checks; moved before them, it would leave CheckSide little or
    // no offset to measure.
    const engine::Vector3 tool = transform().position();
    m_interval = engine::Vector3::Distance(m_lastPosition, tool);
    if (m_interval > _intervalMax) m_lastPosition = tool;
}

void OrvBenderMove::CheckSide(const engine::Vector3& position) {
    m_tweenPen.Kill(false);
    OrvBender* bender = m_orvBender.Get();
    if (bender == nullptr) return;
    const engine::Vector3 tool = transform().position();
    const engine::Vector3 forward = transform().forward();
    // A cross product in the XZ plane, so height is ignored. With the tool at the origin facing +Z
    // and the reference at x = -0.1, s is -0.1, which is beyond -0.025 and gives a bend of -0.3.
    const float s = (position.x - tool.x) * forward.z - (position.z - tool.z) * forward.x;
    if (s > _intervalMax) {
        bender->bendValue = _benderValueMax;
    } else if (s < -_intervalMax) {
        bender->bendValue = -_benderValueMax;
    } else {
        ResetPen();
    }
}

float OrvBenderMove::RoundBend(float v) {
    // For example, 0.128 becomes 12.8, then 13, then 0.13.
    return static_cast<float>(engine::math::RoundToInt(static_cast<double>(v) * 100)) / 100.0f;
}

void OrvBenderMove::ResetPen() {
    // An ease left running would pull against the next stroke, and its completion would orphan this one.
    m_tweenPen.Kill(false);
    OrvBender* bender = m_orvBender.Get();
    if (bender != nullptr) {
        const engine::Ref<OrvBender> target(*bender);
        engine::tween::Tween pen = engine::tween::Value(bender->bendValue, 0, 1, [target](float v) {
            if (OrvBender* b = target.Get()) b->bendValue = RoundBend(v);
        });
        const std::uint64_t id = pen.id();
        const engine::Ref<OrvBenderMove> self(*this);
        pen.SetTarget(engine::Ref<engine::Object>(object())).OnComplete([self, id] {
            OrvBenderMove* me = self.Get();
            if (me != nullptr && me->m_tweenPen.id() == id) me->m_tweenPen = {};
        });
        m_tweenPen = pen;
    }
    m_lastPosition = transform().position();
}
