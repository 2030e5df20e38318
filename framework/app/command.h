#pragma once
// Command: the one instance registered for a notification name; reused for every notification of it.
#include <any>
#include <string>

class Facade;

class Command {
  public:
    Command() = default;
    virtual ~Command() = default;

    virtual void Execute(const std::string& notificationName, const std::any& body,
                         const std::string& notiType) {
        (void)notificationName, (void)body, (void)notiType;
    }

    Facade& GetFacade() const;
    void SendNotification(const std::string& notificationName, const std::any& body = {},
                          const std::string& notiType = {}) const;
};
