#pragma once
// Game::GameMediator: the base of every window and global mediator. OnRegister logs and runs InitData,
// BindUIData, BindUIEvent in that order; the window's binder calls the rest (see Lum::GameView).
#include <any>
#include <string>

#include "framework/app/mediator.h"

namespace Game {

class GameMediator : public Mediator {
  public:
    GameMediator() : Mediator(NAME) {}
    explicit GameMediator(std::string mediatorName) : Mediator(Named(std::move(mediatorName))) {}
    GameMediator(std::string mediatorName, std::any viewComponent)
        : Mediator(Named(std::move(mediatorName)), std::move(viewComponent)) {}

    // When true, the window's binder also routes its frame callbacks to this mediator.
    bool IsOpenUpdate = false;

    void OnRegister() override;
    void OnRemove() override;

    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void Start() {}
    virtual void InitData() {}
    virtual void BindUIEvent() {}
    virtual void BindUIData() {}
    virtual void OpenAniEnd() {}
    virtual void WinFocus() {}
    virtual void WinClose() {}
    virtual void PrewarmComplete() {}

  private:
    static std::string Named(std::string name) { return name.empty() ? NAME : std::move(name); }
};

}  // namespace Game
