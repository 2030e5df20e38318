#include "engine/platform/io_error.h"

#include <cstring>
#include <utility>

namespace engine {

IoError::IoError(std::string operation, std::string path, std::string reason)
    : std::runtime_error(operation + " '" + path + "': " + reason),
      operation_(std::move(operation)),
      path_(std::move(path)),
      reason_(std::move(reason)) {}

IoError IoError::FromErrno(std::string operation, std::string path, int errorNumber) {
    return IoError(std::move(operation), std::move(path), std::strerror(errorNumber));
}

}  // namespace engine
