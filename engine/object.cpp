/*
 * Numbers objects as they are constructed and supplies type names, including the one carried by
 * the missing-object error.
 */
#include "engine/object.h"

#include <atomic>
#include <typeinfo>

#include "engine/demangle.h"
#include "engine/ref.h"
#include "engine/type_registry.h"

namespace engine {

namespace {
// Relaxed order is enough: the increment is atomic, so concurrent constructors draw different
// numbers, and no other data is published through the counter.
std::atomic<int> nextInstanceId{1};
}

Object::Object() : instanceId_(nextInstanceId.fetch_add(1, std::memory_order_relaxed)) {}
Object::Object(std::string name)
    : instanceId_(nextInstanceId.fetch_add(1, std::memory_order_relaxed)), name_(std::move(name)) {}
Object::~Object() = default;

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
