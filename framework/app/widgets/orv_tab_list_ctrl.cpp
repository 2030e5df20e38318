/*
 * Shows one object per tab, with m_preIndex remembering which to hide next; Init hooks the clicks
 * and applies the first selection, and SetButtonState does each later switch.
 */
#include "framework/app/widgets/orv_tab_list_ctrl.h"

#include "engine/core/scene_object.h"

#include <string>

#include "engine/core/console.h"

engine::SceneObject* OrvTabListCtrl::SelectedAt(int index, bool report) const {
    engine::SceneObject* obj = index >= 0 && index < static_cast<int>(selectTabList.size())
                                   ? selectTabList[static_cast<std::size_t>(index)].Get()
                                   : nullptr;
    if (obj == nullptr && report)
        engine::Console().Error("OrvTabListCtrl on " + object().name() + ": no selected object for tab " +
                                std::to_string(index));
    return obj;
}

void OrvTabListCtrl::Init() {
    for (int i = 0; i < static_cast<int>(tabBtnList.size()); ++i) {
        engine::Button* button = tabBtnList[static_cast<std::size_t>(i)].Get();
        // A null button skips the whole step, so the object at that index keeps its active state.
        if (button == nullptr) continue;
        clicks_.Add(*button, [this, i] {
            if (i != m_preIndex) SetButtonState(i);
        });
        if (engine::SceneObject* selected = SelectedAt(i, true)) selected->SetActive(i == initSelectIndex);
        m_preIndex = initSelectIndex;
    }
}

void OrvTabListCtrl::OnDestroy() {
    clicks_.RemoveAll();
}

void OrvTabListCtrl::SetButtonState(int index) {
    // Hiding comes first, so a call with the current index still ends with its object shown.
    if (engine::SceneObject* previous = SelectedAt(m_preIndex, false)) previous->SetActive(false);
    if (engine::SceneObject* current = SelectedAt(index, true)) current->SetActive(true);
    m_preIndex = index;
}
