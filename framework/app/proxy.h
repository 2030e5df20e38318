/*
 * A base class that pairs a name with a std::any value and gives subclasses empty registration
 * hooks to override.
 */
#pragma once
// Proxy: a named holder of data, registered with the facade.
#include <any>
#include <string>

class Facade;

class Proxy {
  public:
    static const std::string NAME;  // "Proxy"

    explicit Proxy(std::string proxyName = NAME, std::any data = {})
        : proxyName_(std::move(proxyName)), data_(std::move(data)) {}
    virtual ~Proxy() = default;

    virtual void OnRegister() {}
    virtual void OnRemove() {}

    const std::string& ProxyName() const { return proxyName_; }
    // Changes only the name stored in this object.
    void SetProxyName(std::string name) { proxyName_ = std::move(name); }
    // Read it with std::any_cast to the exact stored type: a string literal is stored as const
    // char*, not std::string.
    const std::any& Data() const { return data_; }
    void SetData(std::any data) { data_ = std::move(data); }

    Facade& GetFacade() const;
    void SendNotification(const std::string& notificationName, const std::any& body = {},
                          const std::string& notiType = {}) const;

  private:
    std::string proxyName_;
    std::any data_;
};
