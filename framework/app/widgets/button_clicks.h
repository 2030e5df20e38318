#pragma once
// Click handlers a widget adds to buttons it does not own, removed together when the widget goes; a
// button destroyed first is skipped.
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/multicast.h"
#include "engine/core/ref.h"
#include "engine/ui/ui.h"

class ButtonClicks {
  public:
    void Add(engine::Button& button, std::function<void()> handler) {
        tokens_.emplace_back(&button, button.onClick.Add(std::move(handler)));
    }
    void RemoveAll() {
        for (auto& [button, token] : tokens_)
            if (engine::Button* b = button.Get()) b->onClick.Remove(token);
        tokens_.clear();
    }

  private:
    std::vector<std::pair<engine::Ref<engine::Button>, engine::CallbackToken>> tokens_;
};
