/*
 * Keeps one tab highlighted, with m_preIndex as the tab to restore when the selection moves. Awake
 * reads the two sprite heights and passes curSelectIndex to Init, which hooks the clicks. Later
 * changes come through OnClick or SetCurrentIndex, and both restyle tabs through SetButtonState.
 */
#include "framework/app/widgets/orv_tab_cr_like.h"

#include "engine/core/scene_object.h"

#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"

void OrvTabCRLike::Awake() {
    if (engine::Sprite* s = normalSprite.Get()) m_normalHeight = s->rect().height;
    if (engine::Sprite* s = selectSprite.Get()) m_selectHeight = s->rect().height;
    // Has to follow the height reads: Init tweens the selected tab to m_selectHeight, which starts
    // at 0.
    Init(curSelectIndex);
}

void OrvTabCRLike::OnDestroy() {
    clicks_.RemoveAll();
}

engine::Button* OrvTabCRLike::ButtonAt(int index) const {
    if (index < 0 || index >= static_cast<int>(buttons.size())) return nullptr;
    return buttons[static_cast<std::size_t>(index)].Get();
}

void OrvTabCRLike::Init(int selectIndex) {
    for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
        engine::Button* button = ButtonAt(i);
        if (button == nullptr) continue;
        clicks_.Add(*button, [this, i] { OnClick(i); });
        // Only the selected tab is styled; the others keep the look they already have. An index
        // outside the list leaves m_preIndex alone.
        if (i == selectIndex) {
            SetButtonState(*button, m_selectHeight, selectSprite.Get());
            m_preIndex = curSelectIndex = selectIndex;
        }
    }
}

void OrvTabCRLike::OnClick(int index) {
    curSelectIndex = index;
    // From tab 0, a click on 2 restores 0 and highlights 2. A click on the tab already selected
    // skips the restore but still styles it and places the effect.
    if (m_preIndex != -1 && m_preIndex != curSelectIndex)
        if (engine::Button* previous = ButtonAt(m_preIndex))
            SetButtonState(*previous, m_normalHeight, normalSprite.Get());
    engine::Button* clicked = ButtonAt(index);
    if (clicked != nullptr) SetButtonState(*clicked, m_selectHeight, selectSprite.Get());
    m_preIndex = curSelectIndex;
    if (engine::SceneObject* e = effect.Get(); e != nullptr && clicked != nullptr) {
        e->transform().SetParent(&clicked->transform(), false);
        e->transform().SetLocalScale(engine::Vector3::one);
        e->transform().SetLocalPosition(engine::Vector3::zero);
    }
}

// Unlike a click, this ignores the current index and leaves the effect where it is.
void OrvTabCRLike::SetCurrentIndex(int index) {
    if (index < 0 || index >= static_cast<int>(buttons.size()) || index == curSelectIndex) return;
    if (engine::Button* previous = ButtonAt(m_preIndex))
        SetButtonState(*previous, m_normalHeight, normalSprite.Get());
    curSelectIndex = m_preIndex = index;
    if (engine::Button* current = ButtonAt(index)) SetButtonState(*current, m_selectHeight, selectSprite.Get());
}

void OrvTabCRLike::SetButtonState(engine::Button& btn, float height, engine::Sprite* sprite) {
    if (auto* image = btn.GetComponent<engine::Image>()) image->SetSprite(sprite);
    if (auto* rect = btn.GetComponent<engine::RectTransform>())
        engine::tween::SizeDelta(*rect, {rect->sizeDelta().x, height}, tweenDuration).SetEase(easeType);
}
