#pragma once
// Lum::GameView: the base of every window's view. A window view's constructor creates its window (vb and
// gameObject); its Start finds the controls and binds the window's mediator. Views hold only weak handles
// to scene objects. Views are made shared (the mediator owns its view), so a view can hand itself on.
#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "framework/app/view_binder.h"
#include "framework/core/log.h"

namespace Lum {

class GameView : public std::enable_shared_from_this<GameView> {
  public:
    GameView() = default;
    // Takes the object's binder, adding one when it has none.
    explicit GameView(engine::SceneObject& obj);
    virtual ~GameView() = default;

    std::any data;
    engine::Ref<ViewBinder> vb;
    engine::Ref<engine::SceneObject> gameObject;

    // Creates the window: a copy of the template realName of bundle abName with its binder, kept as vb
    // and gameObject. False (both stay none) when the template does not load.
    bool CreateWindow(const std::string& abName, const std::string& realName);

    virtual void BindUI() {}
    virtual void BindSingleUI(engine::SceneObject& obj) { (void)obj; }
    virtual void Start() {}

    // The T of the child at `path` under root; none (with an Info line) when there is no such child or
    // no root.
    template <typename T>
    static T* FindUI(const engine::Transform* root, std::string_view path) {
        engine::Transform* child = root != nullptr ? root->Find(path) : nullptr;
        if (child == nullptr) {
            ::Log::Info("can't not find " + std::string(path));
            return nullptr;
        }
        if constexpr (std::is_same_v<T, engine::Transform>)
            return child;
        else if constexpr (std::is_same_v<T, engine::SceneObject>)
            return &child->object();
        else
            return child->object().GetComponent<T>();
    }
    template <typename T>
    static T* FindUI(const engine::Transform& root, std::string_view path) {
        return FindUI<T>(&root, path);
    }
};

}  // namespace Lum
