#pragma once
// BaseSettingMediator: the settings view's behaviour. Each switch flips one value of the player record's
// live local preference record and saves it at once (GameData::SaveLocalPreference, which publishes
// "localPreferenceNotify"; the scene flow applies it). The switches show the values read when the view
// was set up. SettingMediator, the class the view creates, adds the game manager button.
//
//   Game::UIManager::Instance().ShowUI(BaseSettingMediator::s_view, {}, {}, true);
//
// Music and vibration click before they change; sound effects click after saving, so the click is heard
// exactly when effects are now on. The restore button is shown while the feature switch 10004 is on; its
// handler, like the privacy panel, has no behaviour.
#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/ui/ui.h"
#include "framework/app/game_mediator.h"
#include "framework/app/ui_info.h"
#include "game/app/player_records.h"
#include "game/app/views/game_views.h"

namespace Game {
class SettingView;
}

class BaseSettingMediator : public Game::GameMediator, public std::enable_shared_from_this<BaseSettingMediator> {
  public:
    static inline const std::string NameMediator = "SettingMediator";
    static inline const std::shared_ptr<Game::UIInfo>& s_view = Game::GameViews::s_settingView;
    // The feature switch that shows the restore button.
    static constexpr int kRestoreSwitchId = 10004;

    explicit BaseSettingMediator(engine::Ref<engine::SceneObject> window);

    std::shared_ptr<Game::SettingView> view;
    // The player record's own record, not a copy: the switches change it in place.
    std::shared_ptr<LocalPreferenceData> m_localPreferenceData;
    double m_bgS = 0;
    double m_fxS = 0;
    bool m_vib = false;

    void InitData() override;
    void BindUIData() override;
    void BindUIEvent() override;
    void WinFocus() override;

    virtual void CloseUI();
    virtual void BgmClick();
    virtual void FxSoundClick();
    virtual void ZdClick();
    virtual void SestoreClick();

    // When trans exists: its child "kg_ns" active exactly when bl is false, "kg_s" exactly when true.
    static void OpenClose(engine::Transform* trans, bool bl);

  protected:
    // Binds the button's click to handler, holding this mediator for the call (the handler may close
    // the view).
    template <class Self>
    void BindClick(const engine::Ref<engine::Button>& button, void (Self::*handler)());

  private:
    void Save();
};

class SettingMediator : public BaseSettingMediator {
  public:
    using BaseSettingMediator::BaseSettingMediator;

    void BindUIEvent() override;
    void OnClickGM();
};
