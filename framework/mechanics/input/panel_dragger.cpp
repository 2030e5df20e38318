/*
 * Runs a drag in the dragger's local frame: a screen point is projected onto the plane, clamped
 * into the area and written back to the target as a world position and rotation. DragBegin fixes
 * the start point and offset that DragUpdate builds on, and DragEnd lets the target go. Shapes
 * change the area through the virtual conversions without touching this flow.
 */
#include "framework/mechanics/input/panel_dragger.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/math/scalar_math.h"
#include "framework/mechanics/input/pointer_plane.h"

namespace Lum {

engine::Vector3 PanelDragger::ConvertScreenPositionToLocalPositionOnPanel(const engine::Vector3& mousePosition) {
    // Parallel (or no camera): the intersection is undefined; stay where the last projection was.
    const auto hit = mechanics::PointerOnPlane(mousePosition, transform().up(), transform().position());
    return hit ? transform().InverseTransformPoint(*hit) : m_projectPos;
}

void PanelDragger::DragBegin(engine::Transform* target, const engine::Vector3& mousePosition) {
    SetTarget(target);
    if (target == nullptr) return;
    m_projectPos = ConvertScreenPositionToLocalPositionOnPanel(mousePosition);
    m_beginPos = m_projectPos;
    // Needs the target set above, since its position is read through Target().
    m_dragPos = ClosestPointInAreaByLocalPosition(ConvertTargetPositionToLocalPosition());
    if (isRelative) {
        // Keeps the gap between target and pointer: target at x 2 and pointer at 0.5 give an
        // offset of 1.5, so the target does not jump to the pointer.
        m_dragOffset = m_dragPos - m_projectPos;
    } else {
        m_dragPos = ClosestPointInAreaByLocalPosition(m_projectPos);
        m_dragOffset = engine::Vector3();
    }
    UpdateTargetTransform(m_dragPos);
    if (OnDragBegin) OnDragBegin();
}

void PanelDragger::DragUpdate(const engine::Vector3& mousePosition) {
    if (Target() == nullptr) return;
    const engine::Vector3 raw = ConvertScreenPositionToLocalPositionOnPanel(mousePosition);
    engine::Vector3 p = raw;
    if (isLerpPos) {
        const float s = engine::math::Clamp(engine::Time().deltaTime() * static_cast<float>(lerpSpeed), 0.0f, 1.0f);
        // Smoothing goes on from the last smoothed point: lerpSpeed 3 and a 0.1 s frame cover 0.3
        // of the remaining way.
        p = m_projectPos + (raw - m_projectPos) * s;
    }
    m_projectPos = p;
    const engine::Vector3& b = m_beginPos;
    const engine::Vector3& f = m_dragOffset;
    // The scale applies to the travel since the begin point, with dragScale.y acting on local z:
    // begin 1, pointer 3, scale 0.5 and offset 0.2 give 1 + 2 x 0.5 + 0.2 = 2.2.
    const engine::Vector3 candidate(b.x + (p.x - b.x) * dragScale.x + f.x, b.y + f.y,
                                    b.z + (p.z - b.z) * dragScale.y + f.z);
    m_dragPos = ClosestPointInAreaByLocalPosition(candidate);
    // Drops the travel beyond the edge: at scale 1 without smoothing, the target follows as soon
    // as the pointer turns back.
    if (isRelative && isRealtimeOffset) m_dragOffset = m_dragPos - raw;
    UpdateTargetTransform(m_dragPos);
    if (OnDragUpdate) OnDragUpdate();
}

void PanelDragger::DragEnd() {
    if (Target() == nullptr) return;
    if (OnDragEnd) OnDragEnd();
    SetTarget(nullptr);
}

engine::Vector3 PanelDragger::RandomLocalPositionInArea() { return engine::Vector3(); }

engine::Vector3 PanelDragger::ConvertTargetPositionToLocalPosition() {
    engine::Transform* target = Target();
    if (target == nullptr) return engine::Vector3();
    return transform().InverseTransformPoint(target->position());
}

engine::Vector3 PanelDragger::ClosestPointInAreaByLocalPosition(const engine::Vector3& localPosition) {
    return localPosition;
}

engine::Vector3 PanelDragger::ConvertLocalPositionToTargetPosition(const engine::Vector3& localPosition) {
    return transform().TransformPoint(localPosition);
}

// Hands back the target's own rotation, so the base drag leaves it unchanged.
engine::Quaternion PanelDragger::ConvertLocalPositionToTargetRotation(const engine::Vector3& localPosition) {
    (void)localPosition;
    engine::Transform* target = Target();
    return target != nullptr ? target->rotation() : engine::Quaternion::identity;
}

// Makes a new child on each call, so a caller should keep the returned reference.
engine::Ref<engine::Transform> PanelDragger::CreateRotationPoint() {
    engine::SceneObject& child = engine::World::Current().CreateObject("point", object());
    child.transform().SetLocalPosition(engine::Vector3());
    child.transform().SetLocalRotation(engine::Quaternion::identity);
    child.transform().SetLocalScale(engine::Vector3(1, 1, 1));
    child.SetHidden(true);
    return engine::Ref<engine::Transform>(child.transform());
}

void PanelDragger::UpdateTargetTransform(const engine::Vector3& localPosition) {
    engine::Transform* target = Target();
    if (target == nullptr) return;
    // The position is written first, so a rotation override that reads the target sees it already
    // moved.
    target->SetPosition(ConvertLocalPositionToTargetPosition(localPosition));
    target->SetRotation(ConvertLocalPositionToTargetRotation(localPosition));
}

}  // namespace Lum
