/*
 * Runs delayed and repeating callbacks from one shared list, stepped by a single component on a
 * persistent host object. Schedule fills an event, taken from the pool if possible, and appends it
 * to the active list; Step walks that list within a budget per frame, and Execute runs what is due
 * and then either sets the next due time or recycles the event. Cancelling only zeroes the event's
 * id, and the walk removes it later. Handles compare ids, so they notice when their event has
 * ended or been reused.
 */
#include "framework/core/orv_timer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <fmt/format.h>

#include "engine/core/console.h"
#include "engine/core/guard.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "framework/core/string_format.h"

namespace Lum {

namespace {

// Joins a list of arguments with ", ", so 1 and 2 give "1, 2"; a value without a default text
// leaves an empty place between the commas.
std::string ArgumentText(const std::any& arguments) {
    if (const auto* list = std::any_cast<std::vector<std::any>>(&arguments)) {
        std::string out;
        for (std::size_t i = 0; i < list->size(); ++i) {
            if (i > 0) out.append(", ");
            out.append(DefaultTextOfAny((*list)[i]).value_or(""));
        }
        return out;
    }
    return DefaultTextOfAny(arguments).value_or("");
}

}  // namespace

// ---- Event ----

std::string OrvTimer::Event::MethodName() const {
    // Pooled events have no function, so their name is empty, which MethodInfo turns into its null
    // text.
    if (!Function && !ArgFunction) return "";
    // Timers without a name share the name "delegate", so cancelling by that name stops all of
    // them.
    return m_MethodName.empty() ? "delegate" : m_MethodName;
}

std::string OrvTimer::Event::MethodInfo() const {
    const std::string name = MethodName();
    if (name.empty()) return "(function = null)";
    return name + "(" + ArgumentText(Arguments) + ")";
}

// ---- Handle ----

bool OrvTimer::Handle::Active() const {
    // Events are reused, so the pointer alone proves nothing. A handle holding id 5 goes inactive
    // when its event is recycled (id 0) and stays so when that event returns as id 9.
    return m_Event && m_Id != 0 && m_Event->Id == m_Id;
}
bool OrvTimer::Handle::Paused() const {
    return Active() && m_Event->Paused;
}
void OrvTimer::Handle::Paused(bool paused) {
    // On an inactive handle the request is ignored, so an event reused by another timer is not
    // paused by mistake.
    if (Active()) m_Event->Paused = paused;
}
int OrvTimer::Handle::IterationsLeft() const {
    return Active() ? m_Event->Iterations : 0;
}
float OrvTimer::Handle::TimeOfInitiation() const {
    return Active() ? m_Event->StartTime : 0;
}
float OrvTimer::Handle::TimeOfFirstIteration() const {
    return Active() ? m_FirstDueTime : 0;
}
float OrvTimer::Handle::TimeOfNextIteration() const {
    return Active() ? m_Event->DueTime : 0;
}
float OrvTimer::Handle::Interval() const {
    return Active() ? m_Event->Interval : 0;
}
float OrvTimer::Handle::Duration() const {
    return Active() ? m_Event->LifeTime : 0;
}
float OrvTimer::Handle::TimeUntilNextIteration() const {
    return Active() ? m_Event->DueTime - OrvTimer::Clock() : 0;
}
float OrvTimer::Handle::DurationLeft() const {
    if (!Active()) return 0;
    // The wait for the next run plus one interval for each run after it: 0.5 s to go, 3 runs left
    // and an interval of 2 s give 0.5 + 2 * 2 = 4.5 s.
    return TimeUntilNextIteration() + m_Event->Interval * static_cast<float>(m_Event->Iterations - 1);
}
float OrvTimer::Handle::TimeOfLastIteration() const {
    return Active() ? OrvTimer::Clock() + DurationLeft() : 0;
}
float OrvTimer::Handle::Delay() const {
    const float start = Active() ? m_Event->StartTime : 0;
    const double d = static_cast<double>(m_FirstDueTime - start);
    // Rounded to milliseconds, because the due time was stored as delay plus clock and subtracting
    // the start again leaves float error.
    return static_cast<float>(std::nearbyint(d * 1000.0) / 1000.0);
}
float OrvTimer::Handle::DurationTotal() const {
    if (m_StartIterations > 1) return Delay() + Interval() * static_cast<float>(m_StartIterations);
    return Delay();
}
std::string OrvTimer::Handle::MethodName() const {
    return Active() ? m_Event->MethodName() : "";
}
std::string OrvTimer::Handle::MethodInfo() const {
    return Active() ? m_Event->MethodInfo() : "";
}
bool OrvTimer::Handle::CancelOnLoad() const {
    return Active() ? m_Event->CancelOnLoad : true;
}
void OrvTimer::Handle::CancelOnLoad(bool cancel) {
    if (Active())
        m_Event->CancelOnLoad = cancel;
    else
        engine::Console().Warning("(OrvTimer.Handle) Tried to set CancelOnLoad on inactive timer handle.");
}
void OrvTimer::Handle::Execute() {
    // The callback does not run inside this call but when the walk next reaches the event.
    if (Active()) m_Event->DueTime = OrvTimer::Clock();
}
void OrvTimer::Handle::Cancel() {
    OrvTimer::Cancel(this);
}

// ---- scheduling ----

float OrvTimer::Clock() {
    // Clock and FrameDelta must follow the same switch, since Step adds frame deltas to due times
    // measured on this clock.
    return OrvTimeUtility::ignoreTimeScale ? engine::Time().unscaledTime() : engine::Time().time();
}

float OrvTimer::FrameDelta() {
    return OrvTimeUtility::ignoreTimeScale ? engine::Time().unscaledDeltaTime() : engine::Time().deltaTime();
}

void OrvTimer::In(float delay, Callback callback, Handle* handle) {
    // The interval -1 tells Schedule to reuse the delay as the interval.
    Schedule(delay, std::move(callback), nullptr, {}, handle, 1, -1);
}
void OrvTimer::In(float delay, Callback callback, int iterations, Handle* handle) {
    Schedule(delay, std::move(callback), nullptr, {}, handle, iterations, -1);
}
void OrvTimer::In(float delay, Callback callback, int iterations, float interval, Handle* handle) {
    Schedule(delay, std::move(callback), nullptr, {}, handle, iterations, interval);
}
void OrvTimer::In(float delay, ArgCallback callback, std::any arguments, Handle* handle) {
    Schedule(delay, nullptr, std::move(callback), std::move(arguments), handle, 1, -1);
}
void OrvTimer::In(float delay, ArgCallback callback, std::any arguments, int iterations, Handle* handle) {
    Schedule(delay, nullptr, std::move(callback), std::move(arguments), handle, iterations, -1);
}
void OrvTimer::In(float delay, ArgCallback callback, std::any arguments, int iterations, float interval,
                  Handle* handle) {
    Schedule(delay, nullptr, std::move(callback), std::move(arguments), handle, iterations, interval);
}

// The callback is empty but not null, because Schedule rejects a null one; the caller reads the
// elapsed time from the handle, for example through Duration.
void OrvTimer::Start(Handle* handle) {
    In(
        315360000.0f, [] {}, handle);
}

void OrvTimer::Schedule(float time, Callback func, ArgCallback argFunc, std::any args, Handle* handle,
                        int iterations, float interval) {
    if (!func.function && !argFunc.function) {
        engine::Console().Error("Error: (OrvTimer) Aborted event because function is null.");
        return;
    }
    // A NaN time never comes due (every comparison is false) and would stay in the active list for ever.
    if (!std::isfinite(time) || !std::isfinite(interval)) {
        engine::Console().Error(fmt::format(
            "Error: (OrvTimer) Aborted event because its delay ({}) or interval ({}) is not a finite number.",
            time, interval));
        return;
    }
    // The host is made on the first accepted schedule and marked persistent; Awake lets only the
    // component on this object stay.
    if (!m_MainObject) {
        engine::World& world = engine::World::Current();
        engine::SceneObject& host = world.CreateObject("Timers");
        world.MarkPersistent(host);
        m_MainObject = host;  // set before the component wakes, so it knows it sits on the host
        host.AddComponent<OrvTimer>();
    }
    if (!m_Pool.empty()) {
        m_NewEvent = m_Pool.front();
        m_Pool.erase(m_Pool.begin());
    } else {
        m_NewEvent = std::make_shared<Event>();
    }
    Event& e = *m_NewEvent;
    // A negative delay counts as 0, so the event is due the first time the walk reaches it.
    time = std::max(time, 0.0f);
    // Exactly -1 means the delay: delay 2 with interval -1 repeats every 2 s. Other values of 0 or
    // less become 0, and such a timer is due again at once, so it can run several times in one
    // step.
    if (interval == -1)
        interval = time;
    else if (interval <= 0)
        interval = 0;
    // A fresh id for every schedule is what lets old handles recognise that a reused event is no
    // longer theirs.
    e.Id = ++m_EventCount;
    if (func.function) {
        e.Function = std::move(func.function);
        e.m_MethodName = std::move(func.methodName);
    } else {
        e.ArgFunction = std::move(argFunc.function);
        e.Arguments = std::move(args);
        e.m_MethodName = std::move(argFunc.methodName);
    }
    const float now = Clock();
    e.StartTime = now;
    e.DueTime = time + now;
    e.Interval = interval;
    e.LifeTime = 0;
    // 0 means endless, because Execute counts down only from values above 0; negative counts are
    // treated the same way.
    e.Iterations = std::max(iterations, 0);
    e.Paused = false;
    // Matches no real frame, so the event's waiting time is counted from its first visit.
    e.m_AccountedFrame = -1;
    m_Active.push_back(m_NewEvent);

    if (handle) {
        // Scheduling through a handle replaces its earlier timer.
        if (handle->Active()) CancelEvent(*handle);
        handle->m_Id = e.Id;
        // Searched from the back, where the new event has just been added.
        for (auto it = m_Active.rbegin(); it != m_Active.rend(); ++it) {
            if ((*it)->Id == e.Id) {
                handle->m_Event = *it;
                break;
            }
        }
        // Copied into the handle because the event's own count and due time change as it runs.
        handle->m_StartIterations = handle->m_Event->Iterations;
        handle->m_FirstDueTime = handle->m_Event->DueTime;
    }
    m_NewEvent.reset();
}

// Only marks the event and leaves it in the active list, so cancelling from inside a callback does
// not shift the list under the walk. Execute recycles it on the next visit.
void OrvTimer::CancelEvent(Handle& handle) {
    handle.m_Id = 0;
    handle.m_Event->DueTime = 0;
    handle.m_Event->Id = 0;
}

void OrvTimer::Cancel(Handle* handle) {
    // A null or already inactive handle is ignored, so cancelling twice does no harm.
    if (handle && handle->Active()) CancelEvent(*handle);
}

void OrvTimer::CancelAll() {
    // Handles turn inactive at once, while the events go back to the pool only as the walk reaches
    // them.
    for (const auto& e : m_Active) e->Id = 0;
}

void OrvTimer::CancelAll(const std::string& methodName) {
    for (const auto& e : m_Active)
        if (e->MethodName() == methodName) e->Id = 0;
}

void OrvTimer::DestroyAll() {
    m_Active.clear();
    m_Pool.clear();
}

OrvTimer::Stats OrvTimer::EditorGetStats() {
    Stats stats;
    // Includes cancelled events that the walk has not yet recycled.
    stats.Active = static_cast<int>(m_Active.size());
    stats.Inactive = static_cast<int>(m_Pool.size());
    stats.Created = stats.Active + stats.Inactive;
    return stats;
}

std::string OrvTimer::EditorGetMethodInfo(int eventIndex) {
    if (eventIndex < 0 || eventIndex >= static_cast<int>(m_Active.size())) return "Argument out of range.";
    return m_Active[static_cast<std::size_t>(eventIndex)]->MethodInfo();
}

int OrvTimer::EditorGetMethodId(int eventIndex) {
    // 0 is also the id of a cancelled event, so the result does not tell the two cases apart.
    if (eventIndex < 0 || eventIndex >= static_cast<int>(m_Active.size())) return 0;
    return m_Active[static_cast<std::size_t>(eventIndex)]->Id;
}

// ---- the frame step ----

void OrvTimer::Awake() {
    // Only the component on the host runs the timers; one added anywhere else removes itself.
    if (!m_MainObject || m_MainObject.Get() != &object()) engine::Destroy(*this);
}

void OrvTimer::Update() {
    // Keeps a component that is not on the host, or is about to be destroyed, from advancing the
    // shared timers.
    if (IsPendingDestroy() || m_MainObject.Get() != &object()) return;
    Step();
}

// Visits at most MaxEventsPerFrame events and resumes next frame where it stopped. With 5 events,
// a limit of 3 and a start at 0, one frame visits 0, 1, 2 and the next 3, 4, 0; with fewer events
// than the limit, the walk goes round several times.
void OrvTimer::Step() {
    const float now = Clock();
    const float delta = FrameDelta();
    const int frame = engine::Time().frameCount();
    // The walk's position and count live in locals during the step (no callback touches them) and are
    // stored back at its end, so the iterator is kept across frames.
    int iterator = m_EventIterator;
    int batch = 0;
    const int limit = MaxEventsPerFrame;
    // Emptiness is tested on every round because a callback may call DestroyAll.
    while (!m_Active.empty() && batch < limit) {
        if (iterator < 0) {
            iterator = 0;
            break;
        }
        // Wraps to the front, and also brings the index back into range after the list has shrunk.
        if (iterator > static_cast<int>(m_Active.size()) - 1) iterator = 0;
        Event* event = m_Active[static_cast<std::size_t>(iterator)].get();
        // Cancelled events take this branch whatever their due time, so that Execute can recycle
        // them without a call.
        if (now >= event->DueTime || event->Id == 0) {
            // Held here: the callback may cancel, reschedule, schedule or DestroyAll() while it runs.
            const std::shared_ptr<Event> held = m_Active[static_cast<std::size_t>(iterator)];
            Execute(held);
        } else if (event->m_AccountedFrame != frame) {
            // Once per frame, however often the walk passes by: a pause moves the due time by exactly the
            // paused time, and the lifetime is the time waited.
            event->m_AccountedFrame = frame;
            if (event->Paused)
                event->DueTime += delta;
            else
                event->LifeTime += delta;
        }
        ++iterator;
        ++batch;
    }
    m_EventIterator = iterator;
    m_EventBatch = batch;
}

void OrvTimer::Execute(const std::shared_ptr<Event>& event) {
    Event& e = *event;
    if (e.Id == 0) {
        Recycle(event);
        return;
    }
    if (e.Function) {
        engine::Guard(e.Function, [&] { return "OrvTimer callback " + e.MethodName(); });
    } else if (e.ArgFunction) {
        engine::Guard([&] { e.ArgFunction(e.Arguments); },
                      [&] { return "OrvTimer callback " + e.MethodName(); });
    } else {
        engine::Console().Error("Error: (OrvTimer.Event) Aborted event because function is null.");
        Recycle(event);
        return;
    }
    // With 3 iterations the count goes 3 to 2, 2 to 1, and the run that finds 1 is the last. A
    // count of 0 skips this block and repeats until cancelled.
    if (e.Iterations > 0) {
        if (e.Iterations-- == 1) {
            Recycle(event);
            return;
        }
    }
    // Counted from now, not from the old due time: a run due at 1.0 but made at 1.02 with interval
    // 1 comes next at 2.02. A callback that cancelled its own timer may also get here; its id of 0
    // still gets the event recycled on the next visit.
    e.DueTime = Clock() + e.Interval;
}

// The reference must not point into m_Active, because the erase below would change what it refers
// to; Step passes its own copy.
void OrvTimer::Recycle(const std::shared_ptr<Event>& event) {
    Event& e = *event;
    e.Id = 0;
    e.DueTime = 0;
    e.StartTime = 0;
    // Both must be cleared: Schedule sets only one of them, and Execute prefers Function, so a
    // leftover would run in place of a new ArgFunction. It also frees what the callbacks captured.
    e.Function = nullptr;
    e.ArgFunction = nullptr;
    e.Arguments.reset();
    e.m_MethodName.clear();
    e.CancelOnLoad = true;
    auto it = std::find(m_Active.begin(), m_Active.end(), event);
    // After a DestroyAll from the callback the event is no longer listed; it is then not pooled
    // and goes away with its last owner.
    if (it != m_Active.end()) {
        m_Active.erase(it);
        m_Pool.push_back(event);
    }
}

}  // namespace Lum
