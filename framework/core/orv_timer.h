#pragma once
// Lum::OrvTimer: delayed and repeated callbacks on the main thread, without a component per caller. All
// timers live in two class-wide lists, advanced by one component on the persistent host "Timers", made on the
// first schedule.
//
//   Lum::OrvTimer::Handle h;
//   Lum::OrvTimer::In(0.0f, [] { Tick(); }, 5, 1.0f, &h);           // now, then four more at 1 s intervals
//   Lum::OrvTimer::In(2.0f, {"OnShow", [&] { view.Show(); }});        // a named callback (MethodName
//   "OnShow") h.Cancel();
//
// Each frame makes up to MaxEventsPerFrame visits, walking the active list forward from where the previous
// frame stopped and wrapping at its end (an event may be visited several times a frame; the event after a
// removed one is passed over until the walk comes round). Times are float32 seconds of the scaled clock, or
// of the unscaled clock while OrvTimeUtility::ignoreTimeScale is set. A throwing callback is logged to the
// console as an error and its execution finishes as if it had returned; a paused or waiting event is
// accounted at most once per frame. Main thread only.
#include <any>
#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "framework/core/orv_time_utility.h"

namespace Lum {

struct CoreTesting;

class OrvTimer : public engine::Component {
  public:
    // A callback with an optional method name (used by MethodName and CancelAll(methodName)).
    template <class Signature>
    struct NamedCallback {
        std::function<Signature> function;
        std::string methodName;

        NamedCallback() = default;
        NamedCallback(std::nullptr_t) {}
        template <class F>
        requires std::constructible_from<std::function<Signature>, F &&> &&
            (!std::same_as<std::remove_cvref_t<F>, NamedCallback>)&&(
                !std::same_as<std::remove_cvref_t<F>, std::nullptr_t>)NamedCallback(F&& f)
            : function(std::forward<F>(f)) {}
        template <class F>
        requires std::constructible_from<std::function<Signature>, F &&> NamedCallback(std::string name,
                                                                                       F&& f)
            : function(std::forward<F>(f)), methodName(std::move(name)) {}
    };
    using Callback = NamedCallback<void()>;
    using ArgCallback = NamedCallback<void(const std::any&)>;

    class Event {
      public:
        int Id = 0;
        std::function<void()> Function;
        std::function<void(const std::any&)> ArgFunction;
        std::any Arguments;
        int Iterations = 1;
        float Interval = -1;
        float DueTime = 0;
        float StartTime = 0;
        float LifeTime = 0;
        bool Paused = false;
        bool CancelOnLoad = true;

        // The callback's method name, "delegate" for one given without a name, "" without callback.
        std::string MethodName() const;
        // "name(argument text)", or "(function = null)" without a method name.
        std::string MethodInfo() const;

      private:
        friend class OrvTimer;
        friend struct CoreTesting;
        std::string m_MethodName;
        int m_AccountedFrame = -1;  // frame of the last pause / lifetime accounting
    };

    // A caller-owned view of one scheduled event. It holds the event, so it never dangles; it is active while
    // the event still carries the id it had when bound (events are recycled under new ids).
    class Handle {
      public:
        bool Active() const;
        int Id() const { return m_Id; }
        bool Paused() const;
        void Paused(bool paused);
        int IterationsTotal() const { return m_StartIterations; }
        int IterationsLeft() const;
        float TimeOfInitiation() const;
        float TimeOfFirstIteration() const;
        float TimeOfNextIteration() const;
        float Interval() const;
        float Duration() const;
        float TimeUntilNextIteration() const;
        float DurationLeft() const;
        float TimeOfLastIteration() const;
        float Delay() const;
        float DurationTotal() const;
        std::string MethodName() const;
        std::string MethodInfo() const;
        bool CancelOnLoad() const;
        void CancelOnLoad(bool cancel);
        // Makes the event due at its next visit.
        void Execute();
        void Cancel();

      private:
        friend class OrvTimer;
        std::shared_ptr<Event> m_Event;
        int m_Id = 0;
        int m_StartIterations = 1;
        float m_FirstDueTime = 0;
    };

    struct Stats {
        int Created = 0;
        int Inactive = 0;
        int Active = 0;
    };

    static void In(float delay, Callback callback, Handle* handle = nullptr);
    static void In(float delay, Callback callback, int iterations, Handle* handle = nullptr);
    static void In(float delay, Callback callback, int iterations, float interval, Handle* handle = nullptr);
    static void In(float delay, ArgCallback callback, std::any arguments, Handle* handle = nullptr);
    static void In(float delay, ArgCallback callback, std::any arguments, int iterations,
                   Handle* handle = nullptr);
    static void In(float delay, ArgCallback callback, std::any arguments, int iterations, float interval,
                   Handle* handle = nullptr);
    // A stopwatch: a callback that does nothing, once, after 3,650 days.
    static void Start(Handle* handle);
    // Refused with a console error, leaving the handle untouched: no callback, or a delay or interval that
    // is NaN or infinite.
    static void Schedule(float time, Callback func, ArgCallback argFunc, std::any args, Handle* handle,
                         int iterations, float interval);

    static void Cancel(Handle* handle);
    static void CancelAll();
    static void CancelAll(const std::string& methodName);
    // Empties both lists at once; handles bound to the removed events still read active.
    static void DestroyAll();

    static Stats EditorGetStats();
    static std::string EditorGetMethodInfo(int eventIndex);
    static int EditorGetMethodId(int eventIndex);

    static inline int MaxEventsPerFrame = 500;

    void Awake() override;
    void Update() override;

  private:
    friend struct CoreTesting;

    static float Clock();
    static float FrameDelta();
    static void Step();
    static void Execute(const std::shared_ptr<Event>& event);
    static void Recycle(const std::shared_ptr<Event>& event);
    static void CancelEvent(Handle& handle);

    static inline engine::Ref<engine::SceneObject> m_MainObject;
    static inline std::vector<std::shared_ptr<Event>> m_Active;
    static inline std::vector<std::shared_ptr<Event>> m_Pool;
    static inline std::shared_ptr<Event> m_NewEvent;
    static inline int m_EventCount = 0;
    static inline int m_EventBatch = 0;
    static inline int m_EventIterator = 0;
};

}  // namespace Lum
