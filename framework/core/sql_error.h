#pragma once
// The one error type of the configuration database layer: open failures, statement errors, cells that do
// not fit their member, and queries on a closed connection.
#include <stdexcept>

namespace Lum {

class SqlError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace Lum
