#pragma once
// CameraShake: jitters a camera's viewport for a while. Made on demand on the framework's persistent object
// and kept across scenes. Shake(cam, level, duration) (re)starts it; at most 60 times a second the left and
// bottom edges move to (level x Value() - 1) x SHAKE_DELTA (the right and top edges stay at 1), and when
// the time is up they return to 0. A camera destroyed meanwhile is skipped.
//
//   CameraShake::Instance()->Shake(camera, 3, 0.2f);
#include "engine/core/ref.h"
#include "engine/math/rect.h"
#include "engine/render/camera.h"
#include "framework/core/singleton_mono_behavior_auto_create_no_destroy.h"

class CameraShake : public SingletonMonoBehaviorAutoCreateNoDestroy<CameraShake> {
  public:
    static constexpr float SHAKE_DELTA = 0.005f;

    bool isShake = false;
    float m_shakeLevel = 3.0f;
    float m_duration = 0.2f;
    engine::Ref<engine::Camera> m_cam;
    float m_shakeTime = 0.0f;
    float m_frameTime = 0.0f;
    engine::Rect m_curRect{0.0f, 0.0f, 1.0f, 1.0f};

    void Start() override;
    void Update() override;
    void Shake(engine::Camera* cam, float level, float duration);
};
