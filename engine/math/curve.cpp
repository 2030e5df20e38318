/*
 * Builds, edits and samples a curve made of time-sorted keys. AddKey is where a key's place is
 * chosen by time: the constructor feeds it key by key, the factories go through the constructor,
 * and MoveKey calls it after an erase. Evaluate depends on the strictly increasing times this
 * gives, both for its binary search and for a segment width above zero.
 */
#include "engine/math/curve.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

bool KeyBefore(const Keyframe& key, float time) {
    return key.time < time;
}

}  // namespace

Curve::Curve(const std::vector<Keyframe>& keys) {
    keys_.reserve(keys.size());
    for (const Keyframe& key : keys) AddKey(key);
}

Curve Curve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    return Curve({Keyframe(timeStart, valueStart, 0.0f, 0.0f), Keyframe(timeEnd, valueEnd, 0.0f, 0.0f)});
}

Curve Curve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // Equal times leave the slope at 0, and AddKey then drops the second key. Otherwise (0, 1) to
    // (2, 5) gives slope 2 on both keys, which makes the Hermite blend a straight line.
    const float slope = timeEnd != timeStart ? (valueEnd - valueStart) / (timeEnd - timeStart) : 0.0f;
    return Curve({Keyframe(timeStart, valueStart, slope, slope), Keyframe(timeEnd, valueEnd, slope, slope)});
}

Curve Curve::Constant(float timeStart, float timeEnd, float value) {
    return Curve({Keyframe(timeStart, value), Keyframe(timeEnd, value)});
}

float Curve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    // NaN would fail both clamp tests below and make the search return end().
    if (std::isnan(time)) return std::numeric_limits<float>::quiet_NaN();
    const Keyframe& first = keys_.front();
    const Keyframe& last = keys_.back();
    // Inclusive ends mean that the search below finds neither begin() nor end(), so next - 1
    // exists. A lone key also returns here.
    if (time <= first.time) return first.value;
    if (time >= last.time) return last.value;

    // first.time < time < last.time: the segment [i, i + 1] holds time.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                       [](float t, const Keyframe& key) { return t < key.time; });
    const Keyframe& k0 = *(next - 1);
    const Keyframe& k1 = *next;
    // A NaN tangent steps too, since it is not finite either.
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;

    const float dt = k1.time - k0.time;
    // With flat keys (0, 0) and (1, 1), time 0.25 gives s = 0.25 and h01 = 0.15625, which is the
    // result.
    const float s = (time - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

int Curve::AddKey(const Keyframe& key) {
    if (std::isnan(key.time)) return -1;  // it would break the ordering
    const auto at = std::lower_bound(keys_.begin(), keys_.end(), key.time, KeyBefore);
    if (at != keys_.end() && at->time == key.time) return -1;
    // Taken before the insert, which may reallocate and invalidate the iterator.
    const auto index = at - keys_.begin();
    keys_.insert(at, key);
    return static_cast<int>(index);
}

int Curve::MoveKey(int index, const Keyframe& key) {
    // A copy, because the erase destroys the element; key() also throws on a bad index before
    // anything changes.
    const Keyframe old = this->key(index);
    keys_.erase(keys_.begin() + index);
    const int moved = AddKey(key);
    if (moved < 0) keys_.insert(keys_.begin() + index, old);
    return moved;
}

// key() is called just for its range check, ahead of the erase.
void Curve::RemoveKey(int index) {
    (void)key(index);
    keys_.erase(keys_.begin() + index);
}

const Keyframe& Curve::key(int index) const {
    if (index < 0 || index >= length()) {
        throw std::out_of_range("Curve: key index " + std::to_string(index) + " out of range (" +
                                std::to_string(length()) + " keys)");
    }
    return keys_[static_cast<std::size_t>(index)];
}

float Curve::FirstKeyTime() const {
    if (keys_.empty()) throw std::out_of_range("Curve: a curve without keys has no first key");
    return keys_.front().time;
}

float Curve::LastKeyTime() const {
    if (keys_.empty()) throw std::out_of_range("Curve: a curve without keys has no last key");
    return keys_.back().time;
}

}  // namespace engine
