#pragma once
// Keyframed curve of float values over float time. Keys are kept sorted by time, one per time.
// Between neighbours the value is a cubic Hermite spline whose tangents (slopes, value per time unit)
// are scaled by the interval; an infinite tangent on either side makes the segment a step holding the
// left key's value. Outside the keys the curve is clamped to the first or last value; one key gives a
// constant, no key gives 0. `EaseInOut(0, 0, 1, 1)` (two flat keys) gives 3t^2 - 2t^3.
//
//   engine::Curve ease = engine::Curve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
//   float eased = ease.Evaluate(progress * ease.LastKeyTime());
//   int index = ease.AddKey({0.5f, 0.8f});     // -1 when a key has that time already
#include <initializer_list>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    constexpr Keyframe() = default;
    constexpr Keyframe(float time_, float value_) : time(time_), value(value_) {}
    constexpr Keyframe(float time_, float value_, float inTangent_, float outTangent_)
        : time(time_), value(value_), inTangent(inTangent_), outTangent(outTangent_) {}

    friend constexpr bool operator==(const Keyframe&, const Keyframe&) = default;
};

class Curve {
  public:
    Curve() = default;
    // Keys in any order; a key whose time is taken already is dropped (the first one wins).
    explicit Curve(const std::vector<Keyframe>& keys);
    Curve(std::initializer_list<Keyframe> keys) : Curve(std::vector<Keyframe>(keys)) {}

    static Curve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static Curve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static Curve Constant(float timeStart, float timeEnd, float value);

    float Evaluate(float time) const;

    // Index where the key went, or -1 (nothing changed) when a key has exactly that time or the time
    // is NaN.
    int AddKey(const Keyframe& key);
    // A key with flat tangents.
    int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
    // Replaces key `index` by `key`, re-sorted; -1 and nothing changed when another key has its time.
    // Throws std::out_of_range for a bad index.
    int MoveKey(int index, const Keyframe& key);
    // Throws std::out_of_range for a bad index.
    void RemoveKey(int index);
    void SetKeys(const std::vector<Keyframe>& keys) { *this = Curve(keys); }

    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }
    bool empty() const { return keys_.empty(); }
    // Throws std::out_of_range for a bad index.
    const Keyframe& key(int index) const;
    // Time of the first or last key; an empty curve has none: std::out_of_range.
    float FirstKeyTime() const;
    float LastKeyTime() const;

    friend bool operator==(const Curve&, const Curve&) = default;

  private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
