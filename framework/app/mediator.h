/*
 * Gives a named object empty defaults for handling notifications, listing interests and reacting
 * to registration, so a subclass overrides just what it needs. The name and the type-erased view
 * are stored by value, while the facade is reached through GetFacade and not held.
 */
#pragma once
// Mediator: the view side of the facade. Handlers read the body with std::any_cast<T>(&body) and ignore
// bodies of other types.
#include <any>
#include <string>
#include <vector>

class Facade;

class Mediator {
  public:
    static const std::string NAME;  // "Mediator"

    // Reads a static string, so a static mediator must not be built before NAME is initialised.
    Mediator() : Mediator(NAME) {}
    explicit Mediator(std::string mediatorName, std::any viewComponent = {})
        : mediatorName_(std::move(mediatorName)), viewComponent_(std::move(viewComponent)) {}
    virtual ~Mediator() = default;

    virtual void HandleNotification(const std::string& notificationName, const std::any& body,
                                    const std::string& notiType) {
        (void)notificationName, (void)body, (void)notiType;
    }
    // Asked once, at registration.
    virtual std::vector<std::string> ListNotificationInterests() { return {}; }
    virtual void OnRegister() {}
    virtual void OnRemove() {}

    const std::string& MediatorName() const { return mediatorName_; }
    void SetMediatorName(std::string name) { mediatorName_ = std::move(name); }
    // A std::any_cast must name the exact stored type: a view stored as a derived pointer is not
    // found under its base pointer type.
    const std::any& ViewComponent() const { return viewComponent_; }
    void SetViewComponent(std::any view) { viewComponent_ = std::move(view); }

    Facade& GetFacade() const;
    void SendNotification(const std::string& notificationName, const std::any& body = {},
                          const std::string& notiType = {}) const;

  private:
    std::string mediatorName_;
    std::any viewComponent_;
};
