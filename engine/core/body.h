#pragma once
// engine::Body: the dynamic body of events and notifications: empty, or one copyable value of any type.
//
//   engine::Body body = 42;                      // holds an int
//   if (const int* n = body.Get<int>()) Use(*n);
//   body.Has<std::int64_t>();                    // false: exact types only
//   body.As<std::string>();                      // throws engine::BadBodyCast("... holds int, wanted
//   std::string") engine::Body shared = std::make_shared<Order>();   // what a receiver may change travels
//   shared
//
// Contract:
// - A Body is empty (default, or from nullptr) or holds exactly one value, copied with the Body.
// - Has<T>/Get<T>/As<T> match the held type exactly: no conversions, no base classes (an int is not an
//   int64, a Ref<Derived> is not a Ref<Base>). Get gives a pointer to the held value or none.
// - As<T> throws BadBodyCast naming the held type ("empty" when empty) and the wanted type.
// - A string literal, const char* or std::string_view is stored as std::string, so text bodies read as
//   text and never hold a pointer into a caller's buffer.
// - What a receiver may keep or change travels as std::shared_ptr<T> or Ref<T>; a plain value is a copy.
#include <any>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace engine {

class BadBodyCast : public std::logic_error {
  public:
    BadBodyCast(std::string held, std::string wanted);
    const std::string& held() const { return held_; }
    const std::string& wanted() const { return wanted_; }

  private:
    std::string held_;
    std::string wanted_;
};

class Body {
  public:
    Body() = default;
    Body(std::nullptr_t) {}                                     // NOLINT: a null body is the empty body
    Body(const char* text) : value_(std::string(text)) {}       // NOLINT
    Body(std::string_view text) : value_(std::string(text)) {}  // NOLINT
    template <typename T, typename V = std::decay_t<T>,
              typename = std::enable_if_t<!std::is_same_v<V, Body> && !std::is_same_v<V, std::nullptr_t> &&
                                          !std::is_same_v<V, const char*> && !std::is_same_v<V, char*> &&
                                          !std::is_same_v<V, std::string_view>>>
    Body(T&& value) : value_(std::forward<T>(value)) {  // NOLINT: any value converts to a body
        static_assert(std::is_copy_constructible_v<V>, "a Body holds copyable values only");
    }

    bool empty() const { return !value_.has_value(); }
    explicit operator bool() const { return value_.has_value(); }
    void Reset() { value_.reset(); }

    // The held value's type; typeid(void) when empty.
    const std::type_info& type() const { return value_.type(); }
    // Demangled name of the held type, "empty" when empty.
    std::string TypeName() const;

    template <typename T>
    bool Has() const {
        return Get<T>() != nullptr;
    }
    template <typename T>
    const T* Get() const {
        return std::any_cast<T>(&value_);
    }
    template <typename T>
    const T& As() const {
        if (const T* held = Get<T>()) return *held;
        ThrowBadCast(typeid(T));
    }

  private:
    [[noreturn]] void ThrowBadCast(const std::type_info& wanted) const;

    std::any value_;
};

}  // namespace engine
