#pragma once
// SafeAreaCamera: registers the camera of its object with SafeAreaMgr before its first frame, when both
// exist, and unregisters it when destroyed.
#include "engine/camera.h"
#include "engine/component.h"
#include "engine/ref.h"

class SafeAreaCamera : public engine::Component {
  public:
    void Start() override;
    void OnDestroy() override;

  private:
    engine::Ref<engine::Camera> m_camera;
};
