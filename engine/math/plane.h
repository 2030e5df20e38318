#pragma once
// Plane of points p with Dot(normal, p) + distance == 0; the normal is normalised.
// `Raycast(ray, enter)`: a ray parallel to the plane gives false and enter 0; otherwise enter is the
// signed distance along the ray to the plane, and the result is true only when it is positive
// (a plane behind the ray gives false with a negative enter).
//
//   engine::Plane ground(engine::Vector3::up, engine::Vector3::zero);
//   float enter = 0.0f;
//   if (ground.Raycast(ray, enter)) hit = ray.GetPoint(enter);
#include "engine/math/ray.h"
#include "engine/math/scalar_math.h"
#include "engine/math/vector3.h"

namespace engine {

class Plane {
  public:
    constexpr Plane() = default;
    Plane(const Vector3& normal, const Vector3& point)
        : normal_(normal.normalized()), distance_(-Vector3::Dot(normal_, point)) {}
    Plane(const Vector3& normal, float distance) : normal_(normal.normalized()), distance_(distance) {}
    // Through three points, normal by the left-hand rule: Cross(b - a, c - a).
    Plane(const Vector3& a, const Vector3& b, const Vector3& c) : Plane(Vector3::Cross(b - a, c - a), a) {}

    constexpr const Vector3& normal() const { return normal_; }
    constexpr float distance() const { return distance_; }
    constexpr Plane flipped() const { return Plane(-normal_, -distance_, 0); }

    constexpr float GetDistanceToPoint(const Vector3& p) const {
        return Vector3::Dot(normal_, p) + distance_;
    }
    constexpr bool GetSide(const Vector3& p) const { return GetDistanceToPoint(p) > 0.0f; }
    constexpr bool SameSide(const Vector3& a, const Vector3& b) const {
        const float da = GetDistanceToPoint(a), db = GetDistanceToPoint(b);
        return (da > 0.0f && db > 0.0f) || (da <= 0.0f && db <= 0.0f);
    }
    constexpr Vector3 ClosestPointOnPlane(const Vector3& p) const {
        return p - normal_ * GetDistanceToPoint(p);
    }

    bool Raycast(const Ray& ray, float& enter) const {
        const float along = Vector3::Dot(ray.direction(), normal_);
        const float toPlane = -Vector3::Dot(ray.origin(), normal_) - distance_;
        if (math::Approximately(along, 0.0f)) {
            enter = 0.0f;
            return false;
        }
        enter = toPlane / along;
        return enter > 0.0f;
    }

  private:
    // Already normalised: no second normalisation.
    constexpr Plane(const Vector3& normal, float distance, int) : normal_(normal), distance_(distance) {}

    Vector3 normal_ = Vector3::up;
    float distance_ = 0.0f;
};

}  // namespace engine
