#pragma once
// IEnumeratorTool: lets code that is no component start and stop routines and defer actions to the frame
// step. Calls only enqueue; one component on a persistent object drains the queues every frame: stop-all,
// stops, starts (on itself), every immediate action, then at most one queued action.
//
//   int id = Lum::IEnumeratorTool::StartCoroutine(LoadGroup());    // starts on the next frame step
//   Lum::IEnumeratorTool::StopCoroutine(id);                        // before it started: it never starts
//   Lum::IEnumeratorTool::ExecAction([] { Refresh(); }, nullptr);
#include <cstdint>
#include <deque>
#include <functional>
#include <map>

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace Lum {

struct AssetsTesting;

class IEnumeratorTool : public engine::Component {
  public:
    struct ActionTask {
        std::function<void()> willDoAction;
        std::function<void()> callBackAction;
    };

    static std::int32_t StartCoroutine(engine::Routine routine);
    static void StopCoroutine(std::int32_t id);
    static void StopAllCroutine() { isStopAllCroutine = true; }
    static void WaitingForExec(float f, std::function<void()> action);
    static engine::Routine IE_WaitingForExec(float f, std::function<void()> action);
    static void ExecAction(std::function<void()> action, std::function<void()> callBack);
    static void ExecActionImmediately(std::function<void()> action, std::function<void()> callBack);

    void Update() override;

  private:
    friend struct AssetsTesting;
    static bool Enqueue(std::deque<ActionTask>& queue, std::function<void()> action,
                        std::function<void()> callBack);
    static void Run(ActionTask& task);

    static inline std::deque<ActionTask> actionTaskQueue;
    static inline std::deque<ActionTask> actionTaskQueueImmediately;
    static inline std::map<std::int32_t, engine::Routine> iEnumeratorDictionary;
    static inline std::map<std::int32_t, engine::RoutineHandle> coroutineDictionary;
    static inline std::deque<std::int32_t> IEnumeratorQueue;
    static inline std::int32_t counter = 0;
    static inline std::deque<std::int32_t> stopIEIdQueue;
    static inline bool isStopAllCroutine = false;
};

}  // namespace Lum
