/*
 * Static calls put routine ids, stop ids and actions into shared queues, and Update does the work
 * in a fixed order. An id is handed out at the call, while its routine waits in
 * iEnumeratorDictionary until Update starts it and files the handle in coroutineDictionary, where
 * a later stop finds it.
 */
#include "framework/assets/i_enumerator_tool.h"

#include <algorithm>

#include "engine/core/console.h"
#include "framework/core/string_format.h"

namespace Lum {

std::int32_t IEnumeratorTool::StartCoroutine(engine::Routine routine) {
    const std::int32_t id = ++counter;
    IEnumeratorQueue.push_back(id);
    iEnumeratorDictionary.emplace(id, std::move(routine));
    return id;
}

void IEnumeratorTool::StopCoroutine(std::int32_t id) {
    stopIEIdQueue.push_back(id);
}

// The wait is itself a queued routine, so it begins when Update starts it, not at this call.
void IEnumeratorTool::WaitingForExec(float f, std::function<void()> action) {
    StartCoroutine(IE_WaitingForExec(f, std::move(action)));
}

engine::Routine IEnumeratorTool::IE_WaitingForExec(float f, std::function<void()> action) {
    co_await engine::WaitRealSeconds{f};
    if (action) action();
}

bool IEnumeratorTool::Enqueue(std::deque<ActionTask>& queue, std::function<void()> action,
                              std::function<void()> callBack) {
    // Refused here rather than at its turn, so the tasks behind it are not held up.
    if (!action) {
        engine::Console().Error("IEnumeratorTool: a task needs an action to do");
        return false;
    }
    queue.push_back(ActionTask{std::move(action), std::move(callBack)});
    return true;
}

void IEnumeratorTool::ExecAction(std::function<void()> action, std::function<void()> callBack) {
    Enqueue(actionTaskQueue, std::move(action), std::move(callBack));
}

void IEnumeratorTool::ExecActionImmediately(std::function<void()> action, std::function<void()> callBack) {
    Enqueue(actionTaskQueueImmediately, std::move(action), std::move(callBack));
}

// Enqueue has refused empty actions, so only the callback needs a check; calling an empty
// std::function would throw.
void IEnumeratorTool::Run(ActionTask& task) {
    task.willDoAction();
    if (task.callBackAction) task.callBackAction();
}

void IEnumeratorTool::Update() {
    if (isStopAllCroutine) {
        engine::Console().Info("停止所有携程");
        StopAllRoutines();
        isStopAllCroutine = false;
    }
    // Stops come before starts, so an id queued and stopped between two steps is still in
    // iEnumeratorDictionary and can be dropped there.
    while (!stopIEIdQueue.empty()) {
        const std::int32_t id = stopIEIdQueue.front();
        stopIEIdQueue.pop_front();
        if (const auto it = coroutineDictionary.find(id); it != coroutineDictionary.end()) {
            StopRoutine(it->second);
            coroutineDictionary.erase(it);
        } else if (const auto waiting = iEnumeratorDictionary.find(id);
                   waiting != iEnumeratorDictionary.end()) {
            // Stopped before its start: it never starts.
            iEnumeratorDictionary.erase(waiting);
            std::erase(IEnumeratorQueue, id);
        } else {
            engine::Console().Error(StringFormat("此id协程不存在,无法停止:{0}", id));
        }
    }
    while (!IEnumeratorQueue.empty()) {
        const std::int32_t id = IEnumeratorQueue.front();
        IEnumeratorQueue.pop_front();
        auto it = iEnumeratorDictionary.find(id);
        if (it == iEnumeratorDictionary.end()) continue;
        engine::Routine routine = std::move(it->second);
        iEnumeratorDictionary.erase(it);
        coroutineDictionary[id] = StartRoutine(std::move(routine));
    }
    // Runs until empty, so an immediate action queued by another one also runs in this step; one
    // that queues itself each time would never let the loop end.
    while (!actionTaskQueueImmediately.empty()) {
        ActionTask task = std::move(actionTaskQueueImmediately.front());
        actionTaskQueueImmediately.pop_front();
        Run(task);
    }
    // Takes one action per step, so three queued actions need three Updates.
    if (!actionTaskQueue.empty()) {
        ActionTask task = std::move(actionTaskQueue.front());
        actionTaskQueue.pop_front();
        Run(task);
    }
}

}  // namespace Lum
