/*
 * Start subscribes four callbacks to the object's EventListener and OnDestroy removes them, as
 * they capture this and must not outlive it. They share m_isDrag, which is set at drag begin and
 * cleared at drag end.
 */
#include "framework/app/widgets/orv_raw_img_ref_obj.h"

#include "engine/core/scene_object.h"

#include "engine/core/transform.h"
#include "framework/core/event_listener.h"

void OrvRawImgRefObj::Start() {
    EventListener& relay = EventListener::Get(object());
    // Braced lists are evaluated in order, so each token has the index OnDestroy removes it by; a
    // change to the order here has to be made there too.
    tokens_ = {
        relay.onDragBegin.Add([this](engine::SceneObject&, engine::PointerEventData&) {
            m_isDrag = true;
            if (dragBeginCallback) dragBeginCallback(bindObj.Get());
        }),
        relay.onDrag.Add([this](engine::SceneObject&, engine::PointerEventData& data) {
            engine::SceneObject* bound = bindObj.Get();
            // Without a bound object a drag is not reported, while the other three callbacks still
            // run with null.
            if (bound == nullptr) return;
            // The pivot is the object's own position, so it turns in place.
            if (data.delta.x != 0)
                bound->transform().RotateAround(bound->transform().position(), engine::Vector3::up, -data.delta.x);
            if (dragCallback) dragCallback(bound);
        }),
        relay.onClick.Add([this](engine::SceneObject&, engine::PointerEventData&) {
            if (!m_isDrag && clickCallback) clickCallback(bindObj.Get());
        }),
        relay.onDragEnd.Add([this](engine::SceneObject&, engine::PointerEventData&) {
            m_isDrag = false;
            if (dragEndCallback) dragEndCallback(bindObj.Get());
        }),
    };
}

void OrvRawImgRefObj::OnDestroy() {
    // The list is empty when Start has not run.
    if (tokens_.size() != 4) return;
    if (EventListener* relay = GetComponent<EventListener>()) {
        relay->onDragBegin.Remove(tokens_[0]);
        relay->onDrag.Remove(tokens_[1]);
        relay->onClick.Remove(tokens_[2]);
        relay->onDragEnd.Remove(tokens_[3]);
    }
}
