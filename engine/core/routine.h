#pragma once
// Routines: C++20 coroutines resumed by the frame driver, and keyed delayed calls.
//
//   engine::Routine Blink(engine::Ref<Lamp> lamp, int times) {   // inputs by value, never captures
//       for (int i = 0; i < times; ++i) {
//           lamp->Toggle();
//           co_await engine::WaitSeconds{0.5};
//       }
//       co_await FadeOut(lamp);                                     // nested: runs to its end first
//   }
//   auto handle = component.StartRoutine("blink", Blink(lamp, 3));  // "Toggle" runs inside this call
//
// Contract (RoutineScheduler, driven by the World once per frame; tests drive it by hand):
// - Start runs the routine's first segment inside the call. A segment is the code between two waits.
// - Waits: NextFrame{}; WaitFrames{n} (n <= 1 is the next frame); WaitSeconds{s} (scaled time, so never
//   while timeScale is 0); WaitRealSeconds{s} (unscaled, goes on at timeScale 0); EndOfFrame{};
//   NextFixedStep{}; WaitUntil{pred} and WaitWhile{pred}; any object with `bool IsDone() const` (also through
//   a pointer, shared_ptr or Ref to one; a RoutineHandle is one); another Routine, nested.
// - A wait begun in frame N is first checked in frame N+1's routines phase (RunFrame). EndOfFrame waits are
//   due at frame N's end (RunEndOfFrame) when begun before it, else at the next frame's. NextFixedStep waits
//   are due in the next fixed step (RunFixedStep). Routines due in one phase resume in the order their waits
//   began; a wait begun during a phase is not checked again in that phase.
// - Seconds are measured from the frame's clock when the wait began, against the frame's clock of the
//   checking frame (fixed steps do not count). A wait may end up to 1 microsecond early, so that rounding
//   of the accumulated clocks never costs a whole frame; a scaled wait also needs scaled time to have passed
//   since it began (so WaitSeconds{0} holds at timeScale 0 too).
// - A nested Routine starts at once: its first segment runs inside the co_await. The parent resumes
//   directly when the child ends (in the same phase), or goes straight on if the child ended in that first
//   segment.
// - Stop, StopNamed, StopAll and StopHost end routines at once. One stopped during its own segment (by
//   itself or anyone else) finishes the segment and is then destroyed, never resumed. Destroying a routine
//   destroys its frames, innermost first, which runs their locals' destructors.
// - An exception escaping a segment (or a wait's predicate) goes to the error sink as
//   "<demangled exception type>: <what()>" and a second line "  in routine \"<name>\" of <host>", and ends
//   that routine together with the routines awaiting it (its nesting parents); nothing else is touched.
// - Keyed delayed calls: InvokeLater (scaled seconds, due in the routines phase exactly as WaitSeconds,
//   in the same order as the routines' waits); CancelInvoke(key) cancels every pending call under the key,
//   CancelInvoke() all of the component's; IsInvoking. A call is no longer pending once it runs. StopHost
//   ends the host's routines and delayed calls alike. Exceptions are logged as for routines.
// - Hosts are plain ids: the scheduler knows nothing of objects. The World stops a host's routines when it
//   is deactivated or destroyed; disabling a component does not stop them.
// - Everything runs on the main thread: a call that changes state (start, stop, invoke, cancel, run a
//   phase) from another thread than the one that made the scheduler throws std::logic_error.
//
// Easy to miss: a coroutine lambda's captures live in the lambda object, which is gone by the time the
// routine resumes. Routines take their inputs as by-value parameters.

#include <concepts>
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

// Awaitables (co_await them inside a Routine).
struct NextFrame {};
struct WaitFrames {
    int frames = 1;
};
struct WaitSeconds {
    double seconds = 0;
};
struct WaitRealSeconds {
    double seconds = 0;
};
struct EndOfFrame {};
struct NextFixedStep {};
struct WaitUntil {
    std::function<bool()> predicate;
};
struct WaitWhile {
    std::function<bool()> predicate;
};

// Something a routine can wait on: `bool IsDone() const`.
template <class T>
concept DoneQueryable = requires(const T& t) {
    { t.IsDone() } -> std::convertible_to<bool>;
};
// A pointer-like to one (raw pointer, shared_ptr, Ref).
template <class T>
concept DoneQueryablePointer = !DoneQueryable<T> && requires(const T& t) {
    { t->IsDone() } -> std::convertible_to<bool>;
};

class Routine;
class RoutineScheduler;

namespace detail {
struct RoutineTask;

enum class WaitKind { kFrames, kSeconds, kRealSeconds, kEndOfFrame, kFixedStep, kCondition };

struct WaitSpec {
    WaitKind kind = WaitKind::kFrames;
    std::int64_t frames = 1;
    double seconds = 0;
    std::function<bool()> done;
};

struct RoutineStatus {
    std::uint64_t id = 0;
    bool finished = false;
};
}  // namespace detail

// The coroutine type of routines. Owns its frame until started; destroying an unstarted Routine destroys
// the frame without running any of it.
class [[nodiscard]] Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() noexcept = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // False for a default-constructed or moved-from Routine.
    bool valid() const noexcept { return static_cast<bool>(handle_); }

  private:
    friend class RoutineScheduler;
    friend struct promise_type;
    explicit Routine(Handle handle) noexcept : handle_(handle) {}
    Handle Release() noexcept { return std::exchange(handle_, {}); }

    Handle handle_{};
};

namespace detail {
struct WaitAwaiter {
    WaitSpec wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> awaiting);
    void await_resume() const noexcept {}
};

struct NestedAwaiter {
    Routine::Handle child;
    NestedAwaiter(Routine::Handle c) noexcept : child(c) {}
    NestedAwaiter(NestedAwaiter&& other) noexcept : child(std::exchange(other.child, {})) {}
    NestedAwaiter(const NestedAwaiter&) = delete;
    NestedAwaiter& operator=(const NestedAwaiter&) = delete;
    NestedAwaiter& operator=(NestedAwaiter&&) = delete;
    ~NestedAwaiter();
    bool await_ready() const noexcept { return !child; }
    bool await_suspend(std::coroutine_handle<Routine::promise_type> parent);
    void await_resume() const noexcept {}
};
}  // namespace detail

struct Routine::promise_type {
    detail::RoutineTask* task = nullptr;
    std::exception_ptr error;

    Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }

    detail::WaitAwaiter await_transform(NextFrame) { return {{detail::WaitKind::kFrames, 1, 0, {}}}; }
    detail::WaitAwaiter await_transform(WaitFrames w) {
        return {{detail::WaitKind::kFrames, w.frames < 1 ? 1 : w.frames, 0, {}}};
    }
    detail::WaitAwaiter await_transform(WaitSeconds w) {
        return {{detail::WaitKind::kSeconds, 1, w.seconds, {}}};
    }
    detail::WaitAwaiter await_transform(WaitRealSeconds w) {
        return {{detail::WaitKind::kRealSeconds, 1, w.seconds, {}}};
    }
    detail::WaitAwaiter await_transform(EndOfFrame) { return {{detail::WaitKind::kEndOfFrame, 1, 0, {}}}; }
    detail::WaitAwaiter await_transform(NextFixedStep) { return {{detail::WaitKind::kFixedStep, 1, 0, {}}}; }
    detail::WaitAwaiter await_transform(WaitUntil w) {
        return {{detail::WaitKind::kCondition, 1, 0, std::move(w.predicate)}};
    }
    detail::WaitAwaiter await_transform(WaitWhile w) {
        return {{detail::WaitKind::kCondition, 1, 0, [p = std::move(w.predicate)] { return !p(); }}};
    }
    detail::NestedAwaiter await_transform(Routine&& child) noexcept { return {child.Release()}; }
    detail::NestedAwaiter await_transform(Routine& child) noexcept { return {child.Release()}; }
    // The awaited object outlives the wait: it is a local of the frame or a temporary of the co_await's
    // full expression, both kept while suspended.
    template <DoneQueryable T>
    detail::WaitAwaiter await_transform(const T& awaited) {
        return {
            {detail::WaitKind::kCondition, 1, 0, [p = &awaited] { return static_cast<bool>(p->IsDone()); }}};
    }
    template <DoneQueryablePointer T>
    detail::WaitAwaiter await_transform(const T& pointer) {
        return {{detail::WaitKind::kCondition, 1, 0,
                 [p = &pointer] { return static_cast<bool>((*p)->IsDone()); }}};
    }
};

// Names one started routine. Empty when default-constructed or refused. Copies name the same routine.
// It is itself awaitable: IsDone() is true once the routine finished, failed or was stopped (and when empty).
class RoutineHandle {
  public:
    RoutineHandle() = default;

    explicit operator bool() const noexcept { return status_ != nullptr; }
    bool IsDone() const noexcept { return !status_ || status_->finished; }
    bool IsRunning() const noexcept { return status_ && !status_->finished; }
    // 0 when empty; unique in the process.
    std::uint64_t id() const noexcept { return status_ ? status_->id : 0; }

    friend bool operator==(const RoutineHandle& a, const RoutineHandle& b) noexcept {
        return a.id() == b.id();
    }

  private:
    friend class RoutineScheduler;
    explicit RoutineHandle(std::shared_ptr<const detail::RoutineStatus> status)
        : status_(std::move(status)) {}

    std::shared_ptr<const detail::RoutineStatus> status_;
};

// What the scheduler reads of the World's clocks. `time`/`unscaledTime` are the frame's (scaled and
// unscaled) seconds, `frame` the frame count, `fixedStep` the number of fixed steps begun so far, and
// `inFixedStep` tells a fixed step's clock (whose `time` is the fixed clock) from the frame's.
struct RoutineClock {
    double time = 0;
    double unscaledTime = 0;
    std::int64_t frame = 0;
    std::int64_t fixedStep = 0;
    bool inFixedStep = false;
};

class RoutineScheduler {
  public:
    RoutineScheduler();
    ~RoutineScheduler();  // destroys every routine left (their locals' destructors run) and delayed call
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Called after the frame's clocks advance (inFixedStep false) and at each fixed step (true).
    void SetClock(const RoutineClock& clock);
    // Where exception lines go; stderr until set.
    void SetErrorSink(std::function<void(const std::string& line)> sink);
    // Optional: describes a host for exception lines, e.g. "Lamp on \"Porch\"". Default: the ids.
    void SetHostDescriber(std::function<std::string(int hostObjectId, int componentId)> describer);

    // Runs the first segment inside the call. An empty Routine gives an empty handle.
    RoutineHandle Start(int hostObjectId, int componentId, std::string name, Routine routine);
    // A finished or empty handle: no-op.
    void Stop(const RoutineHandle& handle);
    // Every routine of the component started under that name.
    void StopNamed(int componentId, std::string_view name);
    void StopAll(int componentId);
    // Every routine and delayed call of every component of the host.
    void StopHost(int hostObjectId);
    // Destroys every routine and delayed call (World shutdown).
    void Clear();

    void InvokeLater(int hostObjectId, int componentId, std::string key, double seconds,
                     std::function<void()> fn);
    void CancelInvoke(int componentId, std::string_view key);
    void CancelInvoke(int componentId);
    bool IsInvoking(int componentId, std::string_view key) const;

    // Fixed-step routines (NextFixedStep), once per fixed step.
    void RunFixedStep();
    // The routines phase: frame waits and due delayed calls.
    void RunFrame();
    // End-of-frame routines.
    void RunEndOfFrame();

    // Routines started and not yet finished or stopped.
    std::size_t RoutineCount() const;
    std::size_t RoutineCount(int componentId) const;

  private:
    friend struct detail::WaitAwaiter;
    friend struct detail::NestedAwaiter;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
