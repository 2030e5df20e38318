/*
 * Builds a small tree of marker objects under its own object, one branch per outline of the 2-D
 * collider. CreatePaths first gathers the generator, collider and sprite into its fields, then
 * makes a holder per outline through CreateSpline and fills it with spheres. The collider is
 * required, while the generator and the renderer are optional.
 */
#include "framework/mechanics/paint/advance_paths_creator.h"

#include <string>

#include <fmt/format.h>

#include "engine/core/console.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/primitives.h"
#include "engine/render/renderer.h"

void AdvancePathsCreator::CreatePaths() {
    generator = object().GetComponent<engine::PolygonColliderGenerator>();
    // The threshold is set before the outlines are read below, so that the loop sees the
    // regenerated corners.
    if (engine::PolygonColliderGenerator* g = generator.Get())
        g->SetDistanceThreshold(0);
    else
        engine::Console().Warning(fmt::format(
            "AdvancePathsCreator.CreatePaths on {}: no polygon-collider generator, the collider's outlines are used",
            object().name()));
    engine::PolygonCollider2D* collider = object().GetComponent<engine::PolygonCollider2D>();
    polygonCollider2D = collider;
    if (const auto* renderer = object().GetComponent<engine::SpriteRenderer>()) sprite = renderer->sprite;
    if (collider == nullptr) {
        engine::Console().Error(
            fmt::format("AdvancePathsCreator.CreatePaths on {}: no PolygonCollider2D, nothing is made", object().name()));
        return;
    }
    const engine::Vector3 origin = transform().position();
    for (int k = 0; k < collider->pathCount(); ++k) {
        engine::SceneObject& shape = CreateSpline(k);
        const std::vector<engine::Vector2> points = collider->GetPath(k);
        for (std::size_t a = 0; a < points.size(); ++a) {
            engine::SceneObject& marker = engine::CreatePrimitive(engine::PrimitiveType::Sphere);
            marker.transform().SetParent(&shape.transform());
            marker.SetName(std::to_string(a));
            // For an object at (10, 2, 3), outline point (1.5, -0.5) gives a marker at (11.5, 1.5,
            // 3).
            marker.transform().SetPosition({points[a].x + origin.x, points[a].y + origin.y, origin.z});
            marker.transform().SetLocalScale({0.02f, 0.02f, 0.02f});
        }
    }
}

// The identity local pose makes the holder's frame coincide with this object's, so the object's
// scale also reaches the markers' size.
engine::SceneObject& AdvancePathsCreator::CreateSpline(int index) {
    engine::SceneObject& shape = engine::World::Current().CreateObject("shape" + std::to_string(index), object());
    shape.transform().SetLocalPosition(engine::Vector3::zero);
    shape.transform().SetLocalRotation(engine::Quaternion::identity);
    shape.transform().SetLocalScale(engine::Vector3::one);
    return shape;
}
