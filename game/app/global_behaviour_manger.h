#pragma once
// GlobalBehaviourManger: the run-long mediators by name, driven per frame (when asked) from the persistent
// object "GlobalBehaviour" through its behaviour binder.
//
//   auto manager = GlobalBehaviourManger::Instance()->AddGlobalMeditor<GameManager>(false);
//   GlobalBehaviourManger::Instance()->RemoveGlobalMediator("GameManager");
#include <map>
#include <memory>
#include <string>

#include "engine/core/console.h"
#include "engine/core/ref.h"
#include "framework/app/app_facade.h"
#include "framework/app/behaviour_binder.h"
#include "framework/app/game_mediator.h"
#include "framework/core/singleton.h"

class GlobalBehaviourManger : public Singleton<GlobalBehaviourManger> {
  public:
    void Init() override;

    // A new T; registered, stored and (with needUpdate) driven per frame unless its name is held already.
    template <class T>
    std::shared_ptr<T> AddGlobalMeditor(bool needUpdate) {
        auto mediator = std::make_shared<T>();
        const std::string name = mediator->MediatorName();
        if (m_mediatorDic.contains(name)) {
            engine::Console().Error("Can not add same meditor " + name);
            return mediator;
        }
        if (needUpdate) Chain(mediator);
        Game::AppFacade::Instance().RegisterMediator(mediator);
        m_mediatorDic.emplace(name, mediator);
        return mediator;
    }
    std::shared_ptr<Game::GameMediator> GetGlobalMediator(const std::string& mediatorName) const;
    void RemoveGlobalMediator(const std::string& mediatorName);

    Lum::BehaviourBinder* behaviourBinder() const { return m_behaviourBinder.Get(); }

  private:
    void Chain(const std::shared_ptr<Game::GameMediator>& mediator);
    void Unchain(const Game::GameMediator& mediator);

    engine::Ref<Lum::BehaviourBinder> m_behaviourBinder;
    std::map<std::string, std::shared_ptr<Game::GameMediator>> m_mediatorDic;
};
