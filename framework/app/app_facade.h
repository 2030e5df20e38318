#pragma once
// Game::AppFacade: the one facade of the running system. Instance() installs it before it initialises,
// so sends made during initialisation reach it: InitializeModel registers the version and settings
// proxies, InitializeController records the begin time, fills RequestCore and registers the five start-up
// commands. It maps each window binder to its mediator, so closing a window removes the mediator, and keeps
// a registry of global mediators.
//
//   Game::AppFacade::Instance().StartUp();      // "AppFacade.StartUp" -> ... -> "enterGame"
#include <memory>
#include <string>
#include <unordered_map>

#include "framework/app/facade.h"
#include "framework/app/mediator.h"
#include "framework/app/view_binder.h"

namespace Game {

class AppFacade : public Facade {
  public:
    static inline const std::string STARTUP = "AppFacade.StartUp";

    // Creates and installs the application facade on first use, replacing a plain facade made before.
    static AppFacade& Instance();

    void StartUp() { SendNotification(STARTUP); }

    void InitializeController() override;
    void InitializeModel() override;
    // A view component holding a weak handle to a scene object with a ViewBinder records binder -> mediator
    // when the registration takes the mediator. A view component of another type: an error, nothing
    // registered.
    bool RegisterMediator(std::shared_ptr<Mediator> mediator) override;

    // Removes the binder's mediator (when the one under its name is still the mapped one) and its entry.
    void RemoveView(const Lum::ViewBinder& view);
    bool RegisterGlobalMediator(std::shared_ptr<Mediator> mediator);
    std::shared_ptr<Mediator> RemoveGlobalMediator(const std::string& mediatorName);

    std::shared_ptr<Mediator> ViewMediator(const Lum::ViewBinder& view) const;
    std::size_t ViewCount() const { return m_viewMap.size(); }
    bool HasGlobalMediator(const std::string& mediatorName) const {
        return m_globalMap.contains(mediatorName);
    }

  private:
    // Keyed by the binder's instance id: ids are never reused, so a stale entry cannot alias a new binder.
    std::unordered_map<int, std::shared_ptr<Mediator>> m_viewMap;
    std::unordered_map<std::string, std::shared_ptr<Mediator>> m_globalMap;
};

}  // namespace Game
