#pragma once
// LoadingMediator: the loading view's behaviour. The bar moves on its own in two timed stages (0.1 to a
// random 0.5..0.7 over 3 s, then to a random 0.85..0.95 over 2 s) and runs to full when CloseLoading asks;
// the view stays up at least 2 s after it was set up, and the close action runs once the view has closed.
//
//   LoadingMediator::OpenLoading();                       // every frame while the game waits; opens once
//   LoadingMediator::CloseLoading([] { RealBegin(); });   // none open: runs at once
#include <functional>
#include <memory>
#include <string>

#include "engine/animation/tween.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "framework/app/game_mediator.h"
#include "framework/app/ui_info.h"
#include "game/app/views/game_views.h"

namespace Game {
class LoadingView;
}

class LoadingMediator : public Game::GameMediator, public std::enable_shared_from_this<LoadingMediator> {
  public:
    static inline const std::string NameMediator = "LoadingMediator";
    static inline const std::shared_ptr<Game::UIInfo>& s_view = Game::GameViews::s_loadingView;

    explicit LoadingMediator(engine::Ref<engine::SceneObject> window);

    // When no set-up loading view is open: clears the close action and shows the view.
    static void OpenLoading();
    // With a set-up view open: keeps onComplete and finishes the bar; otherwise runs onComplete at once.
    static void CloseLoading(std::function<void()> onComplete);
    // Loads resName of bundle resPath asynchronously, then runs onComplete (when there is one).
    static void PreloadResource(const std::string& resPath, const std::string& resName,
                                std::function<void()> onComplete);
    // The open, set-up loading mediator, or none.
    static std::shared_ptr<LoadingMediator> Current() { return s_loading.lock(); }
    // Test reset of the statics.
    static void ResetForTests();

    std::shared_ptr<Game::LoadingView> view;
    engine::tween::Tween m_tween;
    float m_showTime = 0;
    float m_showDuration = 2;

    void UpdatePorgress(float progress);
    float progress() const { return m_progress; }
    void InitData() override;
    void FinishLoading();
    void WinClose() override;
    void KillTween();

  private:
    static inline std::weak_ptr<LoadingMediator> s_loading;
    static inline std::function<void()> s_callback;

    engine::tween::Tween ProgressTween(float to, float duration, std::function<void()> onComplete);

    float m_progress = 0;
};
