#include "framework/core/dynamic_event_helper.h"
#include "framework/core/event_listener.h"
#include "framework/core/event_trigger_listener.h"
#include "framework/core/game_object_extention.h"

DynamicEventHelper& DynamicEventHelper::Get(engine::SceneObject& go) {
    return GameObjectExtention::AddMissingComponent<DynamicEventHelper>(go);
}

EventTriggerListener& EventTriggerListener::Get(engine::SceneObject& go) {
    return GameObjectExtention::AddMissingComponent<EventTriggerListener>(go);
}

EventListener& EventListener::Get(engine::SceneObject& obj) {
    return GameObjectExtention::AddMissingComponent<EventListener>(obj);
}
