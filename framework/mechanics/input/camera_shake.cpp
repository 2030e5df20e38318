/*
 * Shakes a camera by moving its viewport's lower left corner at random until a countdown runs out.
 * Shake arms the countdown and Update spends it, writing m_curRect to the camera.
 */
#include "framework/mechanics/input/camera_shake.h"

#include "engine/core/time.h"
#include "engine/core/world.h"

void CameraShake::Start() {
    m_curRect = engine::Rect(0.0f, 0.0f, 1.0f, 1.0f);
    m_shakeTime = m_duration;
}

void CameraShake::Shake(engine::Camera* cam, float level, float duration) {
    m_cam = engine::Ref<engine::Camera>(cam);
    m_shakeLevel = level;
    m_duration = duration;
    m_shakeTime = duration;
    m_frameTime = 0.0f;
    isShake = true;
}

void CameraShake::Update() {
    if (!isShake || !(m_shakeTime > 0.0f)) return;
    const float dt = engine::Time().deltaTime();
    m_shakeTime -= dt;
    if (m_shakeTime <= 0.0f) {
        m_curRect.SetXMin(0.0f);
        m_curRect.SetYMin(0.0f);
        if (engine::Camera* camera = m_cam.Get()) camera->rect = m_curRect;
        isShake = false;
        // The countdown is refilled here, so isShake alone keeps Update idle afterwards.
        m_shakeTime = m_duration;
        m_frameTime = 0.0f;
        return;
    }
    m_frameTime += dt;
    if (m_frameTime > 1.0f / 60.0f) {
        m_frameTime = 0.0f;
        // Both edges share one offset: level 3 with a draw of 0.5 gives (1.5 - 1) x 0.005 =
        // 0.0025.
        const float a = (m_shakeLevel * engine::World::Current().random().Value() - 1.0f) * SHAKE_DELTA;
        m_curRect.SetXMin(a);
        m_curRect.SetYMin(a);
        if (engine::Camera* camera = m_cam.Get()) camera->rect = m_curRect;
    }
}
