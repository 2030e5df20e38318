/*
 * Applies saved preferences and drives scene changes from hub events. A level event picks a row
 * through LevelRow and hands its scene name to LoadScene, which loads the scene "example" first
 * and the wanted one from its load callback. The name waits in m_scene between the two steps, and
 * two tokens record which load callback is subscribed. Once the wanted scene is in, open views are
 * closed and the idle view is shown, except in "login".
 */
#include "game/app/views/game_manager.h"

#include <utility>

#include "engine/animation/tween.h"
#include "engine/core/console.h"
#include "engine/core/type_registry.h"
#include "framework/app/shake_mgr.h"
#include "framework/app/sound_mgr.h"
#include "framework/app/ui_manager.h"
#include "framework/assets/asset_bundle_manager.h"
#include "framework/core/config_pool.h"
#include "framework/core/game_ctx_evt_manager.h"
#include "framework/core/log.h"
#include "game/app/game_data.h"
#include "game/app/game_shake_mgr.h"
#include "game/app/level_config.h"
#include "game/app/views/game_views.h"

namespace {

const char* const kEvents[] = {"localPreferenceNotify", "TryNext", "TryAgain", "TryBack"};

}  // namespace

void GameManager::OnRegister() {
    Game::GameMediator::OnRegister();
    GameCtxEvtManager::AddEvtListener("localPreferenceNotify",
                                           Lum::EvtObjCallback(this, &GameManager::UpdateLocalPreference));
    GameCtxEvtManager::AddEvtListener("TryNext", Lum::EvtObjCallback(this, &GameManager::TryNext));
    GameCtxEvtManager::AddEvtListener("TryAgain", Lum::EvtObjCallback(this, &GameManager::TryAgain));
    GameCtxEvtManager::AddEvtListener("TryBack", Lum::EvtObjCallback(this, &GameManager::TryBack));
}

// Removes the same object and method pairs that OnRegister added. The scene callbacks capture
// this, so they must go too, or a later scene load would call into a removed mediator.
void GameManager::OnRemove() {
    Game::GameMediator::OnRemove();
    GameCtxEvtManager::RemoveEvtListener("localPreferenceNotify",
                                              Lum::EvtObjCallback(this, &GameManager::UpdateLocalPreference));
    GameCtxEvtManager::RemoveEvtListener("TryNext", Lum::EvtObjCallback(this, &GameManager::TryNext));
    GameCtxEvtManager::RemoveEvtListener("TryAgain", Lum::EvtObjCallback(this, &GameManager::TryAgain));
    GameCtxEvtManager::RemoveEvtListener("TryBack", Lum::EvtObjCallback(this, &GameManager::TryBack));
    engine::Scenes::onLoaded().Remove(m_emptyToken);
    engine::Scenes::onLoaded().Remove(m_loadedToken);
}

void GameManager::UpdateLocalPreference(const std::any&) {
    const auto& preference = GameData::Instance().GetLocalPreference();
    // With no saved preference the current sound and haptics settings stay as they are.
    if (!preference) return;
    SoundMgr::Instance()->SetBackgroundEffect(preference->bgSound > 0);
    SoundMgr::Instance()->SetSoundEffect(preference->fxSound > 0);
    ShakeMgr::Instance()->isShake = false;
    GameShakeMgr::Instance()->ToggleHaptics(preference->viberate);
}

std::optional<LevelDefine> GameManager::LevelRow(int id) {
    auto levels = ConfigPool::Get<LevelConfig>();
    if (!levels) return std::nullopt;
    // A found row returns at once; only a missing id reaches the error line and the fallback to
    // the first row.
    if (std::optional<LevelDefine> row = levels->GetLevelByID(id)) return row;
    engine::Console().Error("no level row for id " + std::to_string(id));
    if (levels->datas.empty()) return std::nullopt;
    return levels->datas.front();
}

void GameManager::TryNext(const std::any&) {
    engine::tween::KillAll();
    GameData& data = GameData::Instance();
    // The id moves on before GetConfigId is read, so the row is looked up for the new level: from
    // 7, the current id is set to 8 first.
    data.SetCurId(data.GetCurId() + 1);
    if (auto row = LevelRow(data.GetConfigId(true))) LoadScene(row->level);
}

void GameManager::TryAgain(const std::any&) {
    if (auto row = LevelRow(GameData::Instance().GetConfigId(false))) LoadScene(row->level);
}

void GameManager::TryBack(const std::any&) {
    LoadScene("login");
}

void GameManager::LoadScene(const std::string& name) {
    m_scene = name;
    // Both subscriptions are dropped first, so a request made while another change is under way
    // replaces it and its callbacks do not run as well.
    engine::Scenes::onLoaded().Remove(m_loadedToken);
    m_loadedToken = {};
    engine::Scenes::onLoaded().Remove(m_emptyToken);
    m_emptyToken = engine::Scenes::onLoaded().Add(
        [this](engine::Scene& scene, engine::LoadSceneMode mode) { OnEmptySceneLoaded(scene, mode); });
    engine::Scenes::Load("example");
}

void GameManager::OnEmptySceneLoaded(engine::Scene&, engine::LoadSceneMode) {
    // This must be unsubscribed before the wanted scene loads, or that load would enter here again
    // and start another one.
    engine::Scenes::onLoaded().Remove(m_emptyToken);
    m_emptyToken = {};
    m_loadedToken = engine::Scenes::onLoaded().Add(
        [this](engine::Scene& scene, engine::LoadSceneMode mode) { OnSceneLoaded(scene, mode); });
    Lum::AssetBundleManager::Instance()->LoadScene("Level", m_scene, false);
}

void GameManager::OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode) {
    engine::Console().Info("GameManager.OnSceneLoaded");
    // Closing comes before ShowIdleView, which would otherwise have its new view closed again.
    Game::UIManager::Instance().CloseAll();
    if (scene.name() != "login") ShowIdleView({});
}

void GameManager::ShowIdleView(Game::UIManager::ShowCallback onCreated) {
    const auto& record = Game::GameViews::s_idleView;
    if (engine::TypeRegistry::Global().Find(record->viewClass.fullName) == nullptr) {
        engine::Console().Warning("GameManager: no " + record->viewClass.fullName + " in this build; no idle view");
        return;
    }
    Game::UIManager::Instance().ShowUI(record, std::move(onCreated), {}, true);
}
