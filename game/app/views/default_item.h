#pragma once
// DefaultItem: the view of one item of the level view's item list, bound to an item object that the list
// made from its "defaultItem" template: the background as button, image and pointer-down listener, the
// item's picture and its selection mark.
//
//   auto item = Game::UIManager::Instance().AddItemComponent<DefaultItem>(itemObject);
//   item->m_img_default_ck_Image->object().SetActive(selected);
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/ui.h"
#include "framework/app/game_view.h"

class DefaultItem : public Lum::GameView {
  public:
    engine::Ref<engine::Button> m_img_bg_Button;
    engine::Ref<engine::Image> m_img_bg_Image;
    engine::Ref<engine::ScrollListClickListener> m_img_bg_ClickEventListener;
    engine::Ref<engine::Image> m_img_default_Image;
    engine::Ref<engine::Image> m_img_default_ck_Image;

    // Takes the object's binder (adding one) and finds the item's elements below it.
    void BindSingleUI(engine::SceneObject& obj) override;
};
