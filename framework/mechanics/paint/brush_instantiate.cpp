/*
 * Turns the brush's movement into drops and each drop into clones. BrushBegin and BrushUpdate
 * choose the drop points, the position overload of DoInstantiate picks templates and schedules the
 * clones, and the template overload places and counts them. _position holds the last drop point,
 * from which the next distance is measured. _randoms and _weight have to change together, since
 * RandomPrefab walks the list with a number drawn from the sum. _curCount counts clones made, not
 * clones alive: here only Awake and SetCurCount can lower it.
 */
#include "framework/mechanics/paint/brush_instantiate.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>

#include "engine/animation/tween.h"
#include "engine/core/clock.h"
#include "engine/core/console.h"
#include "engine/core/world.h"
#include "engine/math/quaternion.h"
#include "engine/math/random.h"
#include "engine/scene/instantiate.h"

namespace {

// Ticks of 100 ns from 0001-01-01 to 1970-01-01.
constexpr std::int64_t kTicksToUnixEpoch = 621355968000000000LL;
// A connected stroke far longer than its step would drop without end: one update stops after this many.
constexpr int kMaxDropsPerUpdate = 1 << 16;

// The finite test comes first because std::max(NaN, 0) returns NaN. NaN and infinity become 0.
float NonNegative(float v) {
    return std::isfinite(v) ? std::max(v, 0.0f) : 0.0f;
}

// The result is used as a half-range either side of the brush's angle, so 180 already covers a
// full turn.
float Angle(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.0f, 180.0f) : 0.0f;
}

}  // namespace

void BrushInstantiate::Awake() {
    _curCount = 0;
    _radius = NonNegative(_radius);
    _space = NonNegative(_space);
    _interval = NonNegative(_interval);
    _eachCount = std::max(_eachCount, 0);
    _maxCount = std::max(_maxCount, 0);
    _xAngle = Angle(_xAngle);
    _yAngle = Angle(_yAngle);
    _zAngle = Angle(_zAngle);
    // AddPrefab writes to both lists, so without this clearing a template added before Awake would
    // be listed twice.
    _randoms.clear();
    _weight = 0;
    for (const BrushPrefab& p : _prefabs) {
        if (p.weight <= 0) continue;
        _randoms.push_back(p);
        AddWeight(p.weight);
    }
    engine::World& world = engine::World::Current();
    const engine::Clock& clock = world.clock();
    // The offset counts in minutes: 120 adds 7200000 ms.
    const std::int64_t localMs =
        clock.UtcNow().time_since_epoch().count() + static_cast<std::int64_t>(clock.LocalOffset()) * 60000;
    // One millisecond is 10000 ticks, and the low 32 bits repeat about every 429 seconds.
    const auto ticks = static_cast<std::uint64_t>(localMs * 10000 + kTicksToUnixEpoch);
    world.random().Seed(static_cast<std::uint32_t>(ticks & 0xffffffffu));
}

void BrushInstantiate::AddWeight(int weight) {
    _weight = static_cast<int>(std::min<std::int64_t>(static_cast<std::int64_t>(_weight) + weight, INT_MAX));
}

void BrushInstantiate::SetRadius(float value) {
    _radius = NonNegative(value);
}
void BrushInstantiate::SetSpace(float value) {
    _space = NonNegative(value);
}
void BrushInstantiate::SetInterval(float value) {
    _interval = NonNegative(value);
}
void BrushInstantiate::SetEachCount(int value) {
    _eachCount = std::max(value, 0);
}
void BrushInstantiate::SetMaxCount(int value) {
    _maxCount = std::max(value, 0);
}
void BrushInstantiate::SetCurCount(int value) {
    _curCount = std::max(value, 0);
}
void BrushInstantiate::SetAngleOffset(engine::Vector3 value) {
    _xAngle = Angle(value.x);
    _yAngle = Angle(value.y);
    _zAngle = Angle(value.z);
}

void BrushInstantiate::AddPrefab(engine::Ref<engine::SceneObject> prefab, int weight) {
    if (prefab.Get() == nullptr) return;
    _prefabs.push_back({prefab, weight});
    if (weight > 0) {
        _randoms.push_back({prefab, weight});
        AddWeight(weight);
    }
}

void BrushInstantiate::RemoveAllPrefabs() {
    _prefabs.clear();
    _randoms.clear();
    _weight = 0;
}

void BrushInstantiate::BrushBegin() {
    isBrushing_ = true;
    _position = transform().position();
    DoInstantiate(_position);
}

void BrushInstantiate::BrushUpdate() {
    if (!isBrushing_) return;
    const engine::Vector3 here = transform().position();
    const engine::Vector3 d = here - _position;
    float b = d.magnitude();
    if (_connect && _space > 0) {
        const engine::Vector3 u = d.normalized();
        // With _space 1 and a move of 3.5, drops fall at 1, 2 and 3; _position stays at 3, so the
        // remaining 0.5 counts towards the next update.
        for (int n = 0; n < kMaxDropsPerUpdate && b >= _space; ++n) {
            _position += u * _space;
            DoInstantiate(_position);
            // At b = 1e8 and a step of 1, float rounding gives 1e8 again, and the loop would run
            // on without progress.
            const float left = b - _space;
            if (left == b) break;  // the step no longer shortens what is left
            b = left;
        }
    } else if (_connect || b >= _space) {
        // A connected brush without a step drops where it is, once per update.
        _position = here;
        DoInstantiate(here);
    }
}

void BrushInstantiate::BrushEnd() {
    isBrushing_ = false;
}

void BrushInstantiate::DoInstantiate(engine::Vector3 position) {
    if (_eachCount >= 1 && !_randoms.empty()) {
        for (int i = 0; i < _eachCount; ++i) {
            // Delayed clones aren't counted yet, so this test may pass for more clones than there
            // is room for; the overload below tests again when each is due.
            if (_curCount >= _maxCount) break;
            const BrushPrefab* pick = RandomPrefab();
            if (pick == nullptr || pick->prefab.Get() == nullptr) continue;
            // Copied because pick points into _randoms, which may change before a delayed clone is
            // due.
            const engine::Ref<engine::SceneObject> prefab = pick->prefab;
            if (_interval > 0) {
                const engine::Ref<BrushInstantiate> self(*this);
                engine::tween::DelayedCall(
                    _interval * static_cast<float>(i),
                    [self, prefab, position] {
                        if (BrushInstantiate* me = self.Get()) me->DoInstantiate(prefab, position);
                    },
                    true)
                    .SetTarget(engine::Ref<engine::Object>(object()));
            } else {
                DoInstantiate(prefab, position);
            }
        }
    }
    OnInstantiate.Invoke();
}

void BrushInstantiate::DoInstantiate(engine::Ref<engine::SceneObject> prefab, engine::Vector3 position) {
    if (_curCount >= _maxCount) return;
    if (prefab.Get() == nullptr) return;  // its bundle may have gone while the clone was due
    engine::Transform* root = _root.Get();
    const engine::Ref<engine::SceneObject> clone =
        root != nullptr ? engine::Instantiate(prefab, *root, false) : engine::Instantiate(prefab);
    if (clone.Get() == nullptr) return;
    engine::Transform& t = clone->transform();
    // The offset and tilt use the brush's transform as it is now, while position is the drop point
    // fixed earlier.
    t.SetPosition(position + RandomOffset());
    t.SetEulerAngles(RandomAngles());
    clone->SetActive(true);
    ++_curCount;
}

const BrushInstantiate::BrushPrefab* BrushInstantiate::RandomPrefab() {
    if (_randoms.empty()) return nullptr;
    // With weights 50, 30 and 20, a draw of 65 fails the first test, becomes 15 and picks the
    // second.
    int r = engine::World::Current().random().Range(0, _weight);
    for (const BrushPrefab& p : _randoms) {
        if (r < p.weight) return &p;
        r -= p.weight;
    }
    return nullptr;
}

// The area is a square in the brush's own frame: with _radius 1 a corner lies about 1.41 from the
// centre before scaling.
engine::Vector3 BrushInstantiate::RandomOffset() {
    engine::Random& random = engine::World::Current().random();
    const float x = random.Range(-_radius, _radius);
    const float z = random.Range(-_radius, _radius);
    return transform().TransformVector({x, 0, z});
}

engine::Vector3 BrushInstantiate::RandomAngles() {
    engine::Random& random = engine::World::Current().random();
    // Drawn in separate statements because C++ leaves the evaluation order of constructor
    // arguments open, and the same seed could then give different tilts.
    const float x = random.Range(-_xAngle, _xAngle);
    const float y = random.Range(-_yAngle, _yAngle);
    const float z = random.Range(-_zAngle, _zAngle);
    return transform().eulerAngles() + engine::Vector3(x, y, z);
}
