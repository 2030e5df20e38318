/*
 * Shows one notice at a time through two class-wide slots, the notice and its close action, so
 * both outlive any single mediator, which keeps only its view and the opening flag. ShowUnlock
 * fills the slots, BindUIData reads the notice to pick a panel, and both buttons share one click
 * path that ends in InvokeCallbck.
 */
#include "game/app/views/unlock_mediator.h"

#include <cfloat>
#include <string>
#include <utility>

#include "framework/app/ui_manager.h"
#include "game/app/audio_type.h"
#include "game/app/game_shake_mgr.h"
#include "game/app/game_sound_mgr.h"
#include "game/app/ui_utility.h"
#include "game/app/views/unlock_view.h"
#include "game/app/views/view_listeners.h"
#include "game/idle/idle_mgr.h"

UnlockMediator::UnlockMediator(engine::Ref<engine::SceneObject> window)
    : Game::GameMediator(NameMediator, std::move(window)) {}

void UnlockMediator::ShowUnlock(const UnlockInfo* info, std::function<void()> callback) {
    if (info == nullptr) return;
    // A copy first: the notice may live in the record the close below releases.
    UnlockInfo copy = *info;
    Game::UIManager& ui = Game::UIManager::Instance();
    // This close does not pass through InvokeCallbck, so the action of a replaced notice is
    // overwritten below without being run.
    if (s_view->uiObj) ui.CloseUI(s_view);
    // Filled before ShowUI because BindUIData reads it; an empty slot would leave both panels
    // hidden and the sound unplayed.
    s_info = std::move(copy);
    s_callback = std::move(callback);
    ui.ShowUI(s_view, {}, {}, true);
}

void UnlockMediator::ResetForTests() {
    s_info.reset();
    s_callback = nullptr;
}

// When needAni is false, taps count at once and nothing depends on OpenAniEnd.
void UnlockMediator::InitData() { m_isOpening = s_view->needAni; }

void UnlockMediator::OpenAniEnd() { m_isOpening = false; }

void UnlockMediator::BindUIData() {
    if (!view) return;
    if (view->m_img_vipbg) view->m_img_vipbg->object().SetActive(false);
    if (view->m_img_maxbg) view->m_img_maxbg->object().SetActive(false);
    // Shown otherwise than by ShowUnlock (a re-show of the record): no notice, nothing to show or play.
    if (!s_info) return;
    // The product is tested first, so a notice with both a product and addMax shows only the
    // product panel.
    if (s_info->unlockProduct) {
        if (view->m_img_vipbg) view->m_img_vipbg->object().SetActive(true);
        std::string folder;
        std::string name;
        IdleMgr::SplitResDirAndNameFromPath(s_info->unlockProduct->IconPath(), folder, name);
        if (view->m_img_item) Game::UIUtility::LoadSprite(*view->m_img_item, name, folder, false, true);
    } else if (s_info->addMax) {
        if (view->m_img_maxbg) view->m_img_maxbg->object().SetActive(true);
    }
    GameSoundMgr::Instance()->PlayAudio(AudioType::UnlockMenu, 1, false, FLT_MAX);
}

void UnlockMediator::BindUIEvent() {
    if (!view) return;
    Game::BindClick(view->m_btn_accept, weak_from_this(), &UnlockMediator::OnClickAccept);
    Game::BindClick(view->m_btn_clam, weak_from_this(), &UnlockMediator::OnClickClam);
}

void UnlockMediator::OnClickAccept() { OnClick(); }

void UnlockMediator::OnClickClam() { OnClick(); }

void UnlockMediator::OnClick() {
    if (m_isOpening) return;
    GameSoundMgr::Instance()->PlayAudio(AudioType::ClickBtn1, 1, false, FLT_MAX);
    GameShakeMgr::Instance()->Shake(2, false);
    InvokeCallbck();
}

void UnlockMediator::InvokeCallbck() {
    Game::UIManager::Instance().CloseUI(s_view);
    // The action is taken out and both slots emptied before it runs, since it may call ShowUnlock;
    // clearing afterwards would wipe the new notice. A moved-from std::function has an unspecified
    // value, hence the explicit null.
    std::function<void()> callback = std::move(s_callback);
    s_callback = nullptr;
    s_info.reset();
    if (callback) callback();
}
