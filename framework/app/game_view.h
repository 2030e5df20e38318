#pragma once
// Lum::GameView: the base of the shell's views.
//
//   auto* title = Lum::GameView::FindUI<engine::Text>(root, "Panel/Title");
#include <string>
#include <string_view>

#include "engine/scene_object.h"
#include "engine/transform.h"
#include "framework/core/log.h"

namespace Lum {

class GameView {
  public:
    // The T of the node at `path` under `root` (none when it has none). A missing node, or a none root,
    // logs "can't not find <path>" on Info and gives none.
    template <class T>
    static T* FindUI(engine::Transform* root, std::string_view path) {
        engine::Transform* node = root != nullptr ? root->Find(path) : nullptr;
        if (node == nullptr) {
            Log::Info("can't not find " + std::string(path));
            return nullptr;
        }
        return node->object().GetComponent<T>();
    }
};

}  // namespace Lum
