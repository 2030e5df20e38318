#pragma once
// BaseGameManagerMediator: the game manager panel's behaviour: adds the typed coins (a big integer; a
// negative number spends) and diamonds, jumps to the typed level (below 2 is level 1) by reloading it
// through the scene flow ("TryAgain" with 0 on the game-context hub), and flips the player record's
// advertising switch. GameManagerMediator is the class the view creates.
//
//   Game::UIManager::Instance().ShowUI(BaseGameManagerMediator::s_view, {}, {}, true);
//
// A field that is not an integer text (empty, "12x", or out of range for an int) is refused with a warning
// naming the field: bad coins add nothing and stop, bad diamonds leave the coins added, a bad level changes
// nothing and publishes nothing.
#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/ui/ui.h"
#include "framework/app/game_mediator.h"
#include "framework/app/ui_info.h"
#include "game/app/views/game_views.h"

namespace Game {
class GameManagerView;
}

class BaseGameManagerMediator : public Game::GameMediator,
                                public std::enable_shared_from_this<BaseGameManagerMediator> {
  public:
    static inline const std::string NameMediator = "GameManagerMediator";
    static inline const std::shared_ptr<Game::UIInfo>& s_view = Game::GameViews::s_gameManagerView;

    explicit BaseGameManagerMediator(engine::Ref<engine::SceneObject> window);

    std::shared_ptr<Game::GameManagerView> view;

    void InitData() override;
    void BindUIData() override;
    void BindUIEvent() override;

    // When trans exists: its child "kg_ns" active exactly when bl is false, "kg_s" exactly when true.
    static void OpenClose(engine::Transform* trans, bool bl);
    void CloseUI();
    void UpAccount();
    void IntoLevel();
    void AdSwitchClick();

  private:
    void BindClick(const engine::Ref<engine::Button>& button, void (BaseGameManagerMediator::*handler)());
};

class GameManagerMediator : public BaseGameManagerMediator {
  public:
    using BaseGameManagerMediator::BaseGameManagerMediator;

    void InitData() override { BaseGameManagerMediator::InitData(); }
    void BindUIEvent() override { BaseGameManagerMediator::BindUIEvent(); }
    void BindUIData() override { BaseGameManagerMediator::BindUIData(); }
};
