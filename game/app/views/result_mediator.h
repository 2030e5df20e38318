#pragma once
// BaseResultMediator / ResultMediator: the result view's behaviour. The photo shows the texture given as
// the view's data (a live engine::Ref<engine::Texture>; anything else leaves it empty), "victory1" plays
// each time the window gains focus, and the "next" button publishes "TryNext" (int 0) on the game-context
// hub, which the scene flow answers by loading the next level.
//
//   Game::UIManager::Instance().ShowUI(ResultMediator::s_view, {}, engine::Ref<engine::Texture>(photo));
#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "framework/app/game_mediator.h"
#include "framework/app/ui_info.h"
#include "game/app/views/game_views.h"

namespace Game {
class ResultView;
}

class BaseResultMediator : public Game::GameMediator,
                           public std::enable_shared_from_this<BaseResultMediator> {
  public:
    static inline const std::string NameMediator = "ResultMediator";
    static inline const std::shared_ptr<Game::UIInfo>& s_view = Game::GameViews::s_resultView;

    explicit BaseResultMediator(engine::Ref<engine::SceneObject> window);

    std::shared_ptr<Game::ResultView> view;

    void InitData() override;
    void BindUIEvent() override;
    void WinFocus() override;
    void NextLevel();
};

class ResultMediator : public BaseResultMediator {
  public:
    explicit ResultMediator(engine::Ref<engine::SceneObject> window);
};
