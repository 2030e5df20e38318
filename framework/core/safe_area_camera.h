#pragma once
// SafeAreaCamera: registers the camera of its object with SafeAreaMgr before its first frame, when both
// exist, and unregisters it when destroyed.
#include "engine/render/camera.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

class SafeAreaCamera : public engine::Component {
  public:
    void Start() override;
    void OnDestroy() override;

  private:
    engine::Ref<engine::Camera> m_camera;
};
