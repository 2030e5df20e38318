/*
 * Opens the game manager window and ties its scene elements to typed fields. The constructor
 * creates the window from the bundle and asset names in the view's record, and Start then finds
 * the elements by path and binds the mediator that works with them.
 */
#include "game/app/views/game_manager_view.h"

#include "game/app/views/game_manager_mediator.h"
#include "game/app/views/game_views.h"

namespace Game {

// Full paths are needed because names repeat: btn_bgm sits under set_coins, set_diamond and
// set_level, and m_btn_bgm is the one under set_coins. The paths must match the window's object
// tree. The mediator's OpenClose also looks up kg_ns and kg_s by name under btn_ad, so renaming
// either one affects both places. The list refers to this record's fields, so use it only while
// the record lives.
std::vector<ViewElement> GameManagerViewElements::Elements() {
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
        Element("center/setting_box/btn_level_up", m_btn_level_up),
        Element("center/setting_box/btn_level_up/Text", m_Text),
        Element("center/setting_box/btn_account_up", m_btn_account_up),
        Element("center/setting_box/set_list", m_set_list),
        Element("center/setting_box/set_list/set_coins", m_set_coins),
        Element("center/setting_box/set_list/set_coins/img_bgm", m_img_bgm),
        Element("center/setting_box/set_list/set_coins/btn_bgm", m_btn_bgm),
        Element("center/setting_box/set_list/set_coins/btn_bgm/InputFieldCoins", m_InputFieldCoins),
        Element("center/setting_box/set_list/set_coins/btn_bgm/InputFieldCoins/Placeholder", m_Placeholder),
        Element("center/setting_box/set_list/set_diamond", m_set_diamond),
        Element("center/setting_box/set_list/set_diamond/btn_bgm/InputFieldDiamond", m_InputFieldDiamond),
        Element("center/setting_box/set_list/set_level", m_set_level),
        Element("center/setting_box/set_list/set_level/btn_bgm/InputFieldLevel", m_InputFieldLevel),
        Element("center/setting_box/set_list/set_ad", m_set_ad),
        Element("center/setting_box/set_list/set_ad/btn_ad", m_btn_ad),
        Element("center/setting_box/set_list/set_ad/btn_ad/kg_ns", m_kg_ns),
        Element("center/setting_box/set_list/set_ad/btn_ad/kg_ns/img_yuan", m_img_yuan),
        Element("center/setting_box/set_list/set_ad/btn_ad/kg_ns/img_off", m_img_off),
        Element("center/setting_box/set_list/set_ad/btn_ad/kg_s", m_kg_s),
        Element("center/setting_box/setting_line", m_setting_line),
        Element("center/img_title_setting", m_img_title_setting),
        Element("center/img_title_setting/btn_close", m_btn_close),
        Element("center/img_title_setting/img_set", m_img_set),
    };
}

GameManagerView::GameManagerView() {
    CreateWindow(GameViews::s_gameManagerView->assetBundle, GameViews::s_gameManagerView->assetName);
}

// The mediator type is named here, so this is where a different behaviour class for the panel
// would be chosen.
void GameManagerView::Start() {
    FindElementsAndBind<GameManagerMediator>(*this, Elements());
}

}  // namespace Game
