/*
 * Drives the loading bar by tweens that follow one another in m_tween and closes the window when
 * the last one ends. InitData publishes the mediator in s_loading and starts the timed stages;
 * CloseLoading stores the action and calls FinishLoading, whose tween closes the view, and
 * WinClose then runs the action.
 */
#include "game/app/views/loading_mediator.h"

#include <algorithm>
#include <utility>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "framework/app/ui_manager.h"
#include "framework/assets/asset_bundle_manager.h"
#include "game/app/views/game_views.h"
#include "game/app/views/loading_view.h"

namespace {

constexpr float kStartFill = 0.1f;
constexpr float kFirstStage = 3.0f;
constexpr float kSecondStage = 2.0f;
constexpr float kShortestRun = 0.25f;

}  // namespace

LoadingMediator::LoadingMediator(engine::Ref<engine::SceneObject> window)
    : Game::GameMediator(NameMediator, std::move(window)) {}

void LoadingMediator::OpenLoading() {
    // s_loading is set by InitData, so a view counts as open only from then until WinClose.
    if (!s_loading.expired()) return;
    s_callback = nullptr;
    Game::UIManager::Instance().ShowUI(s_view);
}

void LoadingMediator::CloseLoading(std::function<void()> onComplete) {
    if (auto open = s_loading.lock()) {
        // A second call before the view closes replaces the action kept by the first.
        s_callback = std::move(onComplete);
        open->FinishLoading();
        return;
    }
    if (onComplete) onComplete();
}

void LoadingMediator::PreloadResource(const std::string& resPath, const std::string& resName,
                                      std::function<void()> onComplete) {
    Lum::AssetBundleManager::LoadResourceAsync(resPath, resName,
                                               [onComplete = std::move(onComplete)](auto&&...) {
                                                   // Whatever the loader passes is dropped, so the
                                                   // action cannot tell how the load went.
                                                   if (onComplete) onComplete();
                                               });
}

void LoadingMediator::ResetForTests() {
    s_loading.reset();
    s_callback = nullptr;
}

void LoadingMediator::UpdatePorgress(float progress) {
    m_progress = progress;
    if (view && view->m_img_fr) view->m_img_fr->SetFillAmount(progress);
}

engine::tween::Tween LoadingMediator::ProgressTween(float to, float duration, std::function<void()> onComplete) {
    // The mediator is held weakly: a tween outliving a removed mediator writes nothing.
    std::weak_ptr<LoadingMediator> weak = weak_from_this();
    // Starts from the current progress, so a new tween continues where the bar stands.
    engine::tween::Tween tween = engine::tween::Value(m_progress, to, duration, [weak](float value) {
        if (auto self = weak.lock()) self->UpdatePorgress(value);
    });
    if (view && view->m_img_fr) tween.SetTarget(engine::Ref<engine::Object>(view->m_img_fr));
    if (onComplete) tween.OnComplete(std::move(onComplete));
    return tween;
}

void LoadingMediator::InitData() {
    s_loading = weak_from_this();
    m_showTime = engine::Time().time();
    UpdatePorgress(kStartFill);
    engine::Random& random = engine::World::Current().random();
    // The two ranges do not overlap, so the second stage always moves forward.
    const float endValue = random.Range(0.5f, 0.7f);
    const float pos2 = random.Range(0.85f, 0.95f);
    std::weak_ptr<LoadingMediator> weak = s_loading;
    m_tween = ProgressTween(endValue, kFirstStage, [weak, pos2] {
        auto self = weak.lock();
        if (!self) return;
        self->KillTween();
        self->m_tween = self->ProgressTween(pos2, kSecondStage, {});
    });
}

void LoadingMediator::FinishLoading() {
    KillTween();
    // Shown at 10 and closed at 11.5, the bar takes the remaining 0.5 s; closed at 14, the
    // remainder is -2 and 0.25 s is used.
    const float duration = std::max(kShortestRun, m_showTime + m_showDuration - engine::Time().time());
    m_tween = ProgressTween(1.0f, duration, [] { Game::UIManager::Instance().CloseUI(s_view); });
}

void LoadingMediator::WinClose() {
    KillTween();
    // Reset before the action, so an action that calls OpenLoading can open a new view.
    s_loading.reset();
    // Taken before it runs: the action may close every window, which reaches this close again.
    std::function<void()> callback = std::move(s_callback);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    s_callback = nullptr;
    if (callback) callback();
}

void LoadingMediator::KillTween() {
    if (m_tween) m_tween.Kill();
    m_tween = {};
}
