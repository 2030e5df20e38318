/*
 * Gives engine objects their process-wide ids and optional own names, and turns C++ types into
 * dotted names for messages. Every constructor draws its id from one shared counter, while a name
 * costs an allocation only for objects that are named through this base.
 */
#include "engine/core/object.h"

#include <atomic>
#include <typeinfo>

#include "engine/core/demangle.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"

namespace engine {

namespace {
// Relaxed increments suffice because ids need only be unique; they order no other memory.
std::atomic<int> nextInstanceId{1};
}

Object::Object() : instanceId_(nextInstanceId.fetch_add(1, std::memory_order_relaxed)) {}
Object::Object(detail::ObjectKind kind)
    : instanceId_(nextInstanceId.fetch_add(1, std::memory_order_relaxed)), kind_(kind) {}
Object::~Object() = default;

Object::Object(std::string name)
    : instanceId_(nextInstanceId.fetch_add(1, std::memory_order_relaxed)),
      ownName_(std::make_unique<std::string>(std::move(name))) {}

const std::string& Object::name() const {
    // Static because a reference is returned and must outlive the call.
    static const std::string none;
    return ownName_ != nullptr ? *ownName_ : none;
}

void Object::SetName(std::string name) {
    if (ownName_ != nullptr) {
        *ownName_ = std::move(name);
    } else {
        ownName_ = std::make_unique<std::string>(std::move(name));
    }
}

std::string Object::fullTypeName() const {
    return TypeRegistry::Global().FullTypeName(*this);  // registered name, else the dotted C++ name
}

namespace detail {

std::string DottedTypeName(const std::type_info& type) {
    return DotName(Demangle(type));
}

void ThrowMissingObject(const std::type_info& type) {
    throw MissingObjectError(DottedTypeName(type));
}

}  // namespace detail
}  // namespace engine
