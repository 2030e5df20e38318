/*
 * Plans a flight for each listed object in this component's local frame and hands it to an
 * ExplodeWrapper on that object, which then runs by itself. The input is checked in full before
 * the first random draw, so a rejected call changes neither the objects nor the random sequence.
 */
#include "game/idle/explode_objects.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/console.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/math/quaternion.h"
#include "engine/math/scalar_math.h"

using engine::Quaternion;
using engine::Vector3;

namespace {

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

float Draw(engine::Random& random, const engine::Vector2& range) {
    // Sorting the two ends lets a range be entered either way round.
    return random.Range(std::min(range.x, range.y), std::max(range.x, range.y));
}

}  // namespace

void ExplodeObjects::Explode(const std::vector<engine::Ref<engine::SceneObject>>& items,
                             ExplodeWrapper::Action onStart, ExplodeWrapper::Progress onUpdate,
                             ExplodeWrapper::Action onComplate) {
    // A radius of 0 would turn the distance bounds and the spin into NaN or infinity.
    if (!(explodeRadius > 0) || !std::isfinite(explodeRadius)) {
        engine::Console().Error(
            fmt::format("ExplodeObjects.Explode on {}: explodeRadius {} must be above 0", name(), explodeRadius));
        return;
    }
    for (const auto& item : items)
        if (const engine::SceneObject* obj = item.Get(); obj != nullptr && !Finite(obj->transform().position())) {
            engine::Console().Error(
                fmt::format("ExplodeObjects.Explode on {}: {} stands at a non-finite position", name(), obj->name()));
            return;
        }
    engine::Random& random = engine::World::Current().random();
    const engine::Transform& frame = transform();
    const float radius = explodeRadius;
    for (std::size_t i = 0; i < items.size(); ++i) {
        engine::SceneObject* obj = items[i].Get();
        if (obj == nullptr) continue;
        ExplodeWrapper* wrapper = obj->GetComponent<ExplodeWrapper>();
        // A wrapper from an earlier burst is reused, so its old flight is replaced instead of
        // competing with the new one.
        if (wrapper == nullptr) wrapper = &obj->AddComponent<ExplodeWrapper>();
        wrapper->BeginPos = obj->transform().position();
        const Vector3 local = frame.InverseTransformPoint(wrapper->BeginPos);
        const float d = local.magnitude();

        // Elevation is measured from local up: 0 is straight up, 90 is level. A level object with
        // an offset of -10 gets 80, which the default limits cut to 75.
        const float elevation = engine::math::Clamp(Vector3::Angle(local, Vector3::up) + Draw(random, offsetAngleRange),
                                                    explodeMinAngle, explodeMaxAngle);
        float azimuth = Vector3::Angle(Vector3(local.x, 0, local.z), Vector3::forward);
        // Angle gives only 0 to 180, so the sign of x decides the side: local (-1, 0, 0) measures
        // 90 and becomes 270.
        if (local.x < 0) azimuth = 360 - azimuth;
        azimuth += Draw(random, rotAngleRange);

        Vector3 v = Quaternion::AngleAxis(azimuth, Vector3::up) *
                    (Quaternion::AngleAxis(elevation, Vector3::right) * Vector3::up);
        // Adding the object's own height sends higher pieces off more steeply. The vector then no
        // longer has length 1, hence the normalising below.
        v.y += local.y;
        const Vector3 direction = v.normalized();

        // Bounds are in radii, and the lower one lies at least 0.1 radius beyond the present
        // distance. With radius 2 and d 1 the default range gives 0.6 to 1.25, so 1.2 to 2.5
        // units; with d 4 both bounds are 2.1.
        const float lo = std::max(d / radius + 0.1f, std::min(distOffsetRange.x, distOffsetRange.y));
        const float hi = std::max(lo, std::max(distOffsetRange.x, distOffsetRange.y));
        const float distance = random.Range(lo, hi) * radius;
        wrapper->TargetPos = frame.TransformPoint(direction * distance);
        wrapper->RotateAxis = Vector3::Cross(frame.up(), direction).normalized();

        const float k = 1 - d / radius;
        // Falls from 1 at the centre to 0.1 at the radius and stays there beyond it. Speed and
        // deceleration share the factor, so the default spin runs out after 600 / 250 = 2.4 s at
        // any distance.
        const float f = k < 0 ? 0.1f : std::min(k, 1.0f) * 0.9f + 0.1f;
        wrapper->RotateSpeed = flyRotSpeed * f;
        wrapper->RotateAcce = flyRotAcce * f;
        wrapper->Delay = flyInterval * static_cast<float>(i);
        wrapper->Duration = flyDuration;
        wrapper->Ease = flyEase;
        wrapper->Explode(onStart, onUpdate, onComplate);
    }
}
