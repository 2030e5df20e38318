#include "engine/register_types.h"

namespace engine {

void RegisterTypes(TypeRegistry& types) {
    (void)types;  // the scene types join here
}

}  // namespace engine
