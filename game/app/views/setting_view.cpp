/*
 * Holds the path table of the settings window and the two steps that bring the window up. The
 * constructor creates the window from its view record; Start builds the table and uses it to fill
 * the inherited fields and tie in SettingMediator. The mediator then works on a handful of these
 * fields, namely the three switches and the restore, close and game-manager buttons.
 */
#include "game/app/views/setting_view.h"

#include "game/app/views/game_views.h"
#include "game/app/views/setting_mediator.h"

namespace Game {

// The returned entries refer to this record's own fields, so the record must outlive the table and
// a copy of the record needs a table of its own. Names can mislead about place: img_sound sits in
// the music row under img_bgm, not in set_sound. The fields m_kg_ns and m_kg_s belong to the music
// switch alone; the sound and vibration switches have no such fields, and OpenClose finds these
// children by name under whichever button it is given.
std::vector<ViewElement> SettingViewElements::Elements() {
    // Parents come before their children here, but not every node on a path has an entry: "Sliding
    // Area" and the btn_next under privacy_btn02 appear just as steps on the way to Handle and
    // lbl_back. Both privacy pages therefore have a btn_next, and m_btn_next is the one on
    // privacy01. Paths are literal text, so the space in "Sliding Area" and the capital S of
    // "Scrollbar" have to match the asset.
    return {
        Element("bg", m_bg),
        Element("top", m_top),
        Element("bottom", m_bottom),
        Element("left", m_left),
        Element("right", m_right),
        Element("topLeft", m_topLeft),
        Element("topRight", m_topRight),
        Element("bottomLeft", m_bottomLeft),
        Element("bottomRight", m_bottomRight),
        Element("center", m_center),
        Element("center/setting_box", m_setting_box),
        Element("center/setting_box/btn_sestore", m_btn_sestore),
        Element("center/setting_box/btn_sestore/img_res", m_img_res),
        Element("center/setting_box/set_list", m_set_list),
        Element("center/setting_box/set_list/set_bgm", m_set_bgm),
        Element("center/setting_box/set_list/set_bgm/img_bgm", m_img_bgm),
        Element("center/setting_box/set_list/set_bgm/img_bgm/img_sound", m_img_sound),
        Element("center/setting_box/set_list/set_bgm/btn_bgm", m_btn_bgm),
        Element("center/setting_box/set_list/set_bgm/btn_bgm/kg_ns", m_kg_ns),
        Element("center/setting_box/set_list/set_bgm/btn_bgm/kg_ns/img_yuan", m_img_yuan),
        Element("center/setting_box/set_list/set_bgm/btn_bgm/kg_ns/img_off", m_img_off),
        Element("center/setting_box/set_list/set_bgm/btn_bgm/kg_s", m_kg_s),
        Element("center/setting_box/set_list/set_sound", m_set_sound),
        Element("center/setting_box/set_list/set_sound/btn_sound", m_btn_sound),
        Element("center/setting_box/set_list/set_zd", m_set_zd),
        Element("center/setting_box/set_list/set_zd/btn_zd", m_btn_zd),
        Element("center/setting_box/setting_line", m_setting_line),
        Element("center/setting_box/btn_privacy", m_btn_privacy),
        Element("center/setting_box/btn_privacy/img_privacy", m_img_privacy),
        Element("center/img_title_setting", m_img_title_setting),
        Element("center/img_title_setting/btn_close", m_btn_close),
        Element("center/img_title_setting/btn_gm", m_btn_gm),
        Element("center/img_title_setting/img_set", m_img_set),
        Element("center/privacy", m_privacy),
        Element("center/privacy/privacy01", m_privacy01),
        Element("center/privacy/privacy01/privacy_title", m_privacy_title),
        Element("center/privacy/privacy01/privacy_title/lbl_title", m_lbl_title),
        Element("center/privacy/privacy01/privacy_word", m_privacy_word),
        Element("center/privacy/privacy01/privacy_word/lbl_word", m_lbl_word),
        Element("center/privacy/privacy01/privacy_list01", m_privacy_list01),
        Element("center/privacy/privacy01/privacy_list01/list01", m_list01),
        Element("center/privacy/privacy01/privacy_list01/list01/img_icon", m_img_icon),
        Element("center/privacy/privacy01/privacy_list01/list01/lbl_list01", m_lbl_list01),
        Element("center/privacy/privacy01/privacy_list01/list02", m_list02),
        Element("center/privacy/privacy01/privacy_list01/list02/lbl_list02", m_lbl_list02),
        Element("center/privacy/privacy01/privacy_list01/list03", m_list03),
        Element("center/privacy/privacy01/privacy_list01/list03/lbl_list03", m_lbl_list03),
        Element("center/privacy/privacy01/privacy_btn01", m_privacy_btn01),
        Element("center/privacy/privacy01/privacy_btn01/btn_agree", m_btn_agree),
        Element("center/privacy/privacy01/privacy_btn01/btn_agree/lbl_agree", m_lbl_agree),
        Element("center/privacy/privacy01/privacy_btn01/btn_next", m_btn_next),
        Element("center/privacy/privacy02", m_privacy02),
        Element("center/privacy/privacy02/privacy_btn02", m_privacy_btn02),
        Element("center/privacy/privacy02/privacy_btn02/btn_next/lbl_back", m_lbl_back),
        Element("center/privacy/privacy02/privacy_option", m_privacy_option),
        Element("center/privacy/privacy02/privacy_option/option_01", m_option_01),
        Element("center/privacy/privacy02/privacy_option/option_01/lbl_option01", m_lbl_option01),
        Element("center/privacy/privacy02/privacy_option/option_01/btn_option01", m_btn_option01),
        Element("center/privacy/privacy02/privacy_option/option_02", m_option_02),
        Element("center/privacy/privacy02/privacy_option/option_02/lbl_option02", m_lbl_option02),
        Element("center/privacy/privacy02/privacy_option/option_02/btn_option02", m_btn_option02),
        Element("center/privacy/privacy02/link", m_link),
        Element("center/privacy/privacy02/link/lbl_linktitle", m_lbl_linktitle),
        Element("center/privacy/privacy02/link/Scrollbar", m_Scrollbar),
        Element("center/privacy/privacy02/link/Scrollbar/Sliding Area/Handle", m_Handle),
        Element("center/privacy/privacy02/link/Scrollbar/link01", m_link01),
        Element("center/privacy/privacy02/link/Scrollbar/link02", m_link02),
        Element("center/privacy/privacy02/link/Scrollbar/link03", m_link03),
        Element("center/privacy/privacy02/link/Scrollbar/link04", m_link04),
        Element("center/privacy/privacy02/link/Scrollbar/link05", m_link05),
        Element("center/privacy/privacy02/link/Scrollbar/link06", m_link06),
        Element("center/privacy/privacy03", m_privacy03),
        Element("center/privacy/privacy03/privacy_btn03", m_privacy_btn03),
        Element("center/privacy/privacy03/privacy_btn03/btn_repair", m_btn_repair),
        Element("center/privacy/privacy03/privacy_btn03/btn_repair/lbl_repair", m_lbl_repair),
        Element("center/privacy/privacy03/privacy_btn03/btn_know", m_btn_know),
        Element("center/privacy/privacy03/img_warning", m_img_warning),
    };
}

// Only the window is created here. The element fields are still empty, and nothing in the
// constructor may use them.
SettingView::SettingView() {
    CreateWindow(GameViews::s_settingView->assetBundle, GameViews::s_settingView->assetName);
}

// Elements() is called on the view itself, so the references it fills are the ones the mediator
// reads through its view pointer. Naming SettingMediator rather than BaseSettingMediator is what
// gets the game-manager button its click handler; with the base class the other five buttons would
// still be bound.
void SettingView::Start() {
    FindElementsAndBind<SettingMediator>(*this, Elements());
}

}  // namespace Game
