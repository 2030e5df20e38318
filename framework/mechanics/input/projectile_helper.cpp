/*
 * Solves drag-free flight in the vertical plane through start and end. Update picks the mode,
 * AimBetween reduces the two points to heading, range, height and gravity, and the mode's method
 * finds the missing launch value. UpdateArc then samples the curve and turns this object, while
 * SetTurret tilts the spawner. Fire uses what those calls left behind, the spawner's up axis and
 * currentSpeed, so an arc has to be worked out before a shot means anything.
 */
#include "framework/mechanics/input/projectile_helper.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/console.h"
#include "engine/core/time.h"
#include "engine/math/quaternion.h"
#include "engine/math/scalar_math.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/instantiate.h"

namespace {

// Below this range there is no usable heading, and LaunchAngle would divide by almost zero.
constexpr float kMinDistance = 1e-5f;

struct Aim {
    engine::Vector3 planar;
    float distance;
    float height;  // of the end above the start
    float gravity;
};

Aim AimBetween(const engine::Vector3& start, const engine::Vector3& end) {
    const engine::Vector3 d = end - start;
    const engine::Vector3 planar = ProjectileHelper::ProjectVectorOnPlane(engine::Vector3::up, d);
    return {planar, planar.magnitude(), end.y - start.y, engine::Physics::gravity().magnitude()};
}

}  // namespace

void ProjectileHelper::Awake() {
    engine::LineRenderer* line = GetComponent<engine::LineRenderer>();
    if (line == nullptr) {
        engine::Console().Error(fmt::format("ProjectileHelper: no LineRenderer on \"{}\"; no arc is drawn", name()));
        return;
    }
    lineRenderer = engine::Ref<engine::LineRenderer>(*line);
    // UpdateArc writes the points in local space and aims the arc by rotating this object, so
    // world-space points would ignore the heading.
    line->useWorldSpace = false;
    line->textureMode = engine::LineTextureMode::Tile;
    line->SetSharedMaterial(arcMeterial);
    if (engine::Material* material = line->material()) material->SetColor(initialColor);
}

void ProjectileHelper::Update() {
    const engine::Transform* aimed = target.Get();
    if (aimed == nullptr) return;
    if (useAngle)
        DrawProjectileArcByAngle(transform().position(), aimed->position(), angle);
    else
        DrawProjectileArcBySpeed(transform().position(), aimed->position(), speed, true);
}

void ProjectileHelper::DrawProjectileArcByAngle(const engine::Vector3& start, const engine::Vector3& end,
                                                float angleDegrees) {
    const Aim aim = AimBetween(start, end);
    const float radians = angleDegrees * engine::math::kDeg2Rad;
    // LaunchSpeed wants the drop from start to end, LaunchAngle the rise, hence the minus sign
    // here and none in the speed mode.
    const float launch = LaunchSpeed(aim.distance, -aim.height, aim.gravity, radians);
    // A target above the launch line makes the root negative and the speed NaN: at 45 degrees and
    // range 10, a height of 12 has no solution.
    const bool valid = std::isfinite(launch) && launch > 0.0f && aim.distance >= kMinDistance && aim.gravity != 0.0f;
    if (valid) {
        currentAngle = angleDegrees;
        currentSpeed = launch;
    }
    UpdateArc(currentSpeed, aim.distance, aim.gravity, radians, aim.planar, valid);
    SetTurret(aim.planar, angleDegrees);
}

void ProjectileHelper::DrawProjectileArcBySpeed(const engine::Vector3& start, const engine::Vector3& end,
                                                float launchSpeed, bool useLowAngle) {
    const Aim aim = AimBetween(start, end);
    const bool reachable = aim.distance >= kMinDistance && aim.gravity != 0.0f;
    if (reachable) currentSpeed = launchSpeed;
    float high = 0.0f, low = 0.0f;
    // The short circuit matters: LaunchAngle divides by gravity times distance, so it runs only
    // once both are known to be usable.
    const bool valid = reachable && LaunchAngle(launchSpeed, aim.distance, aim.height, aim.gravity, high, low);
    if (valid) currentAngle = useLowAngle ? low : high;
    UpdateArc(currentSpeed, aim.distance, aim.gravity, currentAngle, aim.planar, valid);
    SetTurret(aim.planar, currentAngle * engine::math::kRad2Deg);
}

float ProjectileHelper::LaunchSpeed(float distance, float yOffset, float gravity, float angle) {
    // This is the trajectory equation solved for speed, with the angle in radians and yOffset as
    // the drop. With gravity 10, distance 10, no drop and 45 degrees, it gives 10.
    return std::sqrt(gravity) * distance * std::sqrt(1.0f / std::cos(angle)) /
           std::sqrt(2.0f * distance * std::sin(angle) + 2.0f * yOffset * std::cos(angle));
}

bool ProjectileHelper::LaunchAngle(float speed, float distance, float yOffset, float gravity, float& angle0,
                                   float& angle1) {
    angle0 = 0.0f;
    angle1 = 0.0f;
    const float s2 = speed * speed;
    const float s4 = s2 * s2;
    // The trajectory equation is quadratic in the tangent of the angle, and a real root needs
    // speed^4 to be at least this value. Speed 10, distance 5, gravity 10 and level ground give
    // 2500 against 10000, so the root is about 86.6 and the angles are about 75 and 15 degrees.
    const float needed = gravity * (gravity * distance * distance + 2.0f * yOffset * s2);
    if (s4 < needed) return false;
    const float root = std::sqrt(s4 - needed);
    angle0 = std::atan((s2 + root) / (gravity * distance));
    angle1 = std::atan((s2 - root) / (gravity * distance));
    return true;
}

std::vector<engine::Vector2> ProjectileHelper::ProjectileArcPoints(int iterations, float speed, float distance,
                                                                   float gravity, float angle) {
    const int n = std::max(1, iterations);
    std::vector<engine::Vector2> points;
    points.reserve(static_cast<std::size_t>(n) + 1);
    // The inclusive bound gives n segments and n + 1 points, so the last sample lies exactly over
    // the end's range.
    for (int i = 0; i <= n; ++i) {
        const float x = distance / static_cast<float>(n) * static_cast<float>(i);
        const float t = x / (std::cos(angle) * speed);
        points.emplace_back(x, std::sin(angle) * speed * t - 0.5f * gravity * t * t);
    }
    return points;
}

engine::Vector3 ProjectileHelper::ProjectVectorOnPlane(const engine::Vector3& planeNormal,
                                                       const engine::Vector3& vector) {
    // Holds only for a unit normal; a longer one would remove too much of the vector.
    return vector - planeNormal * engine::Vector3::Dot(planeNormal, vector);
}

void ProjectileHelper::UpdateArc(float launchSpeed, float distance, float gravity, float launchAngle,
                                 const engine::Vector3& direction, bool valid) {
    engine::LineRenderer* line = lineRenderer.Get();
    if (line != nullptr) {
        const std::vector<engine::Vector2> arc = ProjectileArcPoints(iterations, launchSpeed, distance, gravity, launchAngle);
        std::vector<engine::Vector3> points;
        points.reserve(arc.size());
        bool finite = true;
        for (const engine::Vector2& p : arc) {
            // A currentSpeed still at its initial 0 makes the first sample's time 0 / 0, and such
            // an arc must not reach the line.
            finite = finite && std::isfinite(p.x) && std::isfinite(p.y);
            // Height goes on local y and range on local z, the axis that LookRotation below points
            // along the heading.
            points.emplace_back(0.0f, p.y, p.x);
        }
        if (finite) line->SetPositions(std::move(points));
    }
    transform().SetRotation(engine::Quaternion::LookRotation(direction));
    if (line != nullptr)
        if (engine::Material* material = line->material()) material->SetColor(valid ? initialColor : errorColor);
}

void ProjectileHelper::SetTurret(const engine::Vector3& planarDirection, float turretAngle) {
    engine::Transform* spawner = fireSpawner.Get();
    if (spawner == nullptr) return;
    // Tilts by the complement of the launch angle because the shot leaves along the up axis, not
    // forward: at 90 degrees up stays vertical, at 30 it leans 60 towards the target.
    spawner->SetRotation(engine::Quaternion::LookRotation(planarDirection) *
                         engine::Quaternion::AngleAxis(90.0f - turretAngle, engine::Vector3::right));
}

void ProjectileHelper::Fire() {
    engine::Transform* spawner = fireSpawner.Get();
    if (spawner == nullptr || !projectilePrefab) return;
    const float now = engine::Time().time();
    if (!(now > lastShotTime + cooldown)) return;
    engine::Ref<engine::SceneObject> shot =
        engine::Instantiate(projectilePrefab, spawner->position(), engine::Quaternion::identity);
    // Returning before lastShotTime is set means a failed copy costs no cooldown. A copy without a
    // Rigidbody still counts as a shot but gets no velocity.
    if (!shot) return;
    if (auto* body = shot->GetComponent<engine::Rigidbody>()) body->velocity = spawner->up() * currentSpeed;
    m_prefabObj = shot;
    lastShotTime = now;
}
