#pragma once
// ProjectileHelper: previews a ballistic arc from its own position to `target` on the LineRenderer of its
// object each frame, aims `fireSpawner` along it, and fires copies of `projectilePrefab` at the matching
// speed. Angle mode (useAngle) fixes the launch angle and derives the speed; speed mode fixes the speed and
// takes the lower of the two angles. The math operations are static and work in radians.
//
// Contracts:
// - g is the magnitude of engine::Physics::gravity(). currentAngle is in degrees after an angle-mode frame
//   and in radians after a speed-mode one.
// - No solution (angle mode: a speed that is not finite and positive; both modes: a planar distance below
//   1e-5 or no gravity; speed mode: too slow to reach): the arc is coloured errorColor and currentSpeed and
//   currentAngle keep their last values. Arc points that are not all finite never reach the line, which
//   keeps its previous points. iterations below 1 count as 1.
// - Fire launches only after `cooldown` seconds of game time since the last shot (lastShotTime starts at
//   0), with the spawner's up axis x currentSpeed. Without a line renderer no arc is drawn; without
//   fireSpawner nothing is aimed or fired.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/render/render_records.h"
#include "engine/render/renderer.h"

class ProjectileHelper : public engine::Component {
  public:
    int iterations = 20;
    engine::Ref<engine::Material> arcMeterial;
    engine::Color initialColor;
    engine::Color errorColor;
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::Transform> fireSpawner;
    float cooldown = 1.0f;
    engine::Ref<engine::SceneObject> projectilePrefab;
    float angle = 45.0f;
    float speed = 10.0f;
    bool useAngle = true;

    float lastShotTime = 0.0f;
    engine::Ref<engine::LineRenderer> lineRenderer;
    engine::Ref<engine::SceneObject> m_prefabObj;
    float currentSpeed = 0.0f;
    float currentAngle = 0.0f;

    void Awake() override;
    void Update() override;

    void DrawProjectileArcByAngle(const engine::Vector3& start, const engine::Vector3& end, float angleDegrees);
    void DrawProjectileArcBySpeed(const engine::Vector3& start, const engine::Vector3& end, float launchSpeed,
                                  bool useLowAngle);
    void Fire();
    engine::Ref<engine::SceneObject> GetCurPrefabObj() const { return m_prefabObj; }

    static float LaunchSpeed(float distance, float yOffset, float gravity, float angle);
    static bool LaunchAngle(float speed, float distance, float yOffset, float gravity, float& angle0, float& angle1);
    static std::vector<engine::Vector2> ProjectileArcPoints(int iterations, float speed, float distance,
                                                            float gravity, float angle);
    static engine::Vector3 ProjectVectorOnPlane(const engine::Vector3& planeNormal, const engine::Vector3& vector);
    void UpdateArc(float launchSpeed, float distance, float gravity, float launchAngle,
                   const engine::Vector3& direction, bool valid);
    void SetTurret(const engine::Vector3& planarDirection, float turretAngle);
};
