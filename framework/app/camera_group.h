#pragma once
// CameraGroup: the scene's set of cameras; gameCamera renders the game world. A scene singleton: present in
// a scene, never made on demand. The loading manager switches gameCamera off before a single-scene load.
//
//   if (CameraGroup* group = CameraGroup::Instance(); group && group->gameCamera) group->gameCamera->...;
#include "engine/core/ref.h"
#include "engine/render/camera.h"
#include "framework/core/singleton_mono_behavior.h"

class CameraGroup : public SingletonMonoBehavior<CameraGroup> {
  public:
    engine::Ref<engine::Camera> gameCamera;
};
