/*
 * Looks up the camera beside a component and logs when there is none; callers still get null then
 * and must check for it.
 */
#include "framework/mechanics/input/own_camera.h"

#include <fmt/format.h>

#include "engine/core/console.h"
#include "engine/core/scene_object.h"

namespace Lum::mechanics {

engine::Camera* OwnCamera(const engine::Component& component, const char* type) {
    engine::Camera* camera = component.GetComponent<engine::Camera>();
    if (camera == nullptr) engine::Console().Error(fmt::format("{}: no Camera on \"{}\"", type, component.name()));
    return camera;
}

}  // namespace Lum::mechanics
