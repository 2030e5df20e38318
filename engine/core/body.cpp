/*
 * Names the held type for messages and throws the error behind a failed Body::As.
 */
#include "engine/core/body.h"

#include "engine/core/demangle.h"

namespace engine {

BadBodyCast::BadBodyCast(std::string held, std::string wanted)
    : std::logic_error("bad body cast: holds " + held + ", wanted " + wanted),
      held_(std::move(held)),
      wanted_(std::move(wanted)) {}

std::string Body::TypeName() const {
    // An empty std::any reports typeid(void), hence the separate word.
    return empty() ? "empty" : Demangle(value_.type());
}

void Body::ThrowBadCast(const std::type_info& wanted) const {
    throw BadBodyCast(TypeName(), Demangle(wanted));
}

}  // namespace engine
