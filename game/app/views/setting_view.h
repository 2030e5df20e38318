/*
 * Splits the settings window into a plain record of element references and the view that inherits
 * it. The record supplies the table of paths, and the view creates the window and fills its own
 * inherited fields through that table in Start. Adding an element takes a field here and an entry
 * in Elements(), whose count comment must follow.
 */
#pragma once
// Game::SettingView: the settings pop-up ("Setting"/"settingView"): the music, sound-effect and vibration
// switches, the restore button, the close and game-manager buttons and a privacy panel that is found but
// given no behaviour. Its mediator is SettingMediator.
//
// The element fields and their table live in SettingViewElements, so the content check walks the very
// table the view finds with.
#include <vector>

#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "framework/app/game_view.h"
#include "game/app/views/view_elements.h"

namespace Game {

// Can be created without a view or a window, since building a SettingView is what triggers
// CreateWindow. The references start out empty and are filled through the table, so their
// declaration order has no effect on the lookup.
struct SettingViewElements {
    engine::Ref<engine::Image> m_bg;
    engine::Ref<engine::RectTransform> m_top;
    engine::Ref<engine::RectTransform> m_bottom;
    engine::Ref<engine::RectTransform> m_left;
    engine::Ref<engine::RectTransform> m_right;
    engine::Ref<engine::RectTransform> m_topLeft;
    engine::Ref<engine::RectTransform> m_topRight;
    engine::Ref<engine::RectTransform> m_bottomLeft;
    engine::Ref<engine::RectTransform> m_bottomRight;
    engine::Ref<engine::RectTransform> m_center;
    engine::Ref<engine::Image> m_setting_box;
    // Shown or hidden by the mediator on each window focus, according to the feature switch.
    engine::Ref<engine::Button> m_btn_sestore;
    engine::Ref<engine::Image> m_img_res;
    engine::Ref<engine::Image> m_set_list;
    engine::Ref<engine::Image> m_set_bgm;
    engine::Ref<engine::Image> m_img_bgm;
    engine::Ref<engine::Image> m_img_sound;
    // The three switch buttons, this one, m_btn_sound and m_btn_zd, are each drawn by toggling two
    // children named "kg_ns" (off) and "kg_s" (on).
    engine::Ref<engine::Button> m_btn_bgm;
    engine::Ref<engine::Image> m_kg_ns;
    engine::Ref<engine::Image> m_img_yuan;
    engine::Ref<engine::Image> m_img_off;
    engine::Ref<engine::Image> m_kg_s;
    engine::Ref<engine::Image> m_set_sound;
    engine::Ref<engine::Button> m_btn_sound;
    engine::Ref<engine::Image> m_set_zd;
    engine::Ref<engine::Button> m_btn_zd;
    engine::Ref<engine::Image> m_setting_line;
    engine::Ref<engine::Button> m_btn_privacy;
    engine::Ref<engine::Image> m_img_privacy;
    engine::Ref<engine::Image> m_img_title_setting;
    engine::Ref<engine::Button> m_btn_close;
    engine::Ref<engine::Button> m_btn_gm;
    engine::Ref<engine::Image> m_img_set;
    // Root of the privacy panel, whose three pages are privacy01 to privacy03.
    engine::Ref<engine::RectTransform> m_privacy;
    engine::Ref<engine::Image> m_privacy01;
    engine::Ref<engine::Image> m_privacy_title;
    engine::Ref<engine::Text> m_lbl_title;
    engine::Ref<engine::Image> m_privacy_word;
    engine::Ref<engine::Text> m_lbl_word;
    engine::Ref<engine::Image> m_privacy_list01;
    engine::Ref<engine::Image> m_list01;
    engine::Ref<engine::Image> m_img_icon;
    engine::Ref<engine::Text> m_lbl_list01;
    engine::Ref<engine::Image> m_list02;
    engine::Ref<engine::Text> m_lbl_list02;
    engine::Ref<engine::Image> m_list03;
    engine::Ref<engine::Text> m_lbl_list03;
    engine::Ref<engine::Image> m_privacy_btn01;
    engine::Ref<engine::Button> m_btn_agree;
    engine::Ref<engine::Text> m_lbl_agree;
    // The button on the first privacy page; the second page's button of the same name has no
    // field, just its label m_lbl_back.
    engine::Ref<engine::Button> m_btn_next;
    engine::Ref<engine::Image> m_privacy02;
    engine::Ref<engine::Image> m_privacy_btn02;
    engine::Ref<engine::Text> m_lbl_back;
    engine::Ref<engine::Image> m_privacy_option;
    engine::Ref<engine::Image> m_option_01;
    engine::Ref<engine::Text> m_lbl_option01;
    engine::Ref<engine::Button> m_btn_option01;
    engine::Ref<engine::Image> m_option_02;
    engine::Ref<engine::Text> m_lbl_option02;
    engine::Ref<engine::Button> m_btn_option02;
    engine::Ref<engine::Image> m_link;
    engine::Ref<engine::Text> m_lbl_linktitle;
    engine::Ref<engine::Image> m_Scrollbar;
    engine::Ref<engine::Image> m_Handle;
    engine::Ref<engine::Text> m_link01;
    engine::Ref<engine::Text> m_link02;
    engine::Ref<engine::Text> m_link03;
    engine::Ref<engine::Text> m_link04;
    engine::Ref<engine::Text> m_link05;
    engine::Ref<engine::Text> m_link06;
    engine::Ref<engine::Image> m_privacy03;
    engine::Ref<engine::Image> m_privacy_btn03;
    engine::Ref<engine::Button> m_btn_repair;
    engine::Ref<engine::Text> m_lbl_repair;
    engine::Ref<engine::Button> m_btn_know;
    engine::Ref<engine::Image> m_img_warning;

    // The 77 elements in the order they are found, each bound to its field of this record.
    std::vector<ViewElement> Elements();
};

// Inheriting the record makes the elements direct members of the view, so the mediator writes
// view->m_btn_close with no extra step.
class SettingView : public Lum::GameView, public SettingViewElements {
  public:
    SettingView();

    // Must run before the element fields are used, as it is what fills them.
    void Start() override;
};

}  // namespace Game
