#pragma once
// Exceptions the engine throws on misuse. Lifecycle guards log them like any other exception, so a stale
// handle dereferenced inside a callback costs that callback, not the frame.
#include <stdexcept>
#include <string>

namespace engine {

// Thrown by `->`/`*` of a Ref whose target is gone (or was never set).
class MissingObjectError : public std::runtime_error {
  public:
    explicit MissingObjectError(const std::string& typeName)
        : std::runtime_error("The object of type '" + typeName +
                             "' has been destroyed but you are still trying to access it."),
          typeName_(typeName) {}
    const std::string& typeName() const { return typeName_; }

  private:
    std::string typeName_;
};

}  // namespace engine
