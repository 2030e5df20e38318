/*
 * Runs the gauge as a small state machine around m_canStartMarker. Init measures the marker and
 * starts the endless ring spin; StartRun clears the flag and turns the pointer. The end of that
 * turn calls ChooseDirection, which fixes the target angle and the direction and sets the flag;
 * from then on Update moves the marker and colours the pointer. Init has to come first, since it
 * sets m_markerAngle, the width of the zone.
 */
#include "framework/app/widgets/orv_ring_marker.h"

#include "engine/core/scene_object.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/math/vector2.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "framework/app/game_util.h"

namespace tw = engine::tween;

namespace {

// StandardRot, then fully into (-180, 180].
float Wrap(float angle) {
    float a = GameUtil::StandardRot(angle);
    while (a > 180.0f) a -= 360.0f;
    while (a <= -180.0f) a += 360.0f;
    return a;
}

}  // namespace

void OrvRingMarker::Init() {
    if (engine::Transform* m = marker.Get()) handle3d = m->Find("Handle");
    m_markerAngle = 0;
    const auto* self = GetComponent<engine::RectTransform>();
    const auto* markerRect = marker ? marker->object().GetComponent<engine::RectTransform>() : nullptr;
    if (self != nullptr && markerRect != nullptr) {
        const engine::Vector2 p = self->anchoredPosition();
        const engine::Vector2 m = markerRect->anchoredPosition();
        const float w = markerRect->rect().width;
        const engine::Vector2 a = engine::Vector2(m.x - w / 2, m.y) - p;
        const engine::Vector2 b = engine::Vector2(m.x + w / 2, m.y) - p;
        // The angle the marker covers as seen from this object: a marker 100 units above it and 20
        // wide spans 2 * atan(10 / 100), about 11.4 degrees.
        m_markerAngle = engine::Vector2::Angle(a, b);
    }
    ringTween_.Kill(false);
    if (engine::Transform* ring = ringer.Get())
        ringTween_ = tw::LocalRotate(*ring, engine::Vector3(0, 0, -30), 1)
                         .SetEase(tw::Ease::Linear)
                         .SetLoops(-1, tw::LoopType::Incremental);
}

// With maxAngle 90 the result lies in 45..90 or -90..-45, so the pointer turns by at least half
// the maximum.
int OrvRingMarker::RandomDegree(float maxAngle) {
    engine::Random& random = engine::World::Current().random();
    const int sign = random.Value() > 0.5f ? 1 : -1;
    return sign * static_cast<int>(std::ceil(maxAngle * random.Range(0.5f, 1.0f)));
}

void OrvRingMarker::StartRun(float maxAngle) {
    m_canStartMarker = false;
    engine::Transform* a = activer.Get();
    if (a == nullptr) return;
    // Killed without completing, so an earlier turn can't call ChooseDirection for this run.
    turnTween_.Kill(false);
    turnTween_ = tw::LocalRotate(*a, engine::Vector3(0, 0, static_cast<float>(RandomDegree(maxAngle))), 0.5f)
                     .SetRelative()
                     .OnComplete([this] { ChooseDirection(); });
}

void OrvRingMarker::ChooseDirection() {
    engine::Transform* a = activer.Get();
    engine::Transform* m = marker.Get();
    if (a == nullptr || m == nullptr) return;
    m_destAngle = GameUtil::StandardRot(a->eulerAngles().z);
    const float r = GameUtil::StandardRot(m->eulerAngles().z) - m_destAngle;
    // Picks the shorter way round: marker 170 and pointer -170 give r = 340, so +1 crosses 180 in
    // 20 degrees instead of going back 340.
    nagtive = (r > -180.0f && r < 0.0f) || r > 180.0f ? 1 : -1;
    m_canStartMarker = true;
}

bool OrvRingMarker::InZone(float a, float destAngle, float width) {
    const float lo = Wrap(destAngle - width / 2);
    const float hi = Wrap(destAngle + width / 2);
    // For destAngle 175 and width 20, lo is 165 and hi is -175, so the zone is the two ends of the
    // range.
    if (lo <= hi) return a >= lo && a <= hi;
    return a >= lo || a <= hi;
}

void OrvRingMarker::Update() {
    if (!m_canStartMarker) return;
    engine::Transform* m = marker.Get();
    if (m == nullptr) return;
    m->SetEulerAngles({0, 0, m->eulerAngles().z + speed * static_cast<float>(nagtive)});
    if (m_handle3dUpdateAction)
        if (engine::Transform* h = handle3d.Get()) m_handle3dUpdateAction(h->position());
    const bool inside = InZone(GameUtil::StandardRot(m->eulerAngles().z), m_destAngle, m_markerAngle);
    if (engine::Transform* a = activer.Get())
        if (auto* image = a->object().GetComponentInChildren<engine::Image>())
            image->SetColor(inside ? engine::Color(1, 0, 0, 1) : engine::Color(0, 1, 0, 1));
}

void OrvRingMarker::OnDestroy() {
    ringTween_.Kill(false);
    turnTween_.Kill(false);
}
