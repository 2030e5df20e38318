/*
 * Runs coroutine routines and delayed calls on the main thread, resuming each when its wait is
 * over. Start runs a routine at once up to its first wait; the awaiter stores that wait and the
 * current clocks in the task, and Drive queues the task's id for the matching phase. SetClock has
 * to come before the Run calls, which go through their list in the order the waits began. The maps
 * own tasks and calls while the lists hold bare ids, so a stop or cancel leaves a stale id for the
 * next pass to drop.
 */
#include "engine/core/routine.h"

#include "engine/core/demangle.h"

#include <fmt/core.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <thread>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {

// Shared by routines and delayed calls of every scheduler, so a handle never names another's routine.
std::uint64_t g_nextId = 0;

// Rounding slack of the accumulated double clocks (see the header).
constexpr double kSecondsSlack = 1e-6;

}  // namespace

namespace detail {

// Clocks at the moment a wait (or a delayed call) began.
struct WaitStart {
    std::int64_t frame = 0;
    double time = 0;
    double unscaledTime = 0;
    std::int64_t fixedStep = 0;
    std::int64_t endOfFrame = 0;  // the frame whose end-of-frame phase is due
};

// One started routine with its stack of nested coroutines. It lives behind a unique_ptr in the
// tasks map, so the raw pointer kept in each promise stays valid when the map changes.
struct RoutineTask {
    RoutineScheduler* owner = nullptr;
    std::uint64_t id = 0;
    int host = 0;
    int component = 0;
    std::string name;
    // Outermost first; the last one is the innermost nested routine, the one that waits. Owned here.
    std::vector<Routine::Handle> chain;
    std::shared_ptr<RoutineStatus> status;
    WaitSpec wait;
    WaitStart start;
    // True while its code (or its wait's predicate) is on the stack: a stop then only marks it, and the
    // scheduler destroys it once that code returns.
    bool running = false;
    bool stopped = false;
};

}  // namespace detail

struct RoutineScheduler::Impl {
    struct DelayedCall {
        int host = 0;
        int component = 0;
        std::string key;
        double seconds = 0;
        detail::WaitStart start;
        std::function<void()> fn;
    };

    // The frame's clocks (a fixed step's clock only moves the step count).
    std::int64_t frame = 0;
    double frameTime = 0;
    double frameUnscaledTime = 0;
    std::int64_t fixedStep = 0;
    // Starts at -1 so that frame 0 counts as not yet having had its end-of-frame phase.
    std::int64_t endOfFrameRan = -1;
    bool closing = false;
    std::thread::id mainThread = std::this_thread::get_id();

    std::function<void(const std::string&)> errorSink;
    std::function<std::string(int, int)> describer;

    std::map<std::uint64_t, std::unique_ptr<detail::RoutineTask>> tasks;
    std::map<std::uint64_t, DelayedCall> calls;
    // Routines and calls per host, so that deactivating or destroying an object without any costs a lookup.
    std::unordered_map<int, int> hostUses;
    // Ids in the order their waits began, one list per phase; entries of ended routines or calls are
    // dropped when met.
    std::vector<std::uint64_t> frameList;
    std::vector<std::uint64_t> fixedList;
    std::vector<std::uint64_t> endList;

    void CheckThread(const char* call) const {
        if (std::this_thread::get_id() != mainThread) {
            throw std::logic_error(fmt::format("RoutineScheduler::{} called off the main thread", call));
        }
    }

    void UseHost(int host) { ++hostUses[host]; }
    // The entry goes at zero, since StopHost takes a missing host to mean that it has nothing to
    // stop.
    void ReleaseHost(int host) {
        auto it = hostUses.find(host);
        if (it != hostUses.end() && --it->second == 0) hostUses.erase(it);
    }

    template <class Match>
    void EraseCallsWhere(Match match) {
        for (auto it = calls.begin(); it != calls.end();) {
            if (match(it->second)) {
                ReleaseHost(it->second.host);
                it = calls.erase(it);
            } else {
                ++it;
            }
        }
    }

    // An end-of-frame wait begun in frame 7 before that phase is due in frame 7; one begun during
    // or after the phase is due in frame 8.
    detail::WaitStart Now() const {
        return {frame, frameTime, frameUnscaledTime, fixedStep, endOfFrameRan >= frame ? frame + 1 : frame};
    }

    std::string Where(int host, int component) const {
        if (describer) return describer(host, component);
        return fmt::format("component {} of object {}", component, host);
    }

    void ReportError(const std::exception_ptr& error, const std::string& where) {
        std::string line = fmt::format("{}\n  in {}", DescribeException(error), where);
        if (errorSink) {
            errorSink(line);
        } else {
            std::fprintf(stderr, "%s\n", line.c_str());
        }
    }

    void ReportRoutineError(const detail::RoutineTask& task, const std::exception_ptr& error) {
        ReportError(error, fmt::format("routine \"{}\" of {}", task.name, Where(task.host, task.component)));
    }

    // A 0.3 second wait passes at 0.2999995 elapsed, so rounding in the clocks does not cost it an
    // extra frame.
    bool SecondsPassed(double elapsed, double seconds) const { return elapsed >= seconds - kSecondsSlack; }

    // Whether a frame-phase wait is due now. May run the wait's predicate.
    bool FrameWaitDue(detail::RoutineTask& task) const {
        const detail::WaitStart& s = task.start;
        // No frame-phase wait ends in the frame it began, not even one of zero length.
        if (frame <= s.frame) return false;
        switch (task.wait.kind) {
            case detail::WaitKind::kFrames:
                return frame - s.frame >= task.wait.frames;
            case detail::WaitKind::kSeconds: {
                double elapsed = frameTime - s.time;
                // Elapsed time must be above zero, so even a wait of 0 seconds holds while this
                // clock stands still. The unscaled case below has no such test.
                return elapsed > 0 && SecondsPassed(elapsed, task.wait.seconds);
            }
            case detail::WaitKind::kRealSeconds:
                return SecondsPassed(frameUnscaledTime - s.unscaledTime, task.wait.seconds);
            case detail::WaitKind::kCondition:
                return task.wait.done();
            default:
                return false;
        }
    }

    bool CallDue(const DelayedCall& call) const {
        if (frame <= call.start.frame) return false;
        double elapsed = frameTime - call.start.time;
        return elapsed > 0 && SecondsPassed(elapsed, call.seconds);
    }

    // Queues the task by the wait it holds now, so the awaiter must have stored the new wait
    // before this runs. The list decides which phase tests it.
    void Enlist(detail::RoutineTask& task) {
        switch (task.wait.kind) {
            case detail::WaitKind::kEndOfFrame:
                endList.push_back(task.id);
                break;
            case detail::WaitKind::kFixedStep:
                fixedList.push_back(task.id);
                break;
            default:
                frameList.push_back(task.id);
                break;
        }
    }

    // Removes the routine, then destroys its frames innermost first. Their destructors may call back
    // into the scheduler; by then the routine is gone from every lookup.
    void Finish(std::uint64_t id) {
        auto it = tasks.find(id);
        if (it == tasks.end()) return;
        std::unique_ptr<detail::RoutineTask> task = std::move(it->second);
        tasks.erase(it);
        ReleaseHost(task->host);
        task->status->finished = true;
        // A nested frame may refer to locals of its parent, so it must go first. Parents do not
        // destroy children themselves, because NestedAwaiter gives up its child when the chain
        // takes it.
        while (!task->chain.empty()) {
            Routine::Handle frame = task->chain.back();
            task->chain.pop_back();
            frame.destroy();
        }
    }

    void StopId(std::uint64_t id) {
        auto it = tasks.find(id);
        if (it == tasks.end()) return;
        if (it->second->running) {
            it->second->stopped = true;
        } else {
            Finish(id);
        }
    }

    template <class Match>
    void StopWhere(Match match) {
        // Ids are gathered first because StopId can erase from the map and frame destructors can
        // stop further routines; StopId ignores an id that is gone by then.
        std::vector<std::uint64_t> ids;
        for (const auto& [id, task] : tasks) {
            if (match(*task)) ids.push_back(id);
        }
        for (std::uint64_t id : ids) StopId(id);
    }

    // Resumes the innermost frame and follows the chain: a nested routine that ends hands control straight
    // back to its parent. Returns when the routine waits again, ends, fails or was stopped.
    void Drive(detail::RoutineTask* task) {
        task->running = true;
        task->chain.back().resume();
        for (;;) {
            Routine::Handle innermost = task->chain.back();
            if (!innermost.done()) break;
            // An error in a nested routine ends the whole chain; the parents are not resumed and
            // so cannot catch it. It is reported before Finish frees the task that holds the name.
            if (std::exception_ptr error = innermost.promise().error) {
                task->running = false;
                ReportRoutineError(*task, error);
                Finish(task->id);
                return;
            }
            if (task->chain.size() == 1) break;
            task->chain.pop_back();
            innermost.destroy();
            // A stop made by the nested code, or by its destructors, keeps the parent from running
            // on.
            if (task->stopped) break;
            task->chain.back().resume();
        }
        task->running = false;
        if (task->stopped || task->chain.back().done()) {
            Finish(task->id);
        } else {
            Enlist(*task);
        }
    }

    enum class Phase { kFrame, kFixedStep, kEndOfFrame };

    // Tells whether the wait is over in this phase. For a condition it may also end the routine,
    // so after false the caller must look the id up again before using the task.
    bool Due(detail::RoutineTask& task, Phase phase) {
        switch (phase) {
            case Phase::kFixedStep:
                return fixedStep > task.start.fixedStep;
            case Phase::kEndOfFrame:
                return frame >= task.start.endOfFrame;
            case Phase::kFrame:
                break;
        }
        if (task.wait.kind != detail::WaitKind::kCondition) return FrameWaitDue(task);
        // The predicate is user code: it may stop this very routine, whose wait holds the predicate.
        task.running = true;
        bool due = false;
        try {
            due = FrameWaitDue(task);
        } catch (...) {
            task.running = false;
            // A throwing predicate ends its routine, as an exception in the routine's own code
            // does.
            ReportRoutineError(task, std::current_exception());
            Finish(task.id);
            return false;
        }
        task.running = false;
        if (task.stopped) {
            Finish(task.id);
            return false;
        }
        return due;
    }

    // The id must still be in calls. The entry is removed before the function runs, so the
    // function can queue or cancel calls under its own key.
    void RunCall(std::uint64_t id) {
        auto it = calls.find(id);
        DelayedCall call = std::move(it->second);
        calls.erase(it);
        ReleaseHost(call.host);
        try {
            call.fn();
        } catch (...) {
            ReportError(std::current_exception(),
                        fmt::format("delayed call \"{}\" of {}", call.key, Where(call.host, call.component)));
        }
    }

    void RunList(std::vector<std::uint64_t>& list, Phase phase) {
        std::vector<std::uint64_t> snapshot;
        // Emptying the list first sends waits begun during the pass to the next one. With 1, 2, 3
        // queued and only 2 due, 2 runs, and if it waits for this phase again the list ends as 1,
        // 3, 2.
        snapshot.swap(list);
        std::vector<std::uint64_t> waiting;
        for (std::uint64_t id : snapshot) {
            if (auto it = tasks.find(id); it != tasks.end()) {
                detail::RoutineTask* task = it->second.get();
                if (Due(*task, phase)) {
                    Drive(task);
                } else if (tasks.count(id) != 0) {
                    waiting.push_back(id);
                }
            } else if (auto call = calls.find(id); call != calls.end()) {
                if (CallDue(call->second)) {
                    RunCall(id);
                } else {
                    waiting.push_back(id);
                }
            }
        }
        // Waits begun during this phase come after the older ones.
        waiting.insert(waiting.end(), list.begin(), list.end());
        list.swap(waiting);
    }

    void DestroyAll() {
        EraseCallsWhere([](const DelayedCall&) { return true; });
        StopWhere([](const detail::RoutineTask&) { return true; });
    }
};

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

namespace detail {

// Hands the wait to the task with the clocks of this moment. Returning void always suspends, which
// brings control back to Drive or to the await_suspend that started this routine.
void WaitAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> awaiting) {
    RoutineTask* task = awaiting.promise().task;
    task->wait = std::move(wait);
    task->start = task->owner->impl_->Now();
}

NestedAwaiter::~NestedAwaiter() {
    if (child) child.destroy();
}

// Runs the child at once, inside the parent's turn. True leaves the parent suspended with the
// child on the chain; false means that the child ended without waiting, and the parent goes on in
// the same call.
bool NestedAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> parent) {
    RoutineTask* task = parent.promise().task;
    Routine::Handle started = std::exchange(child, {});
    started.promise().task = task;
    // Pushed before resuming, so that a deeper nested routine started by the child lands behind it
    // on the chain.
    task->chain.push_back(started);
    started.resume();
    if (!started.done() || started.promise().error) return true;  // waits, or failed: the driver sees it
    task->chain.pop_back();
    started.destroy();
    return false;
}

}  // namespace detail

RoutineScheduler::RoutineScheduler() : impl_(std::make_unique<Impl>()) {}

RoutineScheduler::~RoutineScheduler() {
    // Set first, so that Start and InvokeLater refuse what frame destructors try to add during the
    // teardown.
    impl_->closing = true;
    impl_->DestroyAll();
}

void RoutineScheduler::SetClock(const RoutineClock& clock) {
    Impl& s = *impl_;
    s.frame = clock.frame;
    s.fixedStep = std::max(s.fixedStep, clock.fixedStep);
    // Inside a fixed step the frame times stay put, so second-based waits begun there count from
    // the frame's time.
    if (!clock.inFixedStep) {
        s.frameTime = clock.time;
        s.frameUnscaledTime = clock.unscaledTime;
    }
}

void RoutineScheduler::SetErrorSink(std::function<void(const std::string& line)> sink) {
    impl_->errorSink = std::move(sink);
}

void RoutineScheduler::SetHostDescriber(
    std::function<std::string(int hostObjectId, int componentId)> describer) {
    impl_->describer = std::move(describer);
}

RoutineHandle RoutineScheduler::Start(int hostObjectId, int componentId, std::string name, Routine routine) {
    Impl& s = *impl_;
    s.CheckThread("Start");
    // A refused routine is destroyed with the parameter, and the caller gets an empty handle.
    if (!routine.valid() || s.closing) return {};
    auto task = std::make_unique<detail::RoutineTask>();
    task->owner = this;
    task->id = ++g_nextId;
    task->host = hostObjectId;
    task->component = componentId;
    task->name = std::move(name);
    task->status = std::make_shared<detail::RoutineStatus>();
    task->status->id = task->id;
    Routine::Handle frame = routine.Release();
    frame.promise().task = task.get();
    task->chain.push_back(frame);
    // Made before Drive, which may finish the routine and free the task; the handle then still has
    // the shared status.
    RoutineHandle handle(task->status);
    detail::RoutineTask* raw = task.get();
    s.tasks.emplace(task->id, std::move(task));
    s.UseHost(hostObjectId);
    s.Drive(raw);
    return handle;
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    impl_->CheckThread("Stop");
    if (handle.IsDone()) return;
    impl_->StopId(handle.id());
}

// Stops every routine of the component with this name; delayed calls are left to CancelInvoke.
void RoutineScheduler::StopNamed(int componentId, std::string_view name) {
    impl_->CheckThread("StopNamed");
    impl_->StopWhere(
        [&](const detail::RoutineTask& t) { return t.component == componentId && t.name == name; });
}

void RoutineScheduler::StopAll(int componentId) {
    impl_->CheckThread("StopAll");
    impl_->StopWhere([&](const detail::RoutineTask& t) { return t.component == componentId; });
}

void RoutineScheduler::StopHost(int hostObjectId) {
    Impl& s = *impl_;
    s.CheckThread("StopHost");
    if (s.hostUses.count(hostObjectId) == 0) return;
    s.EraseCallsWhere([&](const Impl::DelayedCall& call) { return call.host == hostObjectId; });
    s.StopWhere([&](const detail::RoutineTask& t) { return t.host == hostObjectId; });
}

void RoutineScheduler::Clear() {
    impl_->CheckThread("Clear");
    impl_->DestroyAll();
}

// Queues on the same list as frame waits, so calls and routines take their turns in one common
// order. A call of 0.5 seconds made at time 10 runs in the first later frame whose time reaches
// about 10.5.
void RoutineScheduler::InvokeLater(int hostObjectId, int componentId, std::string key, double seconds,
                                   std::function<void()> fn) {
    Impl& s = *impl_;
    s.CheckThread("InvokeLater");
    if (s.closing || !fn) return;
    std::uint64_t id = ++g_nextId;
    s.UseHost(hostObjectId);
    s.calls.emplace(
        id, Impl::DelayedCall{hostObjectId, componentId, std::move(key), seconds, s.Now(), std::move(fn)});
    s.frameList.push_back(id);
}

void RoutineScheduler::CancelInvoke(int componentId, std::string_view key) {
    impl_->CheckThread("CancelInvoke");
    // The id stays in frameList; the next RunFrame finds no call for it and drops it.
    impl_->EraseCallsWhere(
        [&](const Impl::DelayedCall& call) { return call.component == componentId && call.key == key; });
}

void RoutineScheduler::CancelInvoke(int componentId) {
    impl_->CheckThread("CancelInvoke");
    impl_->EraseCallsWhere([&](const Impl::DelayedCall& call) { return call.component == componentId; });
}

// A call that is already running no longer counts, because RunCall removes it first.
bool RoutineScheduler::IsInvoking(int componentId, std::string_view key) const {
    for (const auto& [id, call] : impl_->calls) {
        if (call.component == componentId && call.key == key) return true;
    }
    return false;
}

void RoutineScheduler::RunFixedStep() {
    impl_->CheckThread("RunFixedStep");
    impl_->RunList(impl_->fixedList, Impl::Phase::kFixedStep);
}

void RoutineScheduler::RunFrame() {
    impl_->CheckThread("RunFrame");
    impl_->RunList(impl_->frameList, Impl::Phase::kFrame);
}

void RoutineScheduler::RunEndOfFrame() {
    impl_->CheckThread("RunEndOfFrame");
    // Set before the pass, so that a wait begun during it is due in the next frame, even if this
    // runs twice in one frame.
    impl_->endOfFrameRan = impl_->frame;
    impl_->RunList(impl_->endList, Impl::Phase::kEndOfFrame);
}

// A running routine that was stopped still counts until its code returns.
std::size_t RoutineScheduler::RoutineCount() const {
    return impl_->tasks.size();
}

std::size_t RoutineScheduler::RoutineCount(int componentId) const {
    std::size_t count = 0;
    for (const auto& [id, task] : impl_->tasks) {
        if (task->component == componentId) ++count;
    }
    return count;
}

}  // namespace engine
