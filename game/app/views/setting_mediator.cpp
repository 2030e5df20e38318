/*
 * Runs the settings switches on the player's live preference record. InitData takes a snapshot of
 * its values, BindUIData draws the switches from that snapshot, and each later click reads and
 * writes the record itself, redraws its switch and saves. The snapshot is not updated by clicks,
 * so the record is the one to read for current values.
 */
#include "game/app/views/setting_mediator.h"

#include <optional>
#include <utility>

#include "framework/app/ui_manager.h"
#include "framework/core/config_pool.h"
#include "game/app/func_switch_config.h"
#include "game/app/game_data.h"
#include "game/app/views/game_manager_mediator.h"
#include "game/app/views/setting_view.h"

namespace {

engine::Transform* TransformOf(const engine::Ref<engine::Button>& button) {
    return button ? &button->object().transform() : nullptr;
}

}  // namespace

BaseSettingMediator::BaseSettingMediator(engine::Ref<engine::SceneObject> window)
    : Game::GameMediator(NameMediator, std::move(window)) {}

// The weak pointer keeps the button's listener from owning the mediator; once the mediator is
// gone, lock gives null and the click does nothing. The cast to Self is unchecked, so the object
// must really be a Self. The template body lives in this source file, so a subclass defined
// elsewhere cannot instantiate it.
template <class Self>
void BaseSettingMediator::BindClick(const engine::Ref<engine::Button>& button, void (Self::*handler)()) {
    if (!button) return;
    std::weak_ptr<BaseSettingMediator> weak = weak_from_this();
    button->onClick.Add([weak, handler] {
        if (auto self = std::static_pointer_cast<Self>(weak.lock())) ((*self).*handler)();
    });
}

// Without a record the snapshot keeps its defaults 0, 0 and false, so the switches are drawn off
// and the click handlers return early.
void BaseSettingMediator::InitData() {
    m_localPreferenceData = GameData::Instance().GetLocalPreference();
    if (!m_localPreferenceData) return;
    m_bgS = m_localPreferenceData->bgSound;
    m_fxS = m_localPreferenceData->fxSound;
    m_vib = m_localPreferenceData->viberate;
}

void BaseSettingMediator::BindUIData() {
    if (!view) return;
    OpenClose(TransformOf(view->m_btn_bgm), m_bgS != 0);
    OpenClose(TransformOf(view->m_btn_sound), m_fxS != 0);
    OpenClose(TransformOf(view->m_btn_zd), m_vib);
}

// Each call adds listeners, so binding the same buttons twice would make one click toggle twice.
// The handlers are virtual, and a call through a member pointer still reaches an override.
void BaseSettingMediator::BindUIEvent() {
    if (!view) return;
    BindClick(view->m_btn_close, &BaseSettingMediator::CloseUI);
    BindClick(view->m_btn_bgm, &BaseSettingMediator::BgmClick);
    BindClick(view->m_btn_sound, &BaseSettingMediator::FxSoundClick);
    BindClick(view->m_btn_zd, &BaseSettingMediator::ZdClick);
    BindClick(view->m_btn_sestore, &BaseSettingMediator::SestoreClick);
}

void BaseSettingMediator::WinFocus() {
    if (!view || !view->m_btn_sestore) return;
    // No table, or no row, reads as the switch off: the restore button stays hidden.
    bool on = false;
    if (auto switches = ConfigPool::Get<FuncSwitchConfig>()) {
        const std::optional<FuncSwitchDefine> row = switches->GetFuncSwitchByID(kRestoreSwitchId);
        // Just state 1 shows the button; a row with state 0 or 2 hides it.
        on = row.has_value() && row->state == 1;
    }
    view->m_btn_sestore->object().SetActive(on);
}

void BaseSettingMediator::OpenClose(engine::Transform* trans, bool bl) {
    if (trans == nullptr) return;
    if (engine::Transform* off = trans->Find("kg_ns")) off->object().SetActive(!bl);
    if (engine::Transform* on = trans->Find("kg_s")) on->object().SetActive(bl);
}

void BaseSettingMediator::CloseUI() {
    GameData::Instance().AudioEffectButton();
    Game::UIManager::Instance().CloseUI(s_view);
}

// Any positive value counts as on and turning back on gives full 1.0: a stored 0.6 goes to 0.0 on
// the first click and to 1.0, not 0.6, on the second.
void BaseSettingMediator::BgmClick() {
    if (!m_localPreferenceData) return;
    GameData::Instance().AudioEffectButton();
    const double value = m_localPreferenceData->bgSound > 0 ? 0.0 : 1.0;
    if (view) OpenClose(TransformOf(view->m_btn_bgm), value > 0);
    m_localPreferenceData->bgSound = value;
    Save();
}

void BaseSettingMediator::FxSoundClick() {
    if (!m_localPreferenceData) return;
    const double value = m_localPreferenceData->fxSound > 0 ? 0.0 : 1.0;
    if (view) OpenClose(TransformOf(view->m_btn_sound), value > 0);
    m_localPreferenceData->fxSound = value;
    Save();
    GameData::Instance().AudioEffectButton();
}

void BaseSettingMediator::ZdClick() {
    if (!m_localPreferenceData) return;
    GameData::Instance().AudioEffectButton();
    // The switch is drawn with the negated old value, so this line must stay before the flip;
    // after it, the switch would show the opposite state.
    if (view) OpenClose(TransformOf(view->m_btn_zd), !m_localPreferenceData->viberate);
    m_localPreferenceData->viberate = !m_localPreferenceData->viberate;
    Save();
}

void BaseSettingMediator::SestoreClick() {}

void BaseSettingMediator::Save() {
    GameData::Instance().SaveLocalPreference(m_localPreferenceData);
}

// The base call keeps the five shared bindings. OnClickGM exists only on SettingMediator, which is
// why BindClick casts to the handler's class.
void SettingMediator::BindUIEvent() {
    BaseSettingMediator::BindUIEvent();
    if (view) BindClick(view->m_btn_gm, &SettingMediator::OnClickGM);
}

void SettingMediator::OnClickGM() {
    Game::UIManager::Instance().ShowUI(BaseGameManagerMediator::s_view, {}, {}, true);
}
