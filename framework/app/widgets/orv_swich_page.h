#pragma once
// OrvSwichPage: overlapping page tabs; the clicked one is brought to the front of its siblings, the
// others end behind it in reverse array order.
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/multicast.h"
#include "engine/core/ref.h"
#include "engine/ui/ui.h"

class OrvSwichPage : public engine::Component {
  public:
    std::vector<engine::Ref<engine::Button>> PageButtonTab;

    void Awake() override;
    void OnDestroy() override;
    void SetPageBtnOrder(engine::Button& curBtn);
    void SetPageBtnByIndex(int index);

  private:
    std::vector<std::pair<engine::Ref<engine::Button>, engine::CallbackToken>> clickTokens_;
};
