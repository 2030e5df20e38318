#include "engine/register_types.h"

#include "engine/component.h"
#include "engine/nav_agent.h"
#include "engine/physics.h"
#include "engine/scene_object.h"
#include "engine/transform.h"

namespace engine {

void RegisterTypes(TypeRegistry& types) {
    types.Class<SceneObject>("engine.SceneObject");
    types.Class<Transform>("engine.Transform");
    types.Component<engine::Component>("engine.Component");
    RegisterPhysicsTypes(types);
    RegisterNavAgentTypes(types);
}

}  // namespace engine
