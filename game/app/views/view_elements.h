#pragma once
// The one element finder of the game's views. A view lists its elements as (path, field) pairs; Start
// hands the list to FindElementsAndBind, which fills each field (a missing path or component logs
// "can't not find " + path and leaves the field none), makes the view's mediator on the window object,
// sets its view and binds it to the window.
//
//   void LoadingView::Start() {
//       Game::FindElementsAndBind<LoadingMediator>(*this, {Game::Element("bg", m_bg), ...});
//   }
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "framework/app/game_view.h"
#include "framework/app/window_binding.h"
#include "framework/core/log.h"

namespace Game {

struct ViewElement {
    std::string path;
    // Fills the field from root; false when the element is missing.
    std::function<bool(const engine::Transform& root)> find;
};

template <class T>
ViewElement Element(std::string path, engine::Ref<T>& field) {
    return ViewElement{path, [&field, path](const engine::Transform& root) {
                           engine::Transform* child = root.Find(path);
                           T* found = nullptr;
                           if (child != nullptr) {
                               if constexpr (std::is_same_v<T, engine::Transform>)
                                   found = child;
                               else
                                   found = child->object().template GetComponent<T>();
                           }
                           field = found != nullptr ? engine::Ref<T>(*found) : engine::Ref<T>();
                           if (found == nullptr) ::Log::Info("can't not find " + path);
                           return found != nullptr;
                       }};
}

// Fills every element of the list, in order; how many were missing.
int FindElements(const Lum::GameView& view, const std::vector<ViewElement>& elements);

template <class Mediator, class View>
std::shared_ptr<Mediator> FindElementsAndBind(View& view, const std::vector<ViewElement>& elements) {
    if (!view.vb) return nullptr;
    FindElements(view, elements);
    auto mediator = std::make_shared<Mediator>(view.gameObject);
    mediator->view = std::static_pointer_cast<View>(view.weak_from_this().lock());
    if (!Lum::BindWindowMediator(view, mediator)) return nullptr;
    return mediator;
}

}  // namespace Game
