#include "engine/object.h"

#include <cxxabi.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/ref.h"

namespace engine {

namespace {
std::atomic<int> nextInstanceId{1};
}

Object::Object() : instanceId_(nextInstanceId.fetch_add(1, std::memory_order_relaxed)) {}
Object::Object(std::string name)
    : instanceId_(nextInstanceId.fetch_add(1, std::memory_order_relaxed)), name_(std::move(name)) {}
Object::~Object() = default;

std::string Object::fullTypeName() const {
    return detail::DottedTypeName(typeid(*this));
}

namespace detail {

std::string CppTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                               std::free);
    return status == 0 && out ? std::string(out.get()) : std::string(type.name());
}

std::string DottedTypeName(const std::type_info& type) {
    std::string name = CppTypeName(type);
    std::string out;
    out.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            out += '.';
            ++i;
        } else {
            out += name[i];
        }
    }
    return out;
}

void ThrowMissingObject(const std::type_info& type) {
    throw MissingObjectError(DottedTypeName(type));
}

}  // namespace detail
}  // namespace engine
