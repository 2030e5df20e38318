#pragma once
// engine::Collider and its shapes (BoxCollider, SphereCollider, CapsuleCollider, MeshCollider), and
// TriggerListener.
//
//   auto& box = shelf.AddComponent<engine::BoxCollider>();
//   box.size = {2, 0.01f, 1};
//   engine::Bounds b = box.bounds();                      // world, axis-aligned
//   engine::Vector3 nearest = box.ClosestPoint(hand);     // a point inside is returned as it is
//
//   auto& sheet = poster.AddComponent<engine::MeshCollider>();   // takes the MeshFilter's mesh
//   if (auto hit = engine::Physics::Raycast(ray)) uv = hit->textureCoord;
//
//   class Area : public engine::Component, public engine::TriggerListener {
//       void OnTriggerEnter(engine::Collider& other) override { ... }
//   };
//
// Contracts:
// - A collider takes its object's world transform, rotation and scale included: a box is an oriented box
//   (size scaled per axis), a sphere's radius is scaled by the largest axis scale, a capsule's height by
//   its direction axis's scale and its radius by the largest of the other two. `center` is in local space.
// - Colliders may be added at run time; they count from the moment they wake. Disabled colliders and
//   colliders on inactive objects take part in nothing (raycasts, triggers).
// - ClosestPoint gives the nearest point of the solid shape (a point inside is returned unchanged).
// - Raycast(ray, maxDistance) hits the surface where the ray enters it within maxDistance; a ray that
//   starts inside (or on) the shape does not hit it.
// - MeshCollider: the triangles of sharedMesh (all sub-meshes), in its object's world transform; when
//   sharedMesh is unset at wake it takes the sharedMesh of the object's MeshFilter. A ray hits a triangle
//   only from its front, the side of Cross(b - a, c - a) (the mesh's own normal rule), and not when the ray
//   starts on it; the hit is the nearest triangle within maxDistance, ties to the first in index order.
//   The hit's normal is that front side, and its textureCoord the barycentric blend of the triangle's uv0
//   (zero when the mesh has no uv0 of the vertex count). A mesh collider is not solid: ClosestPoint and
//   trigger overlaps use the box of the mesh's local vertex bounds in world space; bounds() fits the
//   world-space vertices exactly. No mesh, or no triangles: it is hit by nothing, its bounds a zero box at
//   its position. `center` does not apply to it. Changes to the mesh count at the next query.
// - Every other collider kind gives textureCoord zero.
// - TriggerListener: any component of a collider's object that implements it hears the trigger events of
//   that object's colliders (see physics.h), with the other collider.
#include <optional>

#include "engine/math/bounds.h"
#include "engine/core/component.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/ray.h"
#include "engine/core/ref.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

class TypeRegistry;
class Collider;
class Mesh;

class TriggerListener {
  public:
    virtual ~TriggerListener() = default;
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnTriggerStay(Collider& other) { (void)other; }
    virtual void OnTriggerExit(Collider& other) { (void)other; }
};

namespace detail {

// A collider in world space: an oriented box, or a swept sphere (a segment a-b with a radius; a sphere
// has a == b).
struct ColliderShape {
    bool box = false;
    Vector3 center;
    Vector3 axes[3];  // box: unit axes
    Vector3 half;     // box: half extents along axes
    Vector3 a, b;     // swept sphere: segment ends
    float radius = 0.0f;
};

bool ShapesOverlap(const ColliderShape& first, const ColliderShape& second);
// Distance along the ray to where it enters the shape, with the outward normal there.
std::optional<float> RayEnters(const ColliderShape& shape, const Ray& ray, Vector3& normal);

}  // namespace detail

struct RaycastHit;

class Collider : public Component {
  public:
    bool isTrigger = false;
    Vector3 center;

    void Awake() override;
    void OnEnable() override;

    virtual Bounds bounds() const;
    Vector3 ClosestPoint(const Vector3& point) const;
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance) const;

    detail::ColliderShape WorldShape() const;
    // Counts the enablings: a trigger pair broken by a disable or deactivation is a new pair afterwards.
    int enableEpoch() const { return enableEpoch_; }

  protected:
    virtual detail::ColliderShape BuildShape(const Matrix4x4& localToWorld) const = 0;
    // Distance along the ray to where it meets the collider, with the normal and texture coordinate there.
    virtual std::optional<float> RayEnters(const Ray& ray, Vector3& normal, Vector2& textureCoord) const;

  private:
    int enableEpoch_ = 0;
};

class BoxCollider : public Collider {
  public:
    Vector3 size{1.0f, 1.0f, 1.0f};

  protected:
    detail::ColliderShape BuildShape(const Matrix4x4& localToWorld) const override;
};

class SphereCollider : public Collider {
  public:
    float radius = 0.5f;

  protected:
    detail::ColliderShape BuildShape(const Matrix4x4& localToWorld) const override;
};

class CapsuleCollider : public Collider {
  public:
    enum class Direction { X = 0, Y = 1, Z = 2 };
    float radius = 0.5f;
    float height = 2.0f;
    Direction direction = Direction::Y;

  protected:
    detail::ColliderShape BuildShape(const Matrix4x4& localToWorld) const override;
};

class MeshCollider : public Collider {
  public:
    Ref<Mesh> sharedMesh;

    void Awake() override;
    Bounds bounds() const override;

  protected:
    detail::ColliderShape BuildShape(const Matrix4x4& localToWorld) const override;
    std::optional<float> RayEnters(const Ray& ray, Vector3& normal, Vector2& textureCoord) const override;
};

}  // namespace engine
