/*
 * Holds the process-wide facade and observer, and the registration and delivery logic behind them.
 * Proxies, commands and mediators sit in maps by name, and a further map leads from a notification
 * name to the registrations interested in it. Those interest lists are copied and swapped on each
 * change, while a live flag shared through the registration tells a running delivery who has left.
 * The base classes of mediators, proxies and commands send through the same instance, so handlers
 * can send again from inside a delivery.
 */
#include "framework/app/facade.h"

#include <algorithm>
#include <utility>

#include "engine/core/console.h"
#include "framework/app/command.h"
#include "framework/app/mediator.h"
#include "framework/app/proxy.h"

const std::string Mediator::NAME = "Mediator";
const std::string Proxy::NAME = "Proxy";

namespace {

// A function-local static is built on first use, so static initialisers elsewhere can call in
// safely whatever their order.
std::shared_ptr<Facade>& InstanceSlot() {
    static std::shared_ptr<Facade> instance;
    return instance;
}

Facade::Observer& ObserverSlot() {
    static Facade::Observer observer;
    return observer;
}

}  // namespace

Facade::Facade() = default;
Facade::~Facade() = default;

// The slot is filled before initialising, so a call to Instance from an initialisation hook gets
// this facade rather than starting another.
Facade& Facade::Instance() {
    if (!InstanceSlot()) {
        Install(std::make_shared<Facade>());
        InstanceSlot()->InitializeFacade();
    }
    return *InstanceSlot();
}

bool Facade::HasInstance() {
    return InstanceSlot() != nullptr;
}

void Facade::SetObserver(Observer observer) {
    ObserverSlot() = std::move(observer);
}

void Facade::ResetForTests() {
    InstanceSlot().reset();
    ObserverSlot() = nullptr;
}

void Facade::Install(std::shared_ptr<Facade> facade) {
    InstanceSlot() = std::move(facade);
}

Facade* Facade::Current() {
    return InstanceSlot().get();
}

// Hooks run model, controller, view, so a derived facade's view hook can already retrieve proxies
// and send to commands set up by the earlier two.
void Facade::InitializeFacade() {
    engine::Console().Warning("InitializeFacade");
    InitializeModel();
    InitializeController();
    InitializeView();
}

bool Facade::RegisterProxy(std::shared_ptr<Proxy> proxy) {
    if (!proxy) {
        engine::Console().Error("RegisterProxy: no proxy");
        return false;
    }
    // try_emplace leaves an existing entry untouched. The proxy is stored before OnRegister runs,
    // so that callback can already retrieve it by name.
    auto [it, added] = proxyMap_.try_emplace(proxy->ProxyName(), proxy);
    if (!added) {
        engine::Console().Error("RegisterProxy: the proxy name is taken: " + proxy->ProxyName());
        return false;
    }
    proxy->OnRegister();
    return true;
}

bool Facade::HasProxy(const std::string& proxyName) const {
    return proxyMap_.contains(proxyName);
}

// An unknown name costs an error line here, whereas RetrieveMediator returns null silently; probe
// with HasProxy when absence is normal.
std::shared_ptr<Proxy> Facade::RetrieveProxy(const std::string& proxyName) const {
    auto it = proxyMap_.find(proxyName);
    if (it == proxyMap_.end()) {
        engine::Console().Error("RetrieveProxy: no proxy named " + proxyName);
        return nullptr;
    }
    return it->second;
}

std::shared_ptr<Proxy> Facade::RemoveProxy(const std::string& proxyName) {
    auto it = proxyMap_.find(proxyName);
    if (it == proxyMap_.end()) {
        engine::Console().Error("RemoveProxy: no proxy named " + proxyName);
        return nullptr;
    }
    // Taken out of the map before the erase, which would otherwise drop this reference. OnRemove
    // then runs with the name already free.
    std::shared_ptr<Proxy> proxy = std::move(it->second);
    proxyMap_.erase(it);
    proxy->OnRemove();
    return proxy;
}

bool Facade::RegisterCommand(const std::string& notificationName, std::shared_ptr<Command> command) {
    if (!command) {
        engine::Console().Error("RegisterCommand: no command for " + notificationName);
        return false;
    }
    auto [it, added] = commandMap_.try_emplace(notificationName, std::move(command));
    if (!added) {
        engine::Console().Error("RegisterCommand: a command is registered for " + notificationName);
        return false;
    }
    return true;
}

bool Facade::HasCommand(const std::string& notificationName) const {
    return commandMap_.contains(notificationName);
}

// Removing a name without a command does nothing and logs nothing.
void Facade::RemoveCommand(const std::string& notificationName) {
    commandMap_.erase(notificationName);
}

bool Facade::HasMediator(const std::string& mediatorName) const {
    return mediatorMap_.contains(mediatorName);
}

std::shared_ptr<Mediator> Facade::RetrieveMediator(const std::string& mediatorName) const {
    auto it = mediatorMap_.find(mediatorName);
    return it == mediatorMap_.end() ? nullptr : it->second->mediator;
}

bool Facade::HasInterest(const std::string& notificationName) const {
    return mediNotiMap_.contains(notificationName);
}

std::size_t Facade::InterestCount(const std::string& notificationName) const {
    auto it = mediNotiMap_.find(notificationName);
    return it == mediNotiMap_.end() ? 0 : it->second->size();
}

bool Facade::RegisterMediator(std::shared_ptr<Mediator> mediator) {
    if (!mediator) {
        engine::Console().Error("RegisterMediator: no mediator");
        return false;
    }
    const std::string& name = mediator->MediatorName();
    if (mediatorMap_.contains(name)) {
        engine::Console().Error("RegisterMediator: the mediator name is taken: " + name);
        return false;
    }
    auto registration = std::make_shared<Registration>();
    registration->mediator = mediator;
    // The interests are asked for once and kept; removal walks this stored list, so a mediator
    // whose answer changes later is still unlinked from every list it joined.
    registration->interests = mediator->ListNotificationInterests();
    // A name listed twice still delivers once.
    std::sort(registration->interests.begin(), registration->interests.end());
    // unique drops only neighbouring equals, hence the sort: {b, a, b} becomes {a, b, b}, then {a,
    // b}.
    registration->interests.erase(std::unique(registration->interests.begin(), registration->interests.end()),
                                  registration->interests.end());
    mediatorMap_.emplace(name, registration);
    for (const std::string& interest : registration->interests) {
        // Indexing creates a null list for a new name, which the branch below turns into an empty
        // vector. Appending to a copy leaves the list held by a running delivery unchanged.
        auto& list = mediNotiMap_[interest];
        auto next = list ? std::make_shared<std::vector<RegistrationPtr>>(*list)
                         : std::make_shared<std::vector<RegistrationPtr>>();
        next->push_back(registration);
        list = std::move(next);
    }
    // Runs last, so a notification sent from OnRegister already reaches this mediator.
    mediator->OnRegister();
    return true;
}

std::shared_ptr<Mediator> Facade::RemoveMediator(const std::string& mediatorName) {
    auto it = mediatorMap_.find(mediatorName);
    if (it == mediatorMap_.end()) {
        engine::Console().Error("RemoveMediator: no mediator named " + mediatorName);
        return nullptr;
    }
    RegistrationPtr registration = std::move(it->second);
    mediatorMap_.erase(it);
    // A running delivery may still hold this registration in its snapshot; the cleared flag is
    // what makes it skip the mediator.
    registration->live = false;
    for (const std::string& interest : registration->interests) {
        auto listIt = mediNotiMap_.find(interest);
        if (listIt == mediNotiMap_.end()) continue;
        auto next = std::make_shared<std::vector<RegistrationPtr>>();
        next->reserve(listIt->second->size());
        for (const RegistrationPtr& entry : *listIt->second)
            if (entry != registration) next->push_back(entry);
        // HasInterest tests only whether the key exists, so an emptied list must leave the map.
        if (next->empty())
            mediNotiMap_.erase(listIt);
        else
            listIt->second = std::move(next);
    }
    std::shared_ptr<Mediator> mediator = registration->mediator;
    mediator->OnRemove();
    return mediator;
}

void Facade::SendNotification(const std::string& notificationName, const std::any& body,
                              const std::string& notiType) {
    if (const Observer& observer = ObserverSlot()) observer(notificationName);
    if (auto it = commandMap_.find(notificationName); it != commandMap_.end()) {
        std::shared_ptr<Command> command = it->second;  // survives a RemoveCommand inside Execute
        command->Execute(notificationName, body, notiType);
    }
    // Looked up only after the command has returned, so mediators it registered take part and
    // those it removed do not.
    auto it = mediNotiMap_.find(notificationName);
    if (it == mediNotiMap_.end()) return;
    // Keeps the list, its registrations and thus their mediators alive, so a handler may remove
    // its own mediator and still return normally.
    InterestList snapshot = it->second;
    // Registration appends, so walking backwards gives newest first: A, B, C registered in that
    // order are called C, B, A.
    for (auto entry = snapshot->rbegin(); entry != snapshot->rend(); ++entry) {
        if ((*entry)->live) (*entry)->mediator->HandleNotification(notificationName, body, notiType);
    }
}

// Looked up on each call instead of stored, so it follows whichever facade is installed, and makes
// a plain one if there is none.
Facade& Mediator::GetFacade() const {
    return Facade::Instance();
}
void Mediator::SendNotification(const std::string& notificationName, const std::any& body,
                                const std::string& notiType) const {
    Facade::Instance().SendNotification(notificationName, body, notiType);
}

Facade& Proxy::GetFacade() const {
    return Facade::Instance();
}
void Proxy::SendNotification(const std::string& notificationName, const std::any& body,
                             const std::string& notiType) const {
    Facade::Instance().SendNotification(notificationName, body, notiType);
}

Facade& Command::GetFacade() const {
    return Facade::Instance();
}
void Command::SendNotification(const std::string& notificationName, const std::any& body,
                               const std::string& notiType) const {
    Facade::Instance().SendNotification(notificationName, body, notiType);
}
