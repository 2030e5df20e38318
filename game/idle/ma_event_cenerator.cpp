/*
 * Keeps a list of frame events in step with one clip and routes fired events to a receiver. An add
 * is checked against _events, gets its payload from _datas if it is a data event, and then the
 * whole list is assigned to the clip. Firing takes the opposite path: the event's method name
 * alone picks the virtual method to call.
 */
#include "game/idle/ma_event_cenerator.h"

#include <algorithm>
#include <cmath>

#include "engine/math/scalar_math.h"

namespace {

bool Approximately(float a, float b) {
    // The relative part serves large values: 1000 and 1000.0005 differ by less than 0.001 and
    // count as equal. The fixed part serves zero, where 0 < 0 would make two zeros differ.
    return std::abs(a - b) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 8 * engine::math::kEpsilon);
}

}  // namespace

void MAEventCenerator::AddMAEvent(int frame, engine::MeshAnimationEventType mode, const std::string& method,
                                  const std::string& sValue, float fValue) {
    engine::MeshAnimationClip* clip = _animation.Get();
    if (clip == nullptr || IsExistEvent(frame, mode, method, sValue, fValue)) return;
    engine::MeshAnimationEvent event;
    event.eventType = mode;
    event.methodName = method;
    event.stringValue = sValue;
    event.floatValue = fValue;
    event.frame = frame;
    // The payload is looked up once, here, so entries put into _datas later do not reach this
    // event.
    if (mode == engine::MeshAnimationEventType::Data) event.data = FindCacheData(frame, method);
    _events.push_back(std::move(event));
    // Copied, not moved, because the next add searches _events for duplicates.
    clip->events = _events;
}

bool MAEventCenerator::IsExistEvent(int frame, engine::MeshAnimationEventType mode, const std::string& method,
                                    const std::string& sValue, float fValue) const {
    return std::any_of(_events.begin(), _events.end(), [&](const engine::MeshAnimationEvent& e) {
        return e.frame == frame && e.eventType == mode && e.methodName == method && e.stringValue == sValue &&
               Approximately(e.floatValue, fValue);
    });
}

engine::Ref<engine::Object> MAEventCenerator::FindCacheData(int frame, const std::string& method) const {
    // The first match wins. Without one the event is still added, with an empty reference.
    for (const engine::MeshAnimationEvent& e : _datas)
        if (e.frame == frame && e.methodName == method) return e.data;
    return {};
}

void MAEventCenerator::OnAnimationEvent(const engine::MeshAnimationEvent& event) {
    if (event.methodName == MA_STRING_METHOD)
        OnMAStringEvent(event.stringValue);
    else if (event.methodName == MA_FLOAT_METHOD)
        OnMAFloatEvent(event.floatValue);
    else if (event.methodName == MA_DATA_METHOD)
        OnMADataEvent(event.stringValue, event.floatValue);
}
