#pragma once
// Facade: the switchboard of proxies (data), commands and mediators (views). A notification is a name, an
// optional body and an optional type. Sending one runs the command of its name to its end (its own sends
// delivered depth first), then hands it to the mediators interested in it, newest first.
//
// Delivery walks a snapshot of the interest list taken as the mediators' turn begins: a mediator
// removed before its turn is skipped, one registered during delivery waits for the next notification, and
// every mediator receives at most once. Handlers may remove any mediator, themselves included.
//
//   auto& facade = Facade::Instance();
//   facade.RegisterMediator(std::make_shared<ScoreMediator>());
//   facade.SendNotification("addScore", 10);
//
// Nothing throws across this interface: refusals and unknown names write one console error. A handler's
// exception passes through to the guard around the callback that sent the notification.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class Mediator;
class Proxy;
class Command;

class Facade {
  public:
    using Observer = std::function<void(const std::string& notificationName)>;

    Facade();
    virtual ~Facade();
    Facade(const Facade&) = delete;
    Facade& operator=(const Facade&) = delete;

    // The facade instance; a plain facade is made only when none exists.
    static Facade& Instance();
    static bool HasInstance();

    // Called with each name as SendNotification begins, on whichever facade is installed.
    static void SetObserver(Observer observer);

    // Drops the instance and the observer. Test fixtures only.
    static void ResetForTests();

    virtual void InitializeFacade();
    virtual void InitializeController() {}
    virtual void InitializeModel() {}
    virtual void InitializeView() {}
    // False when the name is taken (the first registration stays; OnRegister is not called).
    virtual bool RegisterProxy(std::shared_ptr<Proxy> proxy);
    virtual bool RegisterCommand(const std::string& notificationName, std::shared_ptr<Command> command);
    // False when the mediator's name is taken: it gets no interest entries and no OnRegister.
    virtual bool RegisterMediator(std::shared_ptr<Mediator> mediator);
    // The removed mediator, or null (with an error line) when the name is not registered.
    virtual std::shared_ptr<Mediator> RemoveMediator(const std::string& mediatorName);

    void SendNotification(const std::string& notificationName, const std::any& body = {},
                          const std::string& notiType = {});

    bool HasProxy(const std::string& proxyName) const;
    std::shared_ptr<Proxy> RetrieveProxy(const std::string& proxyName) const;
    std::shared_ptr<Proxy> RemoveProxy(const std::string& proxyName);
    bool HasCommand(const std::string& notificationName) const;
    void RemoveCommand(const std::string& notificationName);
    bool HasMediator(const std::string& mediatorName) const;
    std::shared_ptr<Mediator> RetrieveMediator(const std::string& mediatorName) const;

    std::size_t ProxyCount() const { return proxyMap_.size(); }
    std::size_t CommandCount() const { return commandMap_.size(); }
    std::size_t MediatorCount() const { return mediatorMap_.size(); }
    // Names with at least one interested mediator.
    bool HasInterest(const std::string& notificationName) const;
    std::size_t InterestCount(const std::string& notificationName) const;

  protected:
    // Makes `facade` the instance (the application facade installs itself before it initialises).
    static void Install(std::shared_ptr<Facade> facade);
    static Facade* Current();

  private:
    struct Registration {
        std::shared_ptr<Mediator> mediator;
        std::vector<std::string> interests;
        bool live = true;
    };
    using RegistrationPtr = std::shared_ptr<Registration>;
    // Replaced, never edited, so a delivery's snapshot is one shared_ptr copy.
    using InterestList = std::shared_ptr<const std::vector<RegistrationPtr>>;

    std::unordered_map<std::string, std::shared_ptr<Proxy>> proxyMap_;
    std::unordered_map<std::string, std::shared_ptr<Command>> commandMap_;
    std::unordered_map<std::string, RegistrationPtr> mediatorMap_;
    std::unordered_map<std::string, InterestList> mediNotiMap_;
};
