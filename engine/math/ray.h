#pragma once
// Half-line from `origin` along a normalised `direction` (a zero direction stays zero).
//
//   engine::Ray ray(camera, target - camera);
//   engine::Vector3 p = ray.GetPoint(2.5f);   // 2.5 units from the origin
#include "engine/math/vector3.h"

namespace engine {

class Ray {
  public:
    constexpr Ray() = default;
    Ray(const Vector3& origin, const Vector3& direction)
        : origin_(origin), direction_(direction.normalized()) {}

    constexpr const Vector3& origin() const { return origin_; }
    constexpr const Vector3& direction() const { return direction_; }
    constexpr void SetOrigin(const Vector3& origin) { origin_ = origin; }
    void SetDirection(const Vector3& direction) { direction_ = direction.normalized(); }

    constexpr Vector3 GetPoint(float distance) const { return origin_ + direction_ * distance; }

  private:
    Vector3 origin_;
    Vector3 direction_ = Vector3::forward;
};

}  // namespace engine
