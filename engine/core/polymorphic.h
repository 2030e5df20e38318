#pragma once
// engine::Polymorphic<Base>: an owned value of any registered class that is Base or derives from it, as an
// authored field (a list of operations, say).
//
//   types.Class<Step>("Game.Step").Field("name", &Step::name);        // Base: a virtual destructor
//   types.Class<Wait>("Game.Wait").Base<Step>().Field("time", &Wait::time);
//   std::vector<engine::Polymorphic<Step>> steps;                     // .Field("steps", &Plan::steps)
//   steps.push_back(engine::Polymorphic<Step>::Make<Wait>());
//   // In a file: "steps": [{"type": "Game.Wait", "fields": {"time": 2}}, null]
//
// Contracts:
// - Holds none or one instance; the field kind is "poly<Ns.Base>". Base is registered and has a virtual
//   destructor.
// - A copy builds a new instance of the same registered type (through TypeRegistry::Global()) and copies
//   every registered field, so run-time state never travels with a copy; a move moves. Copying an instance
//   whose type is not registered, or cannot be created, is a std::logic_error.
// - As a field value it is a FieldRecord naming its type (FieldRecord::type) with every registered field
//   of that type, or none. Set builds the named type and sets the given members (the others keep their
//   constructed defaults); an empty, unknown, unfitting (not Base) or uncreatable type, or an unknown or
//   wrong member, is refused and leaves the field unchanged.
// - In a file: {"type": "Ns.Class", "fields": {...}} or null; the document check refuses the same faults
//   at their JSON pointer. Instantiate copies them, references inside pointing into the copy.
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "engine/core/field_value.h"
#include "engine/core/status.h"
#include "engine/core/type_registry.h"

namespace engine {

namespace detail {
// A new instance of `type` holding the registered fields of `source` (an instance of `type`, as a pointer
// to that type); the result is a pointer to the new instance as `type`. Throws std::logic_error when the
// type cannot be created.
void* CloneRegistered(const TypeInfo& type, const void* source);
// Builds the type that `record` names (it must be `base` or derive from it) and sets its members; on
// success `out` points to the new instance as `base`.
Status BuildRegistered(const TypeRegistry& registry, const TypeInfo& base, const FieldRecord& record, void*& out);
// The instance's fields as a record naming its type.
FieldValue RecordOf(const TypeRegistry& registry, const std::type_info& dynamicType, const void* self);
[[noreturn]] void ThrowUncopyable(const std::type_info& type);
}  // namespace detail

template <typename Base>
class Polymorphic {
    static_assert(std::has_virtual_destructor_v<Base>, "Polymorphic<Base>: Base needs a virtual destructor");

  public:
    Polymorphic() = default;
    Polymorphic(std::nullptr_t) {}  // NOLINT: an empty slot
    template <typename T>
    requires std::is_base_of_v<Base, T> Polymorphic(std::unique_ptr<T> value)  // NOLINT: takes ownership
        : value_(std::move(value)) {}
    template <typename T, typename... A>
    static Polymorphic Make(A&&... args) {
        return Polymorphic(std::make_unique<T>(std::forward<A>(args)...));
    }

    Polymorphic(const Polymorphic& other) : value_(other.Clone()) {}
    Polymorphic& operator=(const Polymorphic& other) {
        if (this != &other) value_ = other.Clone();
        return *this;
    }
    Polymorphic(Polymorphic&&) noexcept = default;
    Polymorphic& operator=(Polymorphic&&) noexcept = default;
    ~Polymorphic() = default;

    Base* get() const { return value_.get(); }
    Base* operator->() const { return value_.get(); }
    Base& operator*() const { return *value_; }
    explicit operator bool() const { return value_ != nullptr; }
    template <typename T>
    T* As() const {
        return dynamic_cast<T*>(value_.get());
    }
    void reset(std::unique_ptr<Base> value = nullptr) { value_ = std::move(value); }
    std::unique_ptr<Base> release() { return std::move(value_); }

  private:
    std::unique_ptr<Base> Clone() const {
        if (!value_) return nullptr;
        const TypeRegistry& registry = TypeRegistry::Global();
        const TypeInfo* type = registry.Of(typeid(*value_));
        const TypeInfo* base = registry.Of<Base>();
        if (type == nullptr || base == nullptr) detail::ThrowUncopyable(typeid(*value_));
        void* copy = detail::CloneRegistered(*type, dynamic_cast<const void*>(value_.get()));
        return std::unique_ptr<Base>(static_cast<Base*>(type->UpcastTo(copy, *base)));
    }

    std::unique_ptr<Base> value_;
};

namespace detail {

template <typename Base>
struct FieldCodec<Polymorphic<Base>, void> {
    static constexpr FieldKind kKind = FieldKind::kPolymorphic;
    static std::string KindName(const TypeRegistry& registry) {
        return "poly<" + FullTypeNameIn(registry, typeid(Base)) + ">";
    }
    static void Check(const TypeRegistry& registry) {
        if (registry.Of<Base>() == nullptr)
            throw std::logic_error("field of kind " + KindName(registry) + ": register its base first");
    }
    static FieldValue Get(const Polymorphic<Base>& member, const TypeRegistry& registry) {
        if (!member) return FieldValue();
        return RecordOf(registry, typeid(*member), dynamic_cast<const void*>(member.get()));
    }
    static Status Set(Polymorphic<Base>& member, const FieldValue& value, const TypeRegistry& registry) {
        if (value.IsNone()) {
            member.reset();
            return Status::Ok();
        }
        const FieldRecord* record = value.TryGet<FieldRecord>();
        if (!record) return Mismatch(KindName(registry), value);
        void* built = nullptr;
        Status status = BuildRegistered(registry, *registry.Of<Base>(), *record, built);
        if (!status) return status;
        member.reset(std::unique_ptr<Base>(static_cast<Base*>(built)));
        return Status::Ok();
    }
};

}  // namespace detail

}  // namespace engine
