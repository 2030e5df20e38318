/*
 * Gives the corners of a source's box in world space and registers the fields kept by name;
 * vertices and triangles are not among them.
 */
#include "engine/navigation/nav_source.h"

#include "engine/core/transform.h"
#include "engine/core/type_registry.h"

namespace engine {

void NavSource::WorldCorners(Vector3 corners[8]) const {
    const Vector3 half = size * 0.5f;
    for (int i = 0; i < 8; ++i) {
        // Each bit of i picks a side: i = 5 (binary 101) gives +x, -y, +z.
        const Vector3 local(center.x + ((i & 1) ? half.x : -half.x), center.y + ((i & 2) ? half.y : -half.y),
                            center.z + ((i & 4) ? half.z : -half.z));
        corners[i] = transform().TransformPoint(local);
    }
}

void RegisterNavSourceTypes(TypeRegistry& types) {
    types.Component<NavSource>("engine.NavSource")
        .Field("mode", &NavSource::mode)
        .Field("shape", &NavSource::shape)
        .Field("center", &NavSource::center)
        .Field("size", &NavSource::size)
        .Field("area", &NavSource::area);
}

}  // namespace engine
