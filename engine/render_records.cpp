/*
 * Builds the shared default material on the first call to Default().
 */
#include "engine/render_records.h"

#include "engine/immortal.h"

namespace engine {

Material& Material::Default() {
    static Immortal<Material> material("Default UI Material");
    return material.get();
}

}  // namespace engine
