#pragma once
// OrvSwichPage: overlapping page tabs; the clicked one is brought to the front of its siblings, the
// others end behind it in reverse array order.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/ui.h"
#include "framework/app/widgets/button_clicks.h"

class OrvSwichPage : public engine::Component {
  public:
    std::vector<engine::Ref<engine::Button>> PageButtonTab;

    void Awake() override;
    void OnDestroy() override;
    void SetPageBtnOrder(engine::Button& curBtn);
    void SetPageBtnByIndex(int index);

  private:
    ButtonClicks clicks_;
};
