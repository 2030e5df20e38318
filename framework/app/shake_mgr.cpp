#include "framework/app/shake_mgr.h"

#include <cmath>
#include <cstdint>

#include "engine/core/time.h"

void ShakeMgr::Init() {
    m_vibrate = std::make_unique<Vibrate>();
}

void ShakeMgr::Update() {
    m_curTime += engine::Time().deltaTime();
    canShake = gap <= m_curTime;
}

void ShakeMgr::SetShake(float time, int /*repeat*/) {
    if (!canShake || !isShake) return;
    m_curTime = 0;
    canShake = false;
    // In float, as the device layer always computed it: 0.02 gives 200 ms (a double product gives 199).
    const float product = time * 10000.0f;
    // NaN, infinities, negatives and values past the int64 range would make the conversion undefined or
    // ask the vibrator for a negative duration.
    constexpr float kInt64Limit = 9223372036854775808.0f;  // 2^63, exact in float
    if (!std::isfinite(product) || product < 0.0f || product >= kInt64Limit) return;
    if (m_vibrate && m_vibrate->HasVibrator()) m_vibrate->DoVibrate(static_cast<std::int64_t>(product));
}

void ShakeMgr::Taptic(Lum::Feedback eType) {
    using Lum::Feedback;
    using Lum::TapticMgr;
    switch (eType) {
        case Feedback::NotificationSuccess:
            TapticMgr::Notification(Lum::NotificationFeedback::Success);
            break;
        case Feedback::NotificationWarning:
            TapticMgr::Notification(Lum::NotificationFeedback::Warning);
            break;
        case Feedback::NorificationError:
            TapticMgr::Notification(Lum::NotificationFeedback::Error);
            break;
        case Feedback::ImpactLight:
            TapticMgr::Impact(Lum::ImpactFeedback::Light);
            break;
        case Feedback::ImpactMedium:
            TapticMgr::Impact(Lum::ImpactFeedback::Medium);
            break;
        case Feedback::ImpactHeavy:
            TapticMgr::Impact(Lum::ImpactFeedback::Heavy);
            break;
        case Feedback::Selection:
            TapticMgr::Selection();
            break;
    }
}
