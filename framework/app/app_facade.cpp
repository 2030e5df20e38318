/*
 * Sets up the application's facade on first use and keeps two lookups beside the base registry:
 * window binder to mediator, and name to global mediator. The base registry decides whether a
 * mediator is accepted, and the maps are written only after it agrees. Removal goes the other way:
 * the map entry goes first, then the base registration.
 */
#include "framework/app/app_facade.h"

#include "engine/core/console.h"
#include "engine/core/ref.h"
#include "framework/app/app_hooks.h"
#include "framework/app/cmd_constant.h"
#include "framework/app/mono_initer.h"
#include "framework/app/request_core.h"
#include "framework/app/setting_proxy.h"
#include "framework/app/start_up_commands.h"
#include "framework/app/version_update_proxy.h"

namespace Game {

AppFacade& AppFacade::Instance() {
    // The cast fails both when no facade is installed and when the installed one is of another
    // class; either way a new one is made.
    if (auto* current = dynamic_cast<AppFacade*>(Current())) return *current;
    auto facade = std::make_shared<AppFacade>();
    Install(facade);
    facade->InitializeFacade();
    return *facade;
}

void AppFacade::InitializeModel() {
    Facade::InitializeModel();
    RegisterProxy(std::make_shared<VersionUpdateProxy>());
    RegisterProxy(std::make_shared<SettingProxy>());
}

void AppFacade::InitializeController() {
    AppHooks::RecordBeginTime();
    // The request values are in place before the start-up commands are registered below.
    RequestCore::REQUEST_GAMEKEY = MonoIniter::GAMEKEY;
    RequestCore::REQUEST_SERVER_FLAG_ID = "10000";
    RequestCore::PRODUCT_ID = 10000;
    Facade::InitializeController();
    RegisterCommand(STARTUP, std::make_shared<StartUpCommand>());
    RegisterCommand(CmdConstant::START_GAME_CONFIG_REQUEST, std::make_shared<GameConfigRequestCommand>());
    RegisterCommand(CmdConstant::START_CHECK_UPDATE, std::make_shared<StartCheckUpdateCommand>());
    RegisterCommand(CmdConstant::CHECK_UPDATE_FINISH, std::make_shared<FinishVersionUpdateCommand>());
    RegisterCommand(CmdConstant::ENTER_GAME, std::make_shared<EnterGameCommand>());
}

bool AppFacade::RegisterMediator(std::shared_ptr<Mediator> mediator) {
    if (!mediator) return Facade::RegisterMediator(nullptr);
    const std::any& view = mediator->ViewComponent();
    Lum::ViewBinder* binder = nullptr;
    if (view.has_value()) {
        // any_cast needs the exact type: a raw pointer or a reference to another engine type gives
        // null here and is refused.
        const auto* object = std::any_cast<engine::Ref<engine::SceneObject>>(&view);
        if (object == nullptr) {
            engine::Console().Error("RegisterMediator: the view component of " + mediator->MediatorName() +
                                    " is not a scene object");
            return false;
        }
        // An empty view component, a dead handle or an object without a binder still registers;
        // the mediator just gets no map entry, so RemoveView will not find it.
        if (*object) binder = (*object)->GetComponent<Lum::ViewBinder>();
    }
    if (!Facade::RegisterMediator(mediator)) return false;
    if (binder != nullptr) m_viewMap[binder->instanceId()] = std::move(mediator);
    return true;
}

void AppFacade::RemoveView(const Lum::ViewBinder& view) {
    auto it = m_viewMap.find(view.instanceId());
    if (it == m_viewMap.end()) return;
    std::shared_ptr<Mediator> mediator = std::move(it->second);
    m_viewMap.erase(it);
    // Another mediator may have been registered under the same name since; it is left alone. The
    // entry is already erased, so a nested RemoveView for this binder returns early.
    if (RetrieveMediator(mediator->MediatorName()) == mediator) RemoveMediator(mediator->MediatorName());
}

std::shared_ptr<Mediator> AppFacade::ViewMediator(const Lum::ViewBinder& view) const {
    auto it = m_viewMap.find(view.instanceId());
    return it == m_viewMap.end() ? nullptr : it->second;
}

bool AppFacade::RegisterGlobalMediator(std::shared_ptr<Mediator> mediator) {
    if (!mediator) return false;
    if (m_globalMap.contains(mediator->MediatorName())) {
        engine::Console().Error("RegisterGlobalMediator: the mediator name is taken: " +
                                mediator->MediatorName());
        return false;
    }
    // Calling the base version directly skips the binder map, so closing a window does not remove
    // a global mediator through RemoveView.
    if (!Facade::RegisterMediator(mediator)) return false;
    m_globalMap.emplace(mediator->MediatorName(), std::move(mediator));
    return true;
}

std::shared_ptr<Mediator> AppFacade::RemoveGlobalMediator(const std::string& mediatorName) {
    auto it = m_globalMap.find(mediatorName);
    if (it == m_globalMap.end()) {
        engine::Console().Error("RemoveGlobalMediator: no global mediator named " + mediatorName);
        return nullptr;
    }
    std::shared_ptr<Mediator> mediator = std::move(it->second);
    m_globalMap.erase(it);
    // The name is read from the mediator, because mediatorName may refer to the key that erase has
    // just destroyed.
    RemoveMediator(mediator->MediatorName());
    return mediator;
}

}  // namespace Game
