/*
 * Binds one list item to its object: it stores the binder and the object, then fills the element
 * fields by path. Three fields share the path img_bg because they are different components of that
 * object.
 */
#include "game/app/views/default_item.h"

#include "framework/app/view_binder.h"
#include "game/app/views/view_elements.h"

void DefaultItem::BindSingleUI(engine::SceneObject& obj) {
    vb = &Lum::ViewBinder::Create(obj);
    gameObject = &obj;
    Game::FindElements(*this, {
                                  Game::Element("img_bg", m_img_bg_Button),
                                  Game::Element("img_bg", m_img_bg_Image),
                                  Game::Element("img_bg", m_img_bg_ClickEventListener),
                                  Game::Element("img_bg/img_default", m_img_default_Image),
                                  Game::Element("img_bg/img_default_ck", m_img_default_ck_Image),
                              });
}
