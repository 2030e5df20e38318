#pragma once
// engine::tween: the platform's tweening library. Tweens move, rotate, scale, resize and fade objects or
// drive a setter over time; sequences chain them; delayed calls run a function later. Every maker returns
// a handle; options chain on it.
//
//   engine::tween::Init({});                                    // defaults: Fixed timing, out-quad
//   engine::tween::Scale(window.transform(), 1.0f, 0.3f).SetEase(engine::tween::Ease::OutBack);
//   engine::tween::Value(0, 1000, 2.0f, [&](float v) { label = v; }).SetTarget(label.object());
//   auto s = engine::tween::NewSequence();
//   s.Append(engine::tween::Scale(t, 1.01f, 0.3f)).Append(engine::tween::Scale(t, 1.0f, 0.1f));
//   s.AppendCallback([] { opened = true; });
//   engine::tween::DelayedCall(0.5f, [] { Hide(); });            // unscaled by default
//
// Contracts:
// - The default ease is out-quad; the default timing is the Settings' (Fixed unless Init says otherwise).
// - Timing: a Fixed tween advances by fixedDeltaTime in each fixed step (slot FixedSystems), so none at
//   timeScale 0; a Normal one on scaled dt in slot PerFrame; a Late one in slot Late. With ignoreTimeScale a
//   Normal or Fixed tween advances on unscaled dt in slot PerFrame, a Late one in slot Late.
// - A tween made before its pass advances in it; one made inside the library's own pass waits for the next
//   pass. Passes walk a snapshot and skip what was killed meanwhile.
// - Elapsed time is double; a tween, loop or delayed call is done within 1e-6 s of its duration, and the
//   time left over goes on (to the next loop or sequence leg) in the same advance.
// - OnStart fires once, at the first advance after the delay (where move, rotate, scale, size and fade
//   tweens read their start value). OnUpdate after each advance once started, OnComplete after the last
//   loop. The final advance writes the exact end value, then OnUpdate, then OnComplete. A duration <= 0
//   completes at the first advance, never inside the creating call.
// - A tween or sequence whose target reads null is killed silently (no OnUpdate, no OnComplete) before
//   each advance and before Complete, whatever safeMode says: writing through a dead object would corrupt
//   memory.
// - Callbacks run inside guards; an exception is logged and the tween goes on. Callbacks may create and kill
//   tweens, KillAll included.
// - Handles are never reused. IsActive is false once completed or killed; Kill and Complete then do nothing.
// - A sequence plays once, at once, with its own timing for every leg; legs keep their eases, delays and
//   callbacks. Append takes only a tween that has not started and belongs to no sequence.
// - Pause() holds a tween or sequence where it stands: it does not advance, nor does its delay run down,
//   until Play() resumes it from there. A sequence holds at a paused leg. Kill and Complete work while
//   paused, and a paused tween whose target reads null is still killed.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/curve.h"
#include "engine/core/object.h"
#include "engine/math/quaternion.h"
#include "engine/core/ref.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

class Transform;
class RectTransform;
class CanvasGroup;
class Graphic;

namespace tween {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
    Custom,  // follows the tween's curve; linear without one
};

// Incremental: loop k runs from start + k·Δ to start + (k+1)·Δ (Δ = end − start, read at OnStart); a
// rotation from q0·dᵏ to q0·dᵏ⁺¹ with d = q0⁻¹·q1. Complete() on an endless one writes its current loop's end.
enum class LoopType { Restart, Yoyo, Incremental };
enum class Timing { Normal, Late, Fixed };
// Shortest: a slerp along the shortest arc. Euler: each Euler angle is interpolated as a number, so an end
// of (0, 450, 0) turns one and a quarter times.
enum class RotateMode { Shortest, Euler };
// CatmullRom: uniform Catmull-Rom through every waypoint, the end points doubled. Linear: straight legs.
enum class PathType { CatmullRom, Linear };
// The library's own log lines: ErrorsOnly (the default) drops its warnings.
enum class LogLevel { None, ErrorsOnly, Warnings, Verbose };

struct Settings {
    bool recycle = false;   // accepted and recorded; handles are never reused
    bool safeMode = false;  // accepted and recorded; dead targets are always killed silently
    LogLevel logLevel = LogLevel::ErrorsOnly;
    Timing defaultTiming = Timing::Fixed;
};

void Init(const Settings& settings);
const Settings& CurrentSettings();

// The eased fraction at t in [0, 1] (overshooting eases leave [0, 1]). Elastic eases use period 0.3.
float Evaluate(Ease ease, float t);
// A curve is followed as keyed, not clamped; an empty one is linear.
float Evaluate(const Curve& curve, float t);

namespace detail {
struct TweenCore;
}

// A handle; a default-made one is empty and every call on it does nothing.
class Tween {
  public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

    Tween& SetEase(Ease ease);
    Tween& SetEase(const Curve& curve);  // same as Ease::Custom with that curve
    Tween& SetEase(Ease ease, const Curve& curve);
    Tween& SetDelay(float seconds);
    // -1 loops for ever; 0 counts as 1.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetUpdate(Timing timing, bool ignoreTimeScale = false);
    // Keeps the timing.
    Tween& SetUpdate(bool ignoreTimeScale);
    Tween& SetTarget(Ref<Object> target);
    // The end becomes the start plus the given end (move, rotate, scale, size and fade tweens).
    Tween& SetRelative(bool relative = true);
    Tween& OnStart(std::function<void()> fn);
    Tween& OnUpdate(std::function<void()> fn);
    Tween& OnComplete(std::function<void()> fn);

    void Pause();
    void Play();
    bool IsPaused() const;

    void Kill(bool complete = false);
    // Fires OnStart when it has not fired, writes the end, then fires OnUpdate and OnComplete.
    void Complete();
    bool IsActive() const;
    // Started (OnStart fired) and still active.
    bool IsPlaying() const;

    std::uint64_t id() const;
    float duration() const;
    double elapsed() const;  // since the delay ended, over every loop
    int completedLoops() const;
    Ease ease() const;
    Timing timing() const;
    bool ignoreTimeScale() const;
    float delay() const;
    int loops() const;
    LoopType loopType() const;
    bool relative() const;
    Ref<Object> target() const;

    explicit operator bool() const { return core_ != nullptr; }
    bool operator==(const Tween& other) const { return core_ == other.core_; }

  protected:
    std::shared_ptr<detail::TweenCore> core_;
    friend class Sequence;
};

class Sequence : public Tween {
  public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<detail::TweenCore> core) : Tween(std::move(core)) {}

    // A tween that has started, ended or already belongs to a sequence: console error, ignored.
    Sequence& Append(Tween tween);
    Sequence& AppendCallback(std::function<void()> fn);
    // Legs appended so far (tweens and callbacks).
    int legCount() const;
};

Sequence NewSequence();

Tween Value(float from, float to, float duration, std::function<void(float)> setter);
// Rounds half to even; the last update gives exactly `to`.
Tween ValueInt(int from, int to, float duration, std::function<void(int)> setter);

Tween Move(Transform& target, const Vector3& end, float duration);
Tween LocalMove(Transform& target, const Vector3& end, float duration);
Tween LocalMoveX(Transform& target, float end, float duration);
Tween LocalMoveY(Transform& target, float end, float duration);
// Euler end in degrees; Shortest slerps from the start rotation along the shortest arc, Euler interpolates
// the start's Euler angles (as the transform reads them) towards the end's, relative ones adding to them.
Tween Rotate(Transform& target, const Vector3& endEuler, float duration, RotateMode mode = RotateMode::Shortest);
Tween Rotate(Transform& target, const Quaternion& end, float duration);
Tween LocalRotate(Transform& target, const Vector3& endEuler, float duration,
                  RotateMode mode = RotateMode::Shortest);
Tween LocalRotate(Transform& target, const Quaternion& end, float duration);
Tween Scale(Transform& target, float end, float duration);
Tween Scale(Transform& target, const Vector3& end, float duration);
// Moves the target in world space along the curve through `waypoints`. Each segment is sampled at
// `resolution` steps (below 1 counts as 1) and the target runs along that polyline at constant speed by arc
// length: under a linear ease it passes each waypoint when its share of the length has elapsed. It starts on
// the first waypoint and the final advance puts it exactly on the last. With fewer than two waypoints it goes
// to the one waypoint, if any, and completes at its first advance. Eases outside [0, 1] hold at the ends.
Tween Path(Transform& target, std::vector<Vector3> waypoints, float duration,
           PathType type = PathType::CatmullRom, int resolution = 10);
// The polyline such a path runs along (its first point is the first waypoint, its last the last).
std::vector<Vector3> PathPolyline(const std::vector<Vector3>& waypoints, PathType type, int resolution);
Tween SizeDelta(RectTransform& target, const Vector2& end, float duration);
// The group's alpha, or the alpha of the graphic's colour.
Tween Fade(CanvasGroup& target, float endAlpha, float duration);
Tween Fade(Graphic& target, float endAlpha, float duration);

// ignoreTimeScale: advances every frame on unscaled dt (slot PerFrame). Otherwise the default timing.
Tween DelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale = true);

// Kills every tween and sequence whose target (or a leg's target) is `target`; returns how many.
int Kill(Ref<Object> target, bool complete = false);
// Every tween, sequence and delayed call, without completing; returns how many.
int KillAll();
// Active tweens, sequences and delayed calls (legs of a sequence not counted), for tests.
int ActiveCount();

}  // namespace tween
}  // namespace engine
