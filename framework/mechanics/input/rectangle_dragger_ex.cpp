/*
 * Moves the target by the pointer's change since the last update instead of placing it under the
 * pointer. DragUpdate keeps the last panel point in m_currentPos, and DragEnd zeroes it so that
 * the next drag seeds it afresh.
 */
#include "framework/mechanics/input/rectangle_dragger_ex.h"

#include "framework/mechanics/input/rectangle_dragger.h"

namespace Lum {

engine::Vector3 RectangleDraggerEx::RandomLocalPositionInArea() { return rect_area::RandomPoint(rectSize); }

engine::Vector3 RectangleDraggerEx::ClosestPointInAreaByLocalPosition(const engine::Vector3& p) {
    return rect_area::Clamp(rectSize, p);
}

engine::Vector3 RectangleDraggerEx::ConvertLocalPositionToTargetPosition(const engine::Vector3& localPosition) {
    return PanelDragger::ConvertLocalPositionToTargetPosition(localPosition);
}

void RectangleDraggerEx::DragUpdate(const engine::Vector3& mousePosition) {
    engine::Transform* target = Target();
    if (target == nullptr) return;
    m_projectPos = ConvertScreenPositionToLocalPositionOnPanel(mousePosition);
    // Seeding makes the difference below zero, so the target does not jump by the pointer's whole
    // offset.
    if (m_currentPos.sqrMagnitude() < 1e-10f) m_currentPos = m_projectPos;
    const engine::Vector3 d = m_projectPos - m_currentPos;
    m_currentPos = m_projectPos;
    // dragScale.y scales z, since the panel has no height.
    target->SetLocalPosition(target->localPosition() + engine::Vector3(d.x * dragScale.x, 0.0f, d.z * dragScale.y));
    if (OnDragUpdate) OnDragUpdate();
}

void RectangleDraggerEx::DragEnd() {
    PanelDragger::DragEnd();
    m_currentPos = engine::Vector3();
}

}  // namespace Lum
