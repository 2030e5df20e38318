#pragma once
// OrvTabListCtrl: for each tab button a "selected" object, shown only for the selected tab. An index
// without an object writes a console error and is skipped; an invalid previous index is skipped.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/ui/ui.h"
#include "framework/app/widgets/button_clicks.h"

class OrvTabListCtrl : public engine::Component {
  public:
    std::vector<engine::Ref<engine::Button>> tabBtnList;
    std::vector<engine::Ref<engine::SceneObject>> selectTabList;
    int initSelectIndex = 0;
    int m_preIndex = 0;

    void Awake() override { Init(); }
    void OnDestroy() override;
    void Init();
    void SetButtonState(int index);

  private:
    engine::SceneObject* SelectedAt(int index, bool report) const;
    ButtonClicks clicks_;
};
