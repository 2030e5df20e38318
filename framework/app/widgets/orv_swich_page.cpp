/*
 * Orders overlapping tabs by sibling position, on a click or through SetPageBtnByIndex.
 */
#include "framework/app/widgets/orv_swich_page.h"

#include "engine/core/scene_object.h"

#include "engine/core/transform.h"

void OrvSwichPage::Awake() {
    for (const engine::Ref<engine::Button>& ref : PageButtonTab) {
        engine::Button* button = ref.Get();
        if (button == nullptr) continue;
        // The handler keeps a Ref rather than the raw pointer and checks it when the click comes.
        engine::Ref<engine::Button> keep = ref;
        clicks_.Add(*button, [this, keep] {
            if (engine::Button* b = keep.Get()) SetPageBtnOrder(*b);
        });
    }
}

void OrvSwichPage::OnDestroy() {
    clicks_.RemoveAll();
}

void OrvSwichPage::SetPageBtnOrder(engine::Button& curBtn) {
    // For A, B, C with B as curBtn: A goes first, B last, then C first, which gives C, A, B with B
    // in front.
    for (const engine::Ref<engine::Button>& ref : PageButtonTab) {
        engine::Button* button = ref.Get();
        if (button == nullptr) continue;
        if (button == &curBtn) {
            button->transform().SetAsLastSibling();
        } else {
            button->transform().SetAsFirstSibling();
        }
    }
}

void OrvSwichPage::SetPageBtnByIndex(int index) {
    if (index < 0 || index >= static_cast<int>(PageButtonTab.size())) return;
    if (engine::Button* button = PageButtonTab[static_cast<std::size_t>(index)].Get()) SetPageBtnOrder(*button);
}
