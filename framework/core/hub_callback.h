#pragma once
// A callback value that knows its identity, so a hub can remove exactly the callback that was added.
//
//   Lum::EvtCallback a(&view, &View::OnMoney);   // equals any other made from (&view, &View::OnMoney)
//   Lum::EvtCallback b(&OnQuit);                  // equals any other made from &OnQuit
//   Lum::EvtCallback c([&] { ++n; });             // a new identity; copies of c share it
//
// A lambda has no name to compare, so its identity is handed out when the value is made; a caller that wants
// to remove it keeps the value it added.
#include <any>
#include <array>
#include <atomic>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace Lum {

struct CallbackIdentity {
    enum class Kind : std::uint8_t { None, Member, Function, Unique };
    Kind kind = Kind::None;
    const void* receiver = nullptr;
    const std::type_info* methodType = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> bits{};
    std::uint64_t unique = 0;

    bool operator==(const CallbackIdentity& o) const {
        if (kind != o.kind) return false;
        switch (kind) {
            case Kind::None:
                return true;
            case Kind::Unique:
                return unique == o.unique;
            default:
                return receiver == o.receiver && bits == o.bits &&
                       (methodType == o.methodType ||
                        (methodType && o.methodType && *methodType == *o.methodType));
        }
    }

    static std::uint64_t NextUnique() {
        static std::atomic<std::uint64_t> counter{0};
        return ++counter;
    }
};

template <class... Args>
class HubCallback {
  public:
    HubCallback() = default;

    // A function pointer: equal to every other value made from the same function.
    HubCallback(void (*function)(Args...)) : fn_(function) {
        if (!function) {
            fn_ = nullptr;
            return;
        }
        id_.kind = CallbackIdentity::Kind::Function;
        std::memcpy(id_.bits.data(), &function, sizeof(function));
    }

    // A receiver and one of its member functions: equal to every other value made from the same pair.
    template <class Receiver, class Method>
    requires std::is_member_function_pointer_v<Method> && std::invocable<Method, Receiver*, Args...>
    HubCallback(Receiver* receiver, Method method)
        : fn_([receiver, method](Args... args) {
              std::invoke(method, receiver, std::forward<Args>(args)...);
          }) {
        static_assert(sizeof(Method) <= sizeof(id_.bits), "member function pointer larger than expected");
        id_.kind = CallbackIdentity::Kind::Member;
        id_.receiver = receiver;
        id_.methodType = &typeid(Method);
        std::memcpy(id_.bits.data(), &method, sizeof(Method));
    }

    // Any other callable: a fresh identity, shared by the copies of this value.
    template <class F>
    requires(!std::same_as<std::remove_cvref_t<F>, HubCallback> && std::invocable<F&, Args...> &&
             !std::is_pointer_v<std::remove_cvref_t<F>>) HubCallback(F&& callable)
        : fn_(std::forward<F>(callable)) {
        id_.kind = CallbackIdentity::Kind::Unique;
        id_.unique = CallbackIdentity::NextUnique();
    }

    void operator()(Args... args) const { fn_(std::forward<Args>(args)...); }
    explicit operator bool() const { return static_cast<bool>(fn_); }
    const CallbackIdentity& identity() const { return id_; }
    bool operator==(const HubCallback& other) const { return id_ == other.id_; }

  private:
    std::function<void(Args...)> fn_;
    CallbackIdentity id_;
};

using EvtCallback = HubCallback<>;
using EvtObjCallback = HubCallback<const std::any&>;

}  // namespace Lum
