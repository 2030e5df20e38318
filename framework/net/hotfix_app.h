#pragma once
// HotfixApp: the base hot-update application; it creates nothing. Instantiate<T> sits on a type-erased
// virtual (a member template cannot be virtual): a subclass returns the object as std::shared_ptr<T> in a
// std::any, and a value of another type is an error (std::bad_any_cast).
#include <any>
#include <memory>
#include <string_view>
#include <vector>

class HotfixApp {
  public:
    virtual ~HotfixApp() = default;

    template <class T>
    std::shared_ptr<T> Instantiate(std::string_view typeName, const std::vector<std::any>& args) {
        std::any made = InstantiateObject(typeName, args);
        if (!made.has_value()) return nullptr;
        return std::any_cast<std::shared_ptr<T>>(made);
    }

  protected:
    virtual std::any InstantiateObject(std::string_view, const std::vector<std::any>&) { return {}; }
};
