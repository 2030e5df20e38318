#pragma once
// Lum::PanelDragger: a drag area on the plane through the dragger's position whose normal is its up axis. An
// owner feeds it the pointer (DragBegin / DragUpdate / DragEnd with screen pixels); the pointer's hit on the
// plane, in the dragger's local frame, becomes an area coordinate that is clamped into the area and turned
// back into the target's world position and rotation. The base is an unbounded plane; the shape draggers
// override the conversions and the clamp.
//
//   dragger.DragBegin(&brush.transform(), engine::Input::mousePosition());
//   dragger.DragUpdate(engine::Input::mousePosition());   // each held frame
//   dragger.DragEnd();
//
// Contracts:
// - IsDragging is "Target reads non-null": a target destroyed mid-drag ends the drag silently (no update, no
//   OnDragEnd). A second DragBegin replaces the target without an end callback; a null target only clears it.
// - OnDragEnd runs while Target still names the dragged object.
// - The smoothing factor is clamp(deltaTime x lerpSpeed, 0, 1); the candidate's height is the begin height
//   plus the offset's (the pointer's local height never enters); the realtime re-base uses the raw projection.
// - A pointer ray parallel to the plane (|dot(D, N)| < 1e-6, a zero direction included), or no main camera,
//   projects onto the last projection (zero before any), so no position becomes non-finite.
#include <functional>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace Lum {

class PanelDragger : public engine::Component {
  public:
    // Authored settings.
    bool isRelative = false;
    bool isRealtimeOffset = false;
    engine::Vector2 dragScale{1.0f, 1.0f};
    bool isLerpPos = false;
    int lerpSpeed = 3;

    // Invoked after the target is placed at begin and each update, and before it is released at end.
    std::function<void()> OnDragBegin;
    std::function<void()> OnDragUpdate;
    std::function<void()> OnDragEnd;

    engine::Transform* Target() const { return target_.Get(); }
    void SetTarget(engine::Transform* target) { target_ = engine::Ref<engine::Transform>(target); }
    bool IsDragging() const { return Target() != nullptr; }

    virtual void DragBegin(engine::Transform* target, const engine::Vector3& mousePosition);
    virtual void DragUpdate(const engine::Vector3& mousePosition);
    virtual void DragEnd();
    virtual engine::Vector3 RandomLocalPositionInArea();
    virtual engine::Vector3 ConvertTargetPositionToLocalPosition();
    virtual engine::Vector3 ClosestPointInAreaByLocalPosition(const engine::Vector3& localPosition);
    virtual engine::Vector3 ConvertLocalPositionToTargetPosition(const engine::Vector3& localPosition);
    virtual engine::Quaternion ConvertLocalPositionToTargetRotation(const engine::Vector3& localPosition);
    virtual void UpdateTargetTransform(const engine::Vector3& localPosition);

    engine::Vector3 ConvertScreenPositionToLocalPositionOnPanel(const engine::Vector3& mousePosition);

    // State (read by tests and by RectangleDraggerEx).
    engine::Vector3 m_beginPos;
    engine::Vector3 m_projectPos;
    engine::Vector3 m_dragPos;
    engine::Vector3 m_dragOffset;

  protected:
    // The hidden child "point" of the curved shapes (local zero, identity, scale one): it composes rotations.
    engine::Ref<engine::Transform> CreateRotationPoint();

  private:
    engine::Ref<engine::Transform> target_;
};

}  // namespace Lum
