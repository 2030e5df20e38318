#pragma once
// The camera on a camera component's own object, or none with a console error naming the component type
// and the object (the camera utilities share it).
#include "engine/core/component.h"
#include "engine/render/camera.h"

namespace Lum::mechanics {

engine::Camera* OwnCamera(const engine::Component& component, const char* type);

}  // namespace Lum::mechanics
