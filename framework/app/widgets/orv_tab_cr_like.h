#pragma once
// OrvTabCRLike: a row of tab buttons. The selected one shows selectSprite and grows to its height, the
// others shrink back to normalSprite's, both with an elastic tween; an optional effect moves onto the tab
// that is clicked.
#include <vector>

#include "engine/animation/tween.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/render/render_records.h"
#include "engine/ui/ui.h"
#include "framework/app/widgets/button_clicks.h"

class OrvTabCRLike : public engine::Component {
  public:
    engine::Ref<engine::Sprite> normalSprite;
    engine::Ref<engine::Sprite> selectSprite;
    float tweenDuration = 0.2f;
    engine::tween::Ease easeType = engine::tween::Ease::OutElastic;
    float m_normalHeight = 0;
    float m_selectHeight = 0;
    int curSelectIndex = 0;
    std::vector<engine::Ref<engine::Button>> buttons;
    int m_preIndex = -1;
    engine::Ref<engine::SceneObject> effect;

    void Awake() override;
    void OnDestroy() override;

    void Init(int selectIndex);
    void SetCurrentIndex(int index);
    void SetButtonState(engine::Button& btn, float height, engine::Sprite* sprite);
    void SetEffect(engine::SceneObject* e) { effect = e; }

  private:
    void OnClick(int index);
    engine::Button* ButtonAt(int index) const;
    ButtonClicks clicks_;
};
