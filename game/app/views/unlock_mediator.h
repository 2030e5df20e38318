#pragma once
// UnlockMediator: one unlock notice. ShowUnlock closes an open notice, keeps a copy of the new one and its
// close action, and shows the view; a tap (ignored until the opening animation has ended) closes it, clears
// both and then runs the action, which may show the next notice at once.
//
//   UnlockMediator::ShowUnlock(&info, [] { IdleMgr::Instance()->PopUnlockInfo(); });
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "framework/app/game_mediator.h"
#include "framework/app/ui_info.h"
#include "game/app/views/game_views.h"
#include "game/idle/unlock_info.h"

namespace Game {
class UnlockView;
}

class UnlockMediator : public Game::GameMediator, public std::enable_shared_from_this<UnlockMediator> {
  public:
    static inline const std::string NameMediator = "UnlockMediator";
    static inline const std::shared_ptr<Game::UIInfo>& s_view = Game::GameViews::s_unlockView;

    explicit UnlockMediator(engine::Ref<engine::SceneObject> window);

    // None does nothing, and leaves an open notice open.
    static void ShowUnlock(const UnlockInfo* info, std::function<void()> callback);
    static const std::optional<UnlockInfo>& Info() { return s_info; }
    static void ResetForTests();

    std::shared_ptr<Game::UnlockView> view;
    bool m_isOpening = false;

    void InitData() override;
    void BindUIData() override;
    void BindUIEvent() override;
    void OpenAniEnd() override;

    void OnClickAccept();
    void OnClickClam();
    void InvokeCallbck();

  private:
    void OnClick();

    static inline std::optional<UnlockInfo> s_info;
    static inline std::function<void()> s_callback;
};
