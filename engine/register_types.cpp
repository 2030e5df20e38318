#include "engine/register_types.h"

#include "engine/component.h"
#include "engine/scene_object.h"
#include "engine/transform.h"
#include "engine/ui_frame.h"

namespace engine {

void RegisterTypes(TypeRegistry& types) {
    types.Class<SceneObject>("engine.SceneObject");
    types.Class<Transform>("engine.Transform");
    types.Component<engine::Component>("engine.Component");
    RegisterUiTypes(types);
}

}  // namespace engine
