#pragma once
// Pointer events of the UI: the event data, one handler interface per event kind, and UiEvents to send an
// event to an object's handlers or find the nearest object that handles a kind.
//
//   class Slot : public engine::Component, public engine::DropHandler {
//     public:
//       void OnDrop(engine::PointerEventData& data) override { ... data.pointerDrag ... }
//   };
//   engine::SceneObject* target = engine::UiEvents::FindHandler<engine::DropHandler>(hit);
//   if (target) engine::UiEvents::Execute<engine::DropHandler>(*target, data);
//
// Contracts:
// - Execute<H>(obj, data) calls every component of obj that implements H and is enabled on an object
//   active in the hierarchy, in component order, each inside a guard (an exception is logged and the
//   next handler runs); true when at least one was called.
// - FindHandler<H>(obj) is the nearest of obj and its ancestors that has such a component, or none.
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_cast.h"
#include "engine/core/guard.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

class Camera;

// One hit of the UI raycast, frontmost first.
struct RaycastResult {
    Ref<SceneObject> object;
    Ref<Camera> camera;  // none on an Overlay canvas
    Vector2 screenPosition;
    Vector3 worldPosition;
};

struct PointerEventData {
    int pointerId = -1;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    Ref<Camera> pressEventCamera;
    RaycastResult pointerCurrentRaycast;
    Ref<SceneObject> pointerEnter;
    Ref<SceneObject> pointerPress;
    Ref<SceneObject> pointerDrag;
    bool dragging = false;
    bool eligibleForClick = false;
};

// One interface per event kind; a component implements the kinds it handles.
class PointerEnterHandler {
  public:
    virtual ~PointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class PointerExitHandler {
  public:
    virtual ~PointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& data) = 0;
};
class PointerDownHandler {
  public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
class PointerUpHandler {
  public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
class PointerClickHandler {
  public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
class BeginDragHandler {
  public:
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class DragHandler {
  public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};
class EndDragHandler {
  public:
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};
class DropHandler {
  public:
    virtual ~DropHandler() = default;
    virtual void OnDrop(PointerEventData& data) = 0;
};
class SelectHandler {
  public:
    virtual ~SelectHandler() = default;
    virtual void OnSelect(PointerEventData& data) = 0;
};
class UpdateSelectedHandler {
  public:
    virtual ~UpdateSelectedHandler() = default;
    virtual void OnUpdateSelected(PointerEventData& data) = 0;
};

namespace detail {

template <typename H>
void CallHandler(H& handler, PointerEventData& data) {
    if constexpr (std::is_same_v<H, PointerEnterHandler>)
        handler.OnPointerEnter(data);
    else if constexpr (std::is_same_v<H, PointerExitHandler>)
        handler.OnPointerExit(data);
    else if constexpr (std::is_same_v<H, PointerDownHandler>)
        handler.OnPointerDown(data);
    else if constexpr (std::is_same_v<H, PointerUpHandler>)
        handler.OnPointerUp(data);
    else if constexpr (std::is_same_v<H, PointerClickHandler>)
        handler.OnPointerClick(data);
    else if constexpr (std::is_same_v<H, BeginDragHandler>)
        handler.OnBeginDrag(data);
    else if constexpr (std::is_same_v<H, DragHandler>)
        handler.OnDrag(data);
    else if constexpr (std::is_same_v<H, EndDragHandler>)
        handler.OnEndDrag(data);
    else if constexpr (std::is_same_v<H, DropHandler>)
        handler.OnDrop(data);
    else if constexpr (std::is_same_v<H, SelectHandler>)
        handler.OnSelect(data);
    else if constexpr (std::is_same_v<H, UpdateSelectedHandler>)
        handler.OnUpdateSelected(data);
    else
        static_assert(sizeof(H) == 0, "not a UI event handler kind");
}

template <typename H>
const char* HandlerName() {
    if constexpr (std::is_same_v<H, PointerEnterHandler>)
        return "OnPointerEnter";
    else if constexpr (std::is_same_v<H, PointerExitHandler>)
        return "OnPointerExit";
    else if constexpr (std::is_same_v<H, PointerDownHandler>)
        return "OnPointerDown";
    else if constexpr (std::is_same_v<H, PointerUpHandler>)
        return "OnPointerUp";
    else if constexpr (std::is_same_v<H, PointerClickHandler>)
        return "OnPointerClick";
    else if constexpr (std::is_same_v<H, BeginDragHandler>)
        return "OnBeginDrag";
    else if constexpr (std::is_same_v<H, DragHandler>)
        return "OnDrag";
    else if constexpr (std::is_same_v<H, EndDragHandler>)
        return "OnEndDrag";
    else if constexpr (std::is_same_v<H, DropHandler>)
        return "OnDrop";
    else if constexpr (std::is_same_v<H, SelectHandler>)
        return "OnSelect";
    else
        return "OnUpdateSelected";
}

template <typename H>
bool HasHandler(const SceneObject& obj) {
    for (Component* c : obj.components())
        if (detail::CastComponent<H>(c) != nullptr && c->isActiveAndEnabled()) return true;
    return false;
}

}  // namespace detail

class UiEvents {
  public:
    template <typename H>
    static bool Execute(SceneObject& obj, PointerEventData& data) {
        // Over a snapshot of Refs: a handler may add, remove or destroy components.
        std::vector<Ref<Component>> targets;
        for (Component* c : obj.components())
            if (detail::CastComponent<H>(c) != nullptr) targets.emplace_back(c);
        bool called = false;
        for (const Ref<Component>& ref : targets) {
            Component* c = ref.Get();
            if (c == nullptr || !c->isActiveAndEnabled()) continue;
            called = true;
            Guard([&] { detail::CallHandler<H>(*detail::CastComponent<H>(c), data); },
                  [&] {
                      return std::string(detail::HandlerName<H>()) + " of " + c->fullTypeName() + " on " +
                             c->name();
                  });
        }
        return called;
    }
    template <typename H>
    static bool Execute(const Ref<SceneObject>& obj, PointerEventData& data) {
        SceneObject* o = obj.Get();
        return o != nullptr && Execute<H>(*o, data);
    }

    template <typename H>
    static SceneObject* FindHandler(SceneObject* obj) {
        for (Transform* t = obj ? &obj->transform() : nullptr; t != nullptr; t = t->parent())
            if (detail::HasHandler<H>(t->object())) return &t->object();
        return nullptr;
    }
};

}  // namespace engine
