#pragma once
// AdvancePathsCreator: turns the outlines of the object's 2-D polygon collider into marker objects: per
// outline k a child "shape{k}", under it one small sphere per outline point, named by the point's index,
// so that the outlines can be inspected or used as control points.
//
//   creator.CreatePaths();   // after the sprite, the generator and the collider are on the object
//
// Contracts:
// - CreatePaths sets the object's polygon-collider generator to threshold 0 (which regenerates every
//   corner) and records the sprite renderer's sprite. Without a generator the collider's current outlines
//   are used, with a console warning; without a collider there is a console error and nothing is made.
// - A marker stands at (q.x + x, q.y + y, z) for outline point q and this object's world position
//   (x, y, z), ignoring its rotation and scale, with local scale 0.02. A second run adds a second set.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/physics/polygon_collider_generator.h"
#include "engine/render/render_records.h"

class AdvancePathsCreator : public engine::Component {
  public:
    // The kind of spline the outlines are meant for; the creation does not depend on it.
    enum class ESplineType { Default = 0 };

    ESplineType splineType = ESplineType::Default;
    engine::Ref<engine::Sprite> sprite;
    engine::Ref<engine::PolygonCollider2D> polygonCollider2D;
    engine::Ref<engine::PolygonColliderGenerator> generator;

    void CreatePaths();
    engine::SceneObject& CreateSpline(int index);
};
