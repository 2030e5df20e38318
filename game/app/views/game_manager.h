#pragma once
// GameManager: the run-long scene flow. It applies the saved sound and haptics preferences
// ("localPreferenceNotify") and moves between level scenes on "TryNext", "TryAgain" and "TryBack", always
// through the empty scene "example", so the previous level's objects are gone before the next bundle loads.
#include <any>
#include <optional>
#include <string>

#include "engine/core/multicast.h"
#include "engine/core/scene.h"
#include "engine/scene/scenes.h"
#include "framework/app/game_mediator.h"
#include "framework/app/ui_manager.h"
#include "framework/core/hub_callback.h"
#include "game/app/level_define.h"

class GameManager : public Game::GameMediator {
  public:
    static inline const std::string NameMediator = "GameManager";

    GameManager() : Game::GameMediator(NameMediator) {}

    void OnRegister() override;
    void OnRemove() override;

    void UpdateLocalPreference(const std::any& data);
    void TryNext(const std::any& data);
    void TryAgain(const std::any& data);
    void TryBack(const std::any& data);
    void LoadScene(const std::string& name);
    void OnEmptySceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode);
    void OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode);

    // Shows the idle view, ordered. A program built without the view's class plays on without it, with one
    // warning instead of the UI manager's error.
    static void ShowIdleView(Game::UIManager::ShowCallback onCreated);

    // The level row of id; without one, an error line and the table's first row; with no rows, none.
    static std::optional<LevelDefine> LevelRow(int id);

    const std::string& scene() const { return m_scene; }

  private:
    std::string m_scene;
    engine::CallbackToken m_emptyToken;
    engine::CallbackToken m_loadedToken;
};
