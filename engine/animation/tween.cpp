/*
 * Runs timed changes of numbers, transforms and UI values. A maker builds a core, registers it
 * with the Library and returns a handle that shares it. The World's fixed, per-frame and late
 * systems each call a pass, which picks the time step and advances its own list; a step turns
 * elapsed time into an eased fraction and hands it to the core's Apply. Ending a tween only
 * changes its state, and the core leaves the lists at a compaction, which waits until no pass
 * runs. Tweens appended to a sequence are skipped by the passes and stepped by the sequence in
 * order.
 */
#include "engine/animation/tween.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/guard.h"
#include "engine/ui/rect_transform.h"
#include "engine/math/scalar_math.h"
#include "engine/core/transform.h"
#include "engine/ui/ui.h"
#include "engine/core/world.h"

namespace engine::tween {

namespace {

// In seconds. Summed steps can fall just short of a duration, so a delay or loop this close to its
// end counts as ended instead of taking one more advance.
constexpr double kDoneEpsilon = 1e-6;

Settings& MutableSettings() {
    static Settings settings;
    return settings;
}

// Never reset, so a handle from an earlier World never names a later tween.
std::uint64_t nextTweenId = 1;

}  // namespace

// Affects later tweens only: Make copies the default timing into each new core.
void Init(const Settings& settings) {
    MutableSettings() = settings;
}

const Settings& CurrentSettings() {
    return MutableSettings();
}

namespace {

// Four parabolas of equal width factor (7.5625 = 2.75 x 2.75), each shifted so that neighbours
// meet at 1. At t = 1/2.75 the first gives 1, and the second gives 7.5625 x (0.5/2.75)^2 + 0.75 =
// 1 as well.
double OutBounce(double t) {
    if (t < 1 / 2.75) return 7.5625 * t * t;
    if (t < 2 / 2.75) {
        t -= 1.5 / 2.75;
        return 7.5625 * t * t + 0.75;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return 7.5625 * t * t + 0.9375;
    }
    t -= 2.625 / 2.75;
    return 7.5625 * t * t + 0.984375;
}

// Meant for t strictly between 0 and 1, since some formulas miss the ends: InExpo at 0 gives
// 2^-10, about 0.001. Evaluate handles the ends before calling. Custom is linear here because its
// curve is read in TweenCore::EasedAt.
double EaseValue(Ease ease, double t) {
    constexpr double kPi = 3.14159265358979323846;
    constexpr double kBack = 1.70158;
    constexpr double kPeriod = 0.3;
    switch (ease) {
        case Ease::Linear:
        case Ease::Custom:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InOutQuad:
            return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            const double u = t - 1;
            return u * u * u + 1;
        }
        case Ease::InOutCubic: {
            if (t < 0.5) return 4 * t * t * t;
            const double u = 2 * t - 2;
            return 0.5 * u * u * u + 1;
        }
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -0.5 * (std::cos(kPi * t) - 1);
        case Ease::InExpo:
            return std::pow(2.0, 10 * (t - 1));
        case Ease::OutExpo:
            return 1 - std::pow(2.0, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5 ? 0.5 * std::pow(2.0, 20 * t - 10) : 1 - 0.5 * std::pow(2.0, -20 * t + 10);
        case Ease::InBack:
            // Dips below 0 before rising: at t = 0.5 it gives 0.25 x (1.35079 - 1.70158), about
            // -0.09. Code that applies an eased value must cope with results outside 0 to 1.
            return t * t * ((kBack + 1) * t - kBack);
        case Ease::OutBack: {
            const double u = t - 1;
            return u * u * ((kBack + 1) * u + kBack) + 1;
        }
        case Ease::InOutBack: {
            const double s = kBack * 1.525;
            double u = t * 2;
            if (u < 1) return 0.5 * (u * u * ((s + 1) * u - s));
            u -= 2;
            return 0.5 * (u * u * ((s + 1) * u + s) + 2);
        }
        case Ease::InElastic: {
            // A quarter period of phase puts the sine at its extreme where t = 1, so the curve
            // arrives at exactly the end value: sin(-pi/2) = -1, negated to 1.
            const double s = kPeriod / 4;
            const double u = t - 1;
            return -(std::pow(2.0, 10 * u) * std::sin((u - s) * 2 * kPi / kPeriod));
        }
        case Ease::OutElastic: {
            const double s = kPeriod / 4;
            return std::pow(2.0, -10 * t) * std::sin((t - s) * 2 * kPi / kPeriod) + 1;
        }
        case Ease::InOutElastic: {
            const double p = kPeriod * 1.5;
            const double s = p / 4;
            const double u = t * 2 - 1;
            if (u < 0) return -0.5 * std::pow(2.0, 10 * u) * std::sin((u - s) * 2 * kPi / p);
            return 0.5 * std::pow(2.0, -10 * u) * std::sin((u - s) * 2 * kPi / p) + 1;
        }
        case Ease::InBounce:
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            // Each half runs a whole bounce at double speed and half height; both give 0.5 in the
            // middle.
            return t < 0.5 ? (1 - OutBounce(1 - 2 * t)) * 0.5 : OutBounce(2 * t - 1) * 0.5 + 0.5;
    }
    return t;
}

}  // namespace

// Clamps t, not the result: between the ends the Back and Elastic eases still leave the range 0 to
// 1.
float Evaluate(Ease ease, float t) {
    // The ends are exact, so the last update writes the end value itself.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return static_cast<float>(EaseValue(ease, t));
}

// An empty curve acts as linear, and t is passed on unclamped.
float Evaluate(const Curve& curve, float t) {
    return curve.empty() ? t : curve.Evaluate(t);
}

namespace detail {

// A core starts as Waiting, turns Running when its delay is over, and ends as Completed or Killed.
// A waiting core can be killed directly. Nothing turns an ended core active again, so playing the
// same motion twice takes a new tween.
enum class TweenState { Waiting, Running, Completed, Killed };

// Shared base that handles delay, loops, easing and callbacks. Derived cores supply Begin to read
// start values and Apply to write a result, and TargetDead and Targets where the target alone does
// not decide. Handles, the Library and sequence legs hold it by shared_ptr, so a handle can still
// be asked about a tween that has ended.
struct TweenCore {
    virtual ~TweenCore() = default;

    // Hot fields first: a pass reads these for every running tween.
    TweenState state = TweenState::Waiting;
    std::uint8_t group = 0;   // the pass that advances it
    std::uint8_t listed = 0;  // bit per pass list holding it
    // Set by Sequence::Append. Passes skip such a core, and the sequence's leg then keeps it alive
    // and gives it time.
    bool inSequence = false;
    bool started = false;
    bool delayDone = false;
    // Tells "no target was set" from "the target is gone"; only the second kills the tween.
    bool hasTarget = false;
    bool ignoreTimeScale = false;
    bool isSequence = false;
    // Set only by FloatCore, because Pass casts to FloatCore on the strength of this flag.
    bool isFloat = false;
    bool paused = false;
    Ease ease = Ease::OutQuad;
    Timing timing = Timing::Fixed;
    LoopType loopType = LoopType::Restart;
    bool relative = false;
    // -1 for endless, otherwise at least 1; SetLoops keeps it so.
    int loops = 1;
    // Also the zero-based index of the loop now running.
    int completedLoops = 0;
    // The loop being written of an Incremental tween (0 otherwise): loop k runs from start + k·Δ.
    int increment = 0;
    double duration = 0;
    // Seconds into the current loop. For a sequence it is the time spent on all legs so far.
    double loopElapsed = 0;
    double delay = 0;
    double delayElapsed = 0;
    struct Callbacks {
        std::function<void()> start, update, complete;
    };
    std::unique_ptr<Callbacks> callbacks;  // most tweens have none
    std::unique_ptr<Curve> curve;
    Ref<Object> target;
    std::uint64_t id = 0;

    Callbacks& EnsureCallbacks() {
        if (!callbacks) callbacks = std::make_unique<Callbacks>();
        return *callbacks;
    }
    void FireStart() {
        if (callbacks) Fire(callbacks->start, "OnStart");
    }
    void FireUpdate() {
        if (callbacks) Fire(callbacks->update, "OnUpdate");
    }
    void FireComplete() {
        if (callbacks) Fire(callbacks->complete, "OnComplete");
    }

    // The common advance, kept out of the virtual Step: running, inside a loop, not ending in it.
    bool TryQuickStep(double dt) {
        // Started stands in for a delay check, since Step starts a tween only once its delay is
        // over.
        if (!started || isSequence || duration <= 0) return false;
        const double next = loopElapsed + dt;
        // Returns before anything is written, so the caller can pass the same dt on to Step, which
        // handles the loop end.
        if (next + kDoneEpsilon >= duration) return false;
        loopElapsed = next;
        ApplyLoop(completedLoops, next / duration);
        FireUpdate();
        return true;
    }

    bool active() const { return state == TweenState::Waiting || state == TweenState::Running; }
    virtual bool TargetDead() const { return hasTarget && !target; }
    // Reads the start values (after the delay).
    virtual void Begin() {}
    // Writes the value at an eased fraction; exactly 0 and 1 write the start and the end themselves.
    virtual void Apply(float eased) { (void)eased; }

    float EasedAt(double fraction) const {
        const float f = static_cast<float>(fraction);
        // A custom curve decides its own end values. A curve that finishes at 0 leaves the tweened
        // value at its start, even on completion. Custom without a curve is linear.
        if (ease == Ease::Custom) {
            if (curve == nullptr) return f;
            if (fraction <= 0) return Evaluate(*curve, 0);
            if (fraction >= 1) return Evaluate(*curve, 1);
            return Evaluate(*curve, f);
        }
        return Evaluate(ease, f);
    }
    // Writes loop loopIndex at fraction: an Incremental tween offsets it by whole loops, computed from the
    // index so that many loops never drift.
    void ApplyLoop(int loopIndex, double fraction) {
        // Example: a tween from 0 to 10 in loop index 2 at eased 0.5 writes 0 + 10 x (2 + 0.5) =
        // 25.
        increment = loopType == LoopType::Incremental ? loopIndex : 0;
        Apply(EasedInLoop(loopIndex, fraction));
    }
    // The loop's direction: a Yoyo tween runs its odd loops backwards.
    float EasedInLoop(int loopIndex, double fraction) const {
        // At fraction 0.25 loop 1 reads the ease at 0.75, and at its end the ease at 0. A Yoyo
        // tween with an even number of loops therefore finishes on its start value.
        if (loopType == LoopType::Yoyo && loopIndex % 2 == 1) return EasedAt(1 - fraction);
        return EasedAt(fraction);
    }

    void Fire(std::function<void()>& fn, const char* what) {
        if (!fn) return;
        auto keep = fn;  // the callback may replace itself
        Guard(keep, [what] { return std::string("tween ") + what; });
    }

    void StartIfNeeded() {
        if (started) return;
        // Set before Begin and the callback, so an OnStart that completes the tween does not start
        // it a second time. OnStart may also end the tween, which is why callers test active()
        // again afterwards.
        started = true;
        state = TweenState::Running;
        Begin();
        FireStart();
    }

    // Advances by dt. Returns the time left over once the tween completes in this advance, or -1.
    virtual double Step(double dt) {
        if (!delayDone) {
            // Time beyond the delay goes to the first loop. With a delay of 0.5 and steps of 0.3,
            // the first step returns -1 and the second carries 0.1 into the motion.
            delayElapsed += dt;
            if (delayElapsed + kDoneEpsilon < delay) return -1;
            dt = std::max(0.0, delayElapsed - delay);
            delayDone = true;
        }
        if (!started) {
            StartIfNeeded();
            if (!active()) return -1;
            // Tested after the start because OnStart can destroy the target; the values must not
            // be written then.
            if (TargetDead()) {
                state = TweenState::Killed;
                return -1;
            }
        }
        loopElapsed += dt;
        // Each turn ends one loop, so a long step can cross several. With duration 1, 3 loops and
        // 2.5 seconds elapsed, loops 0 and 1 end without writing a value, loop 2 is written at
        // 0.5, and OnUpdate fires once.
        for (;;) {
            if (duration > 0 && loopElapsed + kDoneEpsilon < duration) {
                ApplyLoop(completedLoops, loopElapsed / duration);
                FireUpdate();
                return -1;
            }
            // The tolerance can end a loop slightly early, which would make the difference
            // negative, and a negative result means "still running" to a sequence. A tween without
            // length uses no time, so all of it is left over.
            const double leftover = duration > 0 ? std::max(0.0, loopElapsed - duration) : loopElapsed;
            const int loopIndex = completedLoops++;
            // A negative loop count never gets in here, so only Complete or a kill ends an endless
            // tween.
            if (loops >= 0 && completedLoops >= loops) {
                ApplyLoop(loopIndex, 1);
                loopElapsed = std::max(0.0, duration);
                // Set before the callbacks, so inside OnComplete the handle already reads inactive
                // and a Kill there does nothing.
                state = TweenState::Completed;
                FireUpdate();
                FireComplete();
                return leftover;
            }
            loopElapsed = leftover;
            // Without this return an endless tween of no length would never leave the for loop. A
            // counted one also ends a single loop per advance, until its last.
            if (duration <= 0) {  // endless loops of no length: one per advance
                ApplyLoop(loopIndex, 1);
                FireUpdate();
                return -1;
            }
        }
    }

    // Jumps to the end at once, skipping any delay that is left. A tween that has not started is
    // started first, so its start values are read and OnStart fires before OnUpdate and
    // OnComplete.
    virtual void CompleteNow() {
        if (!active()) return;
        StartIfNeeded();
        if (!active()) return;
        if (TargetDead()) {
            state = TweenState::Killed;
            return;
        }
        // The last loop decides the final value: 2 Yoyo loops end at index 1, which runs backwards
        // to the start value. An endless tween finishes the loop it is in.
        const int lastLoop = loops > 0 ? loops - 1 : completedLoops;
        ApplyLoop(lastLoop, 1);
        if (loops > 0) completedLoops = loops;
        loopElapsed = std::max(0.0, duration);
        delayDone = true;
        state = TweenState::Completed;
        FireUpdate();
        FireComplete();
    }

    // Ends the tween where it stands: no value is written and no callback fires.
    virtual void KillNow() {
        if (active()) state = TweenState::Killed;
    }

    virtual bool Targets(const Object::Handle& handle) const {
        return hasTarget && target.handle() == handle;
    }
};

}  // namespace detail

using detail::TweenCore;
using detail::TweenState;

namespace {

// A delayed call: its function runs when it completes, before any OnComplete of its own.
struct CallbackCore : TweenCore {
    std::function<void()> fn;
    void Apply(float eased) override {
        // A delayed call has duration 0, so completing it writes eased 1 and runs the function.
        // Killing it writes nothing, so the function does not run.
        if (eased == 1) Fire(fn, "delayed call");
    }
};

struct FloatCore : TweenCore {
    FloatCore() { isFloat = true; }
    float from = 0, to = 0;
    std::function<void(float)> setter;
    // The most common tween, kept free of virtual calls on its common advance.
    bool TryQuickStep(double dt) {
        // This path evaluates the ease directly and ignores loop direction and offset, so custom
        // curves and Yoyo or Incremental loops must go through Step.
        if (!started || duration <= 0 || ease == Ease::Custom || loopType != LoopType::Restart) return false;
        const double next = loopElapsed + dt;
        if (next + kDoneEpsilon >= duration) return false;
        loopElapsed = next;
        const float eased = Evaluate(ease, static_cast<float>(next / duration));
        if (setter) setter(eased == 0 ? from : from + (to - from) * eased);
        FireUpdate();
        return true;
    }
    void Apply(float eased) override {
        if (!setter) return;
        if (increment != 0) {
            setter(from + (to - from) * (static_cast<float>(increment) + eased));
            return;
        }
        // Writes the ends themselves because the formula can round away from them. From 1e8 to 1,
        // the float difference rounds to -1e8 and the sum would be 0 instead of 1.
        const float v = eased == 1 ? to : eased == 0 ? from : from + (to - from) * eased;
        setter(v);
    }
};

struct IntCore : TweenCore {
    int from = 0, to = 0;
    std::function<void(int)> setter;
    void Apply(float eased) override {
        if (!setter) return;
        // In double because the difference of two ints can overflow: -2,000,000,000 to
        // 2,000,000,000 spans 4,000,000,000.
        const double span = static_cast<double>(to) - from;
        if (increment == 0 && eased == 1) return setter(to);
        if (increment == 0 && eased == 0) return setter(from);
        setter(math::RoundToInt(from + span * (increment + static_cast<double>(eased))));
    }
};

// A tween of one transform property.
struct TransformCore : TweenCore {
    Ref<Transform> transform;
    // The transform decides whether the tween can go on, even after SetTarget names another
    // object. Killing by target matches either of the two.
    bool TargetDead() const override { return !transform; }
    bool Targets(const Object::Handle& handle) const override {
        return TweenCore::Targets(handle) || transform.handle() == handle;
    }
};

// t may lie outside 0 to 1 and then extrapolates, which the overshooting eases rely on. Exact 0
// and 1 return the ends without rounding.
Vector3 LerpVector(const Vector3& a, const Vector3& b, float t) {
    if (t == 1) return b;
    if (t == 0) return a;
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

// d^k in double precision: the same axis, k times the angle.
Quaternion Power(const Quaternion& d, int k) {
    const double vx = d.x, vy = d.y, vz = d.z, w = d.w;
    const double len = std::sqrt(vx * vx + vy * vy + vz * vz);
    // With almost no vector part there is no axis to divide out, and the turn counts as none.
    if (len < 1e-12) return Quaternion::identity;
    // A quaternion stores half its angle. For a 90 degree turn this takes 45 degrees, and k = 3
    // makes it 135, which is a turn of 270. Repeated multiplication would gather rounding error
    // instead.
    const double half = std::atan2(len, w) * k;
    const double s = std::sin(half) / len;
    return {static_cast<float>(vx * s), static_cast<float>(vy * s), static_cast<float>(vz * s),
            static_cast<float>(std::cos(half))};
}

enum class VectorProperty { Position, LocalPosition, LocalX, LocalY, LocalScale };

struct VectorCore : TransformCore {
    VectorProperty property = VectorProperty::Position;
    // The maker fills in only `given`. Begin derives start and end once the delay is over, so a
    // tween sets off from where the object is then, not from where it was when the tween was made.
    Vector3 given, start, end;

    Vector3 Read(const Transform& t) const {
        switch (property) {
            case VectorProperty::Position:
                return t.position();
            case VectorProperty::LocalPosition:
            case VectorProperty::LocalX:
            case VectorProperty::LocalY:
                return t.localPosition();
            case VectorProperty::LocalScale:
                return t.localScale();
        }
        return {};
    }
    void Begin() override {
        Transform* t = transform.Get();
        if (t == nullptr) return;
        start = Read(*t);
        end = start;
        switch (property) {
            case VectorProperty::LocalX:
                // Relative 3 from x = 2 ends at 5; not relative, it ends at 3.
                end.x = relative ? start.x + given.x : given.x;
                break;
            case VectorProperty::LocalY:
                end.y = relative ? start.y + given.y : given.y;
                break;
            default:
                end = relative ? start + given : given;
                break;
        }
    }
    void Apply(float eased) override {
        Transform* t = transform.Get();
        if (t == nullptr) return;
        // Both forms agree in loop 0. The offset form serves later Incremental loops, each
        // beginning where the one before ended.
        Vector3 v = increment == 0 ? LerpVector(start, end, eased)
                                   : start + (end - start) * (static_cast<float>(increment) + eased);
        switch (property) {
            case VectorProperty::Position:
                t->SetPosition(v);
                break;
            case VectorProperty::LocalPosition:
                t->SetLocalPosition(v);
                break;
            case VectorProperty::LocalX: {
                // Reads the position afresh and replaces one axis, so a LocalX and a LocalY tween,
                // or other code, can move the same object at once.
                Vector3 p = t->localPosition();
                p.x = v.x;
                t->SetLocalPosition(p);
                break;
            }
            case VectorProperty::LocalY: {
                Vector3 p = t->localPosition();
                p.y = v.y;
                t->SetLocalPosition(p);
                break;
            }
            case VectorProperty::LocalScale:
                t->SetLocalScale(v);
                break;
        }
    }
};

struct RotationCore : TransformCore {
    bool local = false;
    Quaternion given, start, end;
    void Begin() override {
        Transform* t = transform.Get();
        if (t == nullptr) return;
        start = local ? t->localRotation() : t->rotation();
        // The order matters: with given on the right, Apply's inverse(start) x end yields exactly
        // the given turn for Incremental loops.
        end = relative ? start * given : given;
    }
    void Apply(float eased) override {
        Transform* t = transform.Get();
        if (t == nullptr) return;
        Quaternion from = start, to = end;
        if (increment != 0) {  // q0·d^k to q0·d^(k+1), d = q0⁻¹·q1
            const Quaternion d = Quaternion::Inverse(start) * end;
            from = start * Power(d, increment);
            to = start * Power(d, increment + 1);
        }
        // Ends are written as stored. Between them the unclamped slerp lets Back and Elastic eases
        // swing past the end rotation.
        const Quaternion q = eased == 1   ? to
                             : eased == 0 ? from
                                          : Quaternion::SlerpUnclamped(from, to, eased);
        if (local) {
            t->SetLocalRotation(q);
        } else {
            t->SetRotation(q);
        }
    }
};

// Each Euler angle as a number: relative ends add to the start's angles, so whole turns survive.
struct EulerRotationCore : TransformCore {
    bool local = false;
    Vector3 given, start, end;
    void Begin() override {
        Transform* t = transform.Get();
        if (t == nullptr) return;
        // Angles are interpolated as plain numbers, so the way taken depends on the start angles
        // read here. From 350 to 10 the object turns back through 340 degrees, not ahead through
        // 20. Relative 720 from 10 ends at 730, two full turns.
        start = local ? t->localEulerAngles() : t->eulerAngles();
        end = relative ? start + given : given;
    }
    void Apply(float eased) override {
        Transform* t = transform.Get();
        if (t == nullptr) return;
        const Vector3 v = increment == 0 ? LerpVector(start, end, eased)
                                         : start + (end - start) * (static_cast<float>(increment) + eased);
        const Quaternion q = Quaternion::Euler(v);
        if (local) {
            t->SetLocalRotation(q);
        } else {
            t->SetRotation(q);
        }
    }
};

// World position along a sampled polyline, by arc length.
struct PathCore : TransformCore {
    // Path fills in both vectors, which must have the same size. There is no Begin and the loop
    // offset is not read, so SetRelative and Incremental loops do not shift the path.
    std::vector<Vector3> points;
    std::vector<double> lengths;  // cumulative, one per point
    void Apply(float eased) override {
        Transform* t = transform.Get();
        if (t == nullptr || points.empty()) return;
        // Unlike the other transform tweens, a path does not extrapolate: eased values below 0 or
        // above 1 stay on the first or last point.
        if (points.size() == 1 || eased <= 0) return t->SetPosition(eased <= 0 ? points.front() : points.back());
        if (eased >= 1) return t->SetPosition(points.back());
        const double total = lengths.back();
        // All points coincide, so there is no length to measure along.
        if (total <= 0) return t->SetPosition(points.back());
        const double at = total * eased;
        // Finds the first point farther along than `at`, the end of the segment to use. With
        // lengths 0, 2, 6 and eased 0.5, at is 3, i is 2, j is 1 and f is (3 - 2) / 4 = 0.25.
        // Points that repeat the one before are stepped over, as they add no length. Measuring by
        // length keeps a linear ease at even speed however the points are spaced.
        const auto it = std::upper_bound(lengths.begin(), lengths.end(), at);
        const std::size_t i = std::min<std::size_t>(static_cast<std::size_t>(it - lengths.begin()), points.size() - 1);
        const std::size_t j = i == 0 ? 0 : i - 1;
        const double span = lengths[i] - lengths[j];
        const float f = span > 0 ? static_cast<float>((at - lengths[j]) / span) : 0.0f;
        t->SetPosition(LerpVector(points[j], points[i], f));
    }
};

// The curve piece from p1 (t = 0) to p2 (t = 1). p0 and p3 only shape the direction at the two
// ends, so consecutive pieces join smoothly.
Vector3 CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}

// Overloaded for float and Vector2 so that ComponentCore can use one call for either value type.
float LerpValue(float a, float b, float t) {
    return t == 1 ? b : t == 0 ? a : a + (b - a) * t;
}
Vector2 LerpValue(const Vector2& a, const Vector2& b, float t) {
    return {LerpValue(a.x, b.x, t), LerpValue(a.y, b.y, t)};
}

// A tween of one value of a component (a rect's size, a group's or graphic's alpha).
template <typename C, typename V>
struct ComponentCore : TweenCore {
    Ref<C> component;
    V given{}, start{}, end{};
    // Plain function pointers, so the accessors cannot capture anything; what they need comes
    // through their arguments.
    V (*read)(const C&) = nullptr;
    void (*write)(C&, const V&) = nullptr;

    // The component decides whether the tween lives. Kill by target compares `target`, which
    // begins as the same object but can be changed with SetTarget.
    bool TargetDead() const override { return !component; }
    void Begin() override {
        C* c = component.Get();
        if (c == nullptr) return;
        start = read(*c);
        end = relative ? start + given : given;
    }
    void Apply(float eased) override {
        C* c = component.Get();
        if (c == nullptr) return;
        if (increment != 0) {
            write(*c, start + (end - start) * (static_cast<float>(increment) + eased));
            return;
        }
        write(*c, LerpValue(start, end, eased));
    }
};

struct SequenceCore : TweenCore {
    struct Leg {
        // Null for a callback leg.
        std::shared_ptr<TweenCore> tween;
        std::function<void()> callback;
    };
    std::vector<Leg> legs;
    // The leg in progress. It only moves forward, so a sequence plays its legs once.
    std::size_t current = 0;

    SequenceCore() { isSequence = true; }
    bool TargetDead() const override {
        if (TweenCore::TargetDead()) return true;
        // Every leg counts, including finished ones and those not reached yet: if one of their
        // targets is gone, the whole sequence is killed.
        for (const Leg& leg : legs)
            if (leg.tween && leg.tween->TargetDead()) return true;
        return false;
    }
    bool Targets(const Object::Handle& handle) const override {
        if (TweenCore::Targets(handle)) return true;
        for (const Leg& leg : legs)
            if (leg.tween && leg.tween->Targets(handle)) return true;
        return false;
    }

    double Step(double dt) override {
        if (!delayDone) {
            delayElapsed += dt;
            if (delayElapsed + kDoneEpsilon < delay) return -1;
            dt = std::max(0.0, delayElapsed - delay);
            delayDone = true;
        }
        StartIfNeeded();
        // Time a leg does not use goes on to the next. With a step of 0.5 and 0.2 left in the
        // current leg, the next one gets 0.3, so joins between legs do not lose time.
        double remaining = dt;
        loopElapsed += dt;
        while (active() && current < legs.size()) {
            Leg& leg = legs[current];
            if (!leg.tween) {
                ++current;
                // Copied, and `current` moved on first, because the callback may append to this
                // sequence and so move the legs in memory.
                auto fn = leg.callback;
                Fire(fn, "sequence callback");
                continue;
            }
            if (!leg.tween->active()) {  // a leg killed through its own handle is skipped
                ++current;
                continue;
            }
            if (leg.tween->TargetDead()) {
                KillNow();
                return -1;
            }
            if (leg.tween->paused) {  // the sequence holds here until the leg plays again
                // Takes back the unused time, so elapsed() stands still while the leg is paused.
                loopElapsed -= remaining;
                break;
            }
            const double leftover = leg.tween->Step(remaining);
            if (leftover < 0) {
                if (leg.tween->state == TweenState::Killed) {  // its target died in a callback
                    KillNow();
                    return -1;
                }
                break;
            }
            remaining = leftover;
            ++current;
        }
        // A leg's callback may have ended the whole sequence; then neither OnUpdate nor OnComplete
        // follows.
        if (!active()) return -1;
        FireUpdate();
        // Checked after OnUpdate, which may have killed the sequence or appended a leg; an added
        // leg keeps it running. A sequence without legs completes on its first advance.
        if (current < legs.size() || !active()) return -1;
        state = TweenState::Completed;
        completedLoops = 1;
        FireComplete();
        return remaining;
    }

    void CompleteNow() override {
        if (!active()) return;
        if (TargetDead()) {
            KillNow();
            return;
        }
        StartIfNeeded();
        delayDone = true;
        // Legs complete in order, each reading its start values after the earlier ones wrote their
        // ends, so relative moves add up as in normal play. Legs that already ended are passed
        // over, and callbacks not yet reached still run.
        while (active() && current < legs.size()) {
            Leg& leg = legs[current++];
            if (leg.tween) {
                if (leg.tween->active()) leg.tween->CompleteNow();
            } else {
                auto fn = leg.callback;
                Fire(fn, "sequence callback");
            }
        }
        if (!active()) return;
        state = TweenState::Completed;
        completedLoops = 1;
        FireUpdate();
        FireComplete();
    }

    void KillNow() override {
        if (!active()) return;
        state = TweenState::Killed;
        // Legs not reached yet are killed too, so their own handles read inactive.
        for (Leg& leg : legs)
            if (leg.tween) leg.tween->KillNow();
    }
};

// A value serves both as an index into Library::lists and as a bit in TweenCore::listed.
// kGroupCount must stay last, and the 8-bit mask has room for eight groups.
enum Group : std::uint8_t { kFixedGroup, kFrameGroup, kLateGroup, kGroupCount };

// Late wins over everything. A Fixed tween that ignores the time scale moves to the frame group,
// because the fixed pass has one step for all and no unscaled one.
std::uint8_t GroupOf(Timing timing, bool ignoreTimeScale) {
    if (timing == Timing::Late) return kLateGroup;
    if (ignoreTimeScale || timing == Timing::Normal) return kFrameGroup;
    return kFixedGroup;
}

// The tweens of the current World and the systems that advance them. `owned` keeps them alive in creation
// order; each pass walks its own list, so a pass never touches the tweens of another.
struct Library {
    // The object serial of the World last attached to; a different one means the tweens kept here
    // belong to an earlier World.
    std::uint32_t serial = 0;
    std::vector<std::shared_ptr<TweenCore>> owned;
    // Raw pointers into cores that `owned` keeps alive, so an entry must leave its list before its
    // core leaves `owned`.
    std::vector<TweenCore*> lists[kGroupCount];
    bool dirty = false;  // something ended or joined a sequence: compact when no pass runs
    // Above 0 while a pass walks a list. Compaction waits for 0, since a callback may itself kill
    // tweens or cause another pass.
    int passDepth = 0;

    static Library& Instance() {
        static Library library;
        return library;
    }

    // Slot orders: before the animators of the same slot.
    static constexpr int kOrder = -200;

    void Attach() {
        const std::uint32_t current =
            engine::detail::currentObjects ? engine::detail::currentObjects->serial : 0;
        // Called whenever a tween is added or the library is searched, so it must cost little when
        // the World is unchanged. It also keeps the systems from being added twice to one World.
        if (current == serial) return;
        // A new World: what the old one left is dropped unrun.
        std::vector<std::shared_ptr<TweenCore>> old;
        // Swapped out first, so `owned` and the lists are already empty when the old cores are
        // released at the end of the function.
        old.swap(owned);
        for (auto& list : lists) list.clear();
        // Handles that outlive the World then read inactive. No callbacks run.
        for (auto& t : old) t->state = TweenState::Killed;
        serial = current;
        World* world = World::CurrentOrNull();
        if (world == nullptr) return;
        world->AddSystem(FrameSlot::FixedSystems, kOrder, "tweens (fixed)", [] { Instance().FixedPass(); });
        world->AddSystem(FrameSlot::PerFrame, kOrder, "tweens", [] { Instance().FramePass(); });
        world->AddSystem(FrameSlot::Late, kOrder, "tweens (late)", [] { Instance().LatePass(); });
    }

    void List(TweenCore& core) {
        const std::uint8_t bit = static_cast<std::uint8_t>(1u << core.group);
        // A tween moved from Late to Fixed and back before a compaction still has its first Late
        // entry. Without the bit it would be listed twice and advance twice in a pass.
        if (core.listed & bit) return;
        core.listed |= bit;
        lists[core.group].push_back(&core);
    }

    void Add(const std::shared_ptr<TweenCore>& core) {
        Attach();
        owned.push_back(core);
        core->group = GroupOf(core->timing, core->ignoreTimeScale);
        List(*core);
    }

    void Regroup(TweenCore& core) {
        const std::uint8_t group = GroupOf(core.timing, core.ignoreTimeScale);
        if (group == core.group) return;
        core.group = group;
        List(core);
        dirty = true;  // the old list's entry goes at the next compaction
    }

    // Advances the tweens of one group, with dtFor choosing scaled or unscaled time for each. The
    // walk goes by index because callbacks can add tweens and make the list reallocate. Killed
    // tweens stay in place until the compaction, which keeps positions and pointers valid
    // meanwhile.
    template <typename Choose>
    void Pass(std::uint8_t group, Choose&& dtFor) {
        ++passDepth;
        std::vector<TweenCore*>& list = lists[group];
        const std::size_t count = list.size();  // made during the pass: next pass
        for (std::size_t i = 0; i < count; ++i) {
            TweenCore* core = list[i];
            // Stale entries are expected here: ended tweens, sequence legs and tweens that changed
            // group remain listed until the next compaction.
            if (!core->active() || core->inSequence || core->group != group) continue;
            const double dt = dtFor(*core);
            // Tested before the pause, so a paused tween of a destroyed object is dropped too.
            // Plain value tweens without a target skip the virtual call.
            if ((core->hasTarget || core->isSequence) && core->TargetDead()) {
                core->KillNow();
                dirty = true;
                continue;
            }
            if (core->paused) continue;
            // TryQuickStep is not virtual; the flag selects FloatCore's own version. When it
            // declines, it has changed nothing and Step gets the full dt.
            if (core->isFloat ? static_cast<FloatCore*>(core)->TryQuickStep(dt) : core->TryQuickStep(dt))
                continue;
            core->Step(dt);
            if (!core->active()) dirty = true;
        }
        --passDepth;
        if (passDepth == 0 && dirty) Compact();
    }

    void Compact() {
        dirty = false;
        // The lists go first, because they point into the cores that `owned` may release below.
        for (std::uint8_t g = 0; g < kGroupCount; ++g) {
            std::erase_if(lists[g], [g](TweenCore* t) {
                const bool drop = !t->active() || t->inSequence || t->group != g;
                // Clearing the bit lets List enter the tween here again if it returns to this
                // group.
                if (drop) t->listed = static_cast<std::uint8_t>(t->listed & ~(1u << g));
                return drop;
            });
        }
        // Sequence legs leave as well; from then on the sequence's shared_ptr keeps them alive.
        std::erase_if(owned,
                      [](const std::shared_ptr<TweenCore>& t) { return !t->active() || t->inSequence; });
    }

    void FixedPass() {
        const double dt = Time().fixedDeltaTime();
        Pass(kFixedGroup, [dt](const TweenCore&) { return dt; });
    }
    void FramePass() {
        // Read once per pass, so a callback that changes the time scale does not give later tweens
        // of the same pass a different step.
        const double scaled = Time().deltaTime();
        const double unscaled = Time().unscaledDeltaTime();
        Pass(kFrameGroup, [=](const TweenCore& t) { return t.ignoreTimeScale ? unscaled : scaled; });
    }
    void LatePass() {
        const double scaled = Time().deltaTime();
        const double unscaled = Time().unscaledDeltaTime();
        Pass(kLateGroup, [=](const TweenCore& t) { return t.ignoreTimeScale ? unscaled : scaled; });
    }
};

// Registers the core before the maker has filled in its fields. That works because a pass fixes
// its count at the beginning: a tween made inside a callback waits for a later pass.
template <typename Core>
std::shared_ptr<Core> Make(float duration) {
    auto core = std::make_shared<Core>();
    // Ids begin at 1, so the 0 of an empty handle never names a tween.
    core->id = nextTweenId++;
    core->duration = duration;
    core->timing = CurrentSettings().defaultTiming;
    Library::Instance().Add(core);
    return core;
}

template <typename Core>
std::shared_ptr<Core> MakeOn(Transform& target, float duration) {
    auto core = Make<Core>(duration);
    core->transform = Ref<Transform>(target);
    // Kept beside `transform` so that target() and killing by target work; SetTarget may replace
    // this one without changing what moves.
    core->target = Ref<Object>(target);
    core->hasTarget = true;
    return core;
}

Tween MakeVector(Transform& target, VectorProperty property, const Vector3& end, float duration) {
    auto core = MakeOn<VectorCore>(target, duration);
    core->property = property;
    core->given = end;
    return Tween(core);
}

Tween MakeRotation(Transform& target, bool local, const Quaternion& end, float duration) {
    auto core = MakeOn<RotationCore>(target, duration);
    core->local = local;
    core->given = end;
    return Tween(core);
}

Tween MakeEulerRotation(Transform& target, bool local, const Vector3& end, float duration) {
    auto core = MakeOn<EulerRotationCore>(target, duration);
    core->local = local;
    core->given = end;
    return Tween(core);
}

}  // namespace

// --- Tween handle ---

Tween& Tween::SetEase(Ease ease) {
    if (!core_) return *this;
    core_->ease = ease;
    // Choosing Custom here keeps a curve set earlier; without one the tween is linear.
    if (ease != Ease::Custom) core_->curve.reset();
    return *this;
}

Tween& Tween::SetEase(const Curve& curve) {
    return SetEase(Ease::Custom, curve);
}

Tween& Tween::SetEase(Ease ease, const Curve& curve) {
    if (!core_) return *this;
    core_->ease = ease;
    if (ease == Ease::Custom) {
        core_->curve = std::make_unique<Curve>(curve);
    } else {
        core_->curve.reset();
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // Ignored once started, when the delay has been used up. Negative values become 0.
    if (core_ && !core_->started) core_->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (!core_ || core_->isSequence) return *this;  // a sequence plays once
    // Any negative count means endless, and 0 becomes 1.
    core_->loops = loops < 0 ? -1 : std::max(1, loops);
    core_->loopType = type;
    return *this;
}

Tween& Tween::SetUpdate(Timing timing, bool ignoreTimeScale) {
    if (core_) {
        core_->timing = timing;
        core_->ignoreTimeScale = ignoreTimeScale;
        // Must follow the assignments, since the group is worked out from both fields.
        Library::Instance().Regroup(*core_);
    }
    return *this;
}

Tween& Tween::SetUpdate(bool ignoreTimeScale) {
    if (core_) {
        core_->ignoreTimeScale = ignoreTimeScale;
        Library::Instance().Regroup(*core_);
    }
    return *this;
}

Tween& Tween::SetTarget(Ref<Object> target) {
    if (core_) {
        core_->target = target;
        // For a tween with no transform or component of its own, this also binds its life to the
        // target: once that is gone, the next pass kills it.
        core_->hasTarget = true;
    }
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    // Begin reads the flag once to work out the end, so a later change would have no effect.
    if (core_ && !core_->started) core_->relative = relative;
    return *this;
}

Tween& Tween::OnStart(std::function<void()> fn) {
    // One slot per event: setting a callback again replaces the earlier one, and an empty function
    // removes it.
    if (core_) core_->EnsureCallbacks().start = std::move(fn);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (core_) core_->EnsureCallbacks().update = std::move(fn);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    if (core_) core_->EnsureCallbacks().complete = std::move(fn);
    return *this;
}

void Tween::Kill(bool complete) {
    if (!core_ || !core_->active()) return;
    if (complete) {
        // Runs the tween to its end value with its callbacks, whereas a plain Kill stops where it
        // is and fires none.
        core_->CompleteNow();
        if (!core_->active()) {
            Library::Instance().dirty = true;
            return;
        }
    }
    core_->KillNow();
    // Only marks the need. Kill may be called from a callback in the middle of a pass, where
    // removing entries would disturb the walk.
    Library::Instance().dirty = true;
}

void Tween::Complete() {
    if (!core_ || !core_->active()) return;
    core_->CompleteNow();
    Library::Instance().dirty = true;
}

void Tween::Pause() {
    if (core_ && core_->active()) core_->paused = true;
}
void Tween::Play() {
    // Only lifts a pause. Tweens run without it, and an ended one is not restarted.
    if (core_) core_->paused = false;
}
bool Tween::IsPaused() const {
    return core_ && core_->active() && core_->paused;
}

bool Tween::IsActive() const {
    return core_ && core_->active();
}
bool Tween::IsPlaying() const {
    // False during the delay, but still true while a started tween is paused.
    return core_ && core_->active() && core_->started;
}
std::uint64_t Tween::id() const {
    return core_ ? core_->id : 0;
}
float Tween::duration() const {
    if (!core_) return 0;
    // For a single tween this is one loop, without delay. A sequence adds up delays and loops: a
    // leg with delay 0.5, duration 1 and 2 loops plus one of duration 1 give 3.5. An endless leg
    // counts as one loop, a callback as nothing.
    if (!core_->isSequence) return static_cast<float>(core_->duration);
    double total = 0;
    for (const auto& leg : static_cast<const SequenceCore&>(*core_).legs)
        if (leg.tween) total += leg.tween->delay + leg.tween->duration * std::max(1, leg.tween->loops);
    return static_cast<float>(total);
}
double Tween::elapsed() const {
    if (!core_) return 0;
    if (core_->isSequence) return core_->loopElapsed;
    // A completed tween keeps loopElapsed at its duration, so adding it would count the last loop
    // twice: 2 loops of 1 second give 2, not 3. The delay is not included.
    return core_->completedLoops * std::max(0.0, core_->duration) +
           (core_->state == TweenState::Completed ? 0 : core_->loopElapsed);
}
int Tween::completedLoops() const {
    return core_ ? core_->completedLoops : 0;
}
Ease Tween::ease() const {
    return core_ ? core_->ease : Ease::OutQuad;
}
Timing Tween::timing() const {
    return core_ ? core_->timing : CurrentSettings().defaultTiming;
}
bool Tween::ignoreTimeScale() const {
    return core_ && core_->ignoreTimeScale;
}
float Tween::delay() const {
    return core_ ? static_cast<float>(core_->delay) : 0.0f;
}
int Tween::loops() const {
    return core_ ? core_->loops : 0;
}
LoopType Tween::loopType() const {
    return core_ ? core_->loopType : LoopType::Restart;
}
bool Tween::relative() const {
    return core_ && core_->relative;
}
Ref<Object> Tween::target() const {
    return core_ ? core_->target : Ref<Object>();
}

// --- Sequence ---

Sequence& Sequence::Append(Tween tween) {
    if (!core_ || !tween.core_) return *this;
    TweenCore& leg = *tween.core_;
    // A started leg has already read its start values and an ended one cannot run again. Sequences
    // cannot be nested.
    if (leg.started || !leg.active() || leg.inSequence || tween.core_ == core_ || leg.isSequence) {
        Console().Error("tween: Append takes a tween that has not started and belongs to no sequence");
        return *this;
    }
    // From here on the leg's own timing and time-scale setting do not matter: it receives whatever
    // time the sequence's pass hands down.
    leg.inSequence = true;
    Library::Instance().dirty = true;
    static_cast<SequenceCore&>(*core_).legs.push_back({tween.core_, {}});
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    // A callback leg takes no time; it runs in the same advance in which the leg before it ends.
    if (core_) static_cast<SequenceCore&>(*core_).legs.push_back({nullptr, std::move(fn)});
    return *this;
}

int Sequence::legCount() const {
    return core_ ? static_cast<int>(static_cast<const SequenceCore&>(*core_).legs.size()) : 0;
}

Sequence NewSequence() {
    // The 0 is not used for playing: the legs decide how long a sequence lasts.
    auto core = Make<SequenceCore>(0);
    return Sequence(core);
}

// --- Makers ---

Tween Value(float from, float to, float duration, std::function<void(float)> setter) {
    auto core = Make<FloatCore>(duration);
    core->from = from;
    core->to = to;
    core->setter = std::move(setter);
    return Tween(core);
}

Tween ValueInt(int from, int to, float duration, std::function<void(int)> setter) {
    auto core = Make<IntCore>(duration);
    core->from = from;
    core->to = to;
    core->setter = std::move(setter);
    return Tween(core);
}

Tween Move(Transform& target, const Vector3& end, float duration) {
    return MakeVector(target, VectorProperty::Position, end, duration);
}
Tween LocalMove(Transform& target, const Vector3& end, float duration) {
    return MakeVector(target, VectorProperty::LocalPosition, end, duration);
}
Tween LocalMoveX(Transform& target, float end, float duration) {
    // Begin takes only x from this vector for LocalX; the zeros are never applied.
    return MakeVector(target, VectorProperty::LocalX, Vector3(end, 0, 0), duration);
}
Tween LocalMoveY(Transform& target, float end, float duration) {
    return MakeVector(target, VectorProperty::LocalY, Vector3(0, end, 0), duration);
}
Tween Rotate(Transform& target, const Vector3& endEuler, float duration, RotateMode mode) {
    // Euler mode keeps angles as numbers. As a quaternion, a 360 degree end is the same as no
    // turn, so whole turns need this mode.
    if (mode == RotateMode::Euler) return MakeEulerRotation(target, false, endEuler, duration);
    return MakeRotation(target, false, Quaternion::Euler(endEuler), duration);
}
Tween Rotate(Transform& target, const Quaternion& end, float duration) {
    return MakeRotation(target, false, end, duration);
}
Tween LocalRotate(Transform& target, const Vector3& endEuler, float duration, RotateMode mode) {
    if (mode == RotateMode::Euler) return MakeEulerRotation(target, true, endEuler, duration);
    return MakeRotation(target, true, Quaternion::Euler(endEuler), duration);
}
Tween LocalRotate(Transform& target, const Quaternion& end, float duration) {
    return MakeRotation(target, true, end, duration);
}
Tween Scale(Transform& target, float end, float duration) {
    return MakeVector(target, VectorProperty::LocalScale, Vector3(end, end, end), duration);
}
Tween Scale(Transform& target, const Vector3& end, float duration) {
    return MakeVector(target, VectorProperty::LocalScale, end, duration);
}

// The counterpart of MakeOn for values that are not on a transform: the two functions say how to
// read the start value and write each result.
template <typename C, typename V>
Tween MakeComponentTween(C& target, const V& end, float duration, V (*read)(const C&),
                         void (*write)(C&, const V&)) {
    auto core = Make<ComponentCore<C, V>>(duration);
    core->component = Ref<C>(target);
    core->target = Ref<Object>(target);
    core->hasTarget = true;
    core->given = end;
    core->read = read;
    core->write = write;
    return Tween(core);
}

std::vector<Vector3> PathPolyline(const std::vector<Vector3>& waypoints, PathType type, int resolution) {
    if (waypoints.size() < 2 || type == PathType::Linear) return waypoints;
    // A resolution below 1 counts as 1, which adds no points between waypoints. Three waypoints at
    // resolution 10 give 2 x 10 + 1 = 21 points.
    const int steps = std::max(1, resolution);
    const std::size_t n = waypoints.size();
    std::vector<Vector3> points;
    points.reserve((n - 1) * static_cast<std::size_t>(steps) + 1);
    points.push_back(waypoints.front());
    for (std::size_t i = 0; i + 1 < n; ++i) {
        // The first and last pieces have no outer neighbour, so the end waypoint stands in for it.
        const Vector3& p0 = waypoints[i == 0 ? 0 : i - 1];
        const Vector3& p1 = waypoints[i];
        const Vector3& p2 = waypoints[i + 1];
        const Vector3& p3 = waypoints[std::min(i + 2, n - 1)];
        for (int k = 1; k < steps; ++k)
            points.push_back(CatmullRom(p0, p1, p2, p3, static_cast<float>(k) / static_cast<float>(steps)));
        points.push_back(p2);  // exactly on the waypoint
    }
    return points;
}

Tween Path(Transform& target, std::vector<Vector3> waypoints, float duration, PathType type, int resolution) {
    // Fewer than two points leave nothing to travel, so the duration becomes 0 and a single loop
    // completes on its first advance. One point places the object there; none leaves it alone.
    const bool moves = waypoints.size() >= 2;
    auto core = MakeOn<PathCore>(target, moves ? duration : 0.0f);
    core->points = PathPolyline(waypoints, type, resolution);
    core->lengths.reserve(core->points.size());
    double total = 0;
    for (std::size_t i = 0; i < core->points.size(); ++i) {
        // The first length is 0 and the rest are running sums: points (0,0,0), (3,4,0), (3,4,2)
        // give 0, 5, 7.
        if (i > 0) {
            const Vector3 d = core->points[i] - core->points[i - 1];
            total += std::sqrt(static_cast<double>(d.x) * d.x + static_cast<double>(d.y) * d.y +
                               static_cast<double>(d.z) * d.z);
        }
        core->lengths.push_back(total);
    }
    return Tween(core);
}

Tween SizeDelta(RectTransform& target, const Vector2& end, float duration) {
    // The template arguments are spelled out because a lambda converts to a function pointer but
    // cannot be used to deduce one.
    return MakeComponentTween<RectTransform, Vector2>(
        target, end, duration, [](const RectTransform& r) { return r.sizeDelta(); },
        [](RectTransform& r, const Vector2& v) { r.SetSizeDelta(v); });
}

Tween Fade(CanvasGroup& target, float endAlpha, float duration) {
    return MakeComponentTween<CanvasGroup, float>(
        target, endAlpha, duration, [](const CanvasGroup& g) { return g.alpha; },
        [](CanvasGroup& g, const float& a) { g.alpha = a; });
}

Tween Fade(Graphic& target, float endAlpha, float duration) {
    return MakeComponentTween<Graphic, float>(
        target, endAlpha, duration, [](const Graphic& g) { return g.color().a; },
        [](Graphic& g, const float& a) {
            // Reads the colour at each write and changes only the alpha, so red, green and blue
            // set by other code during the fade are kept.
            Color c = g.color();
            c.a = a;
            g.SetColor(c);
        });
}

Tween DelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale) {
    auto core = Make<CallbackCore>(0);
    core->delay = std::max(0.0f, delay);
    core->ease = Ease::Linear;
    // A temporary handle shares the core, so this regroups the call itself. The default timing is
    // kept unless it is Fixed and the time scale is ignored; then the call moves to the frame
    // pass.
    Tween(core).SetUpdate(ignoreTimeScale);
    core->fn = std::move(fn);
    return Tween(core);
}

int Kill(Ref<Object> target, bool complete) {
    Library& library = Library::Instance();
    library.Attach();
    const Object::Handle handle = target.handle();
    if (handle.serial == 0) return 0;
    // A copy, because completing a tween runs callbacks that can add tweens or cause a compaction
    // while this loop is under way. Its shared_ptrs also keep each core alive to the end.
    const std::vector<std::shared_ptr<TweenCore>> snapshot = library.owned;
    int count = 0;
    for (const auto& core : snapshot) {
        // Tested at each turn, since an earlier completion may have ended this tween. Legs are
        // left to their sequence, which matches through them and is killed and counted as one.
        if (!core->active() || core->inSequence || !core->Targets(handle)) continue;
        ++count;
        if (complete) core->CompleteNow();
        // Does nothing when the completion above already ended the tween.
        core->KillNow();
    }
    if (count > 0) library.dirty = true;
    if (library.passDepth == 0 && library.dirty) library.Compact();
    return count;
}

int KillAll() {
    Library& library = Library::Instance();
    library.Attach();
    int count = 0;
    const std::size_t n = library.owned.size();
    for (std::size_t i = 0; i < n; ++i) {
        TweenCore& core = *library.owned[i];
        if (!core.active()) continue;
        // A leg appended since the last compaction is still in `owned`. It is killed but not
        // counted, because its sequence is.
        if (!core.inSequence) ++count;
        core.KillNow();
    }
    library.dirty = true;
    if (library.passDepth == 0) library.Compact();
    return count;
}

int ActiveCount() {
    Library& library = Library::Instance();
    library.Attach();
    int count = 0;
    for (const auto& core : library.owned)
        if (core->active() && !core->inSequence) ++count;
    return count;
}

}  // namespace engine::tween
