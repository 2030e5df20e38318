#pragma once
// Lum::FileNotFoundError: a bundle manifest or asset manifest that the registry could not open.
#include <stdexcept>
#include <string>

namespace Lum {

class FileNotFoundError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace Lum
