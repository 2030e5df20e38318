/*
 * Files callbacks under their event kind and runs those of one kind on request.
 */
#include "engine/ui/event_trigger.h"

namespace engine {

CallbackToken EventTrigger::Add(EventTriggerType type, std::function<void(PointerEventData&)> callback) {
    for (Entry& e : triggers_)
        if (e.eventID == type) return e.callback.Add(std::move(callback));
    triggers_.push_back(Entry{type, {}});
    return triggers_.back().callback.Add(std::move(callback));
}

void EventTrigger::Run(EventTriggerType type, PointerEventData& data) {
    // Holds copies, not pointers into triggers_, because a callback that calls Add can reallocate
    // the list during the loop.
    std::vector<Multicast<PointerEventData&>> snapshot;
    for (const Entry& e : triggers_)
        if (e.eventID == type) snapshot.push_back(e.callback);
    for (const auto& callbacks : snapshot) callbacks.Invoke(data);
}

}  // namespace engine
