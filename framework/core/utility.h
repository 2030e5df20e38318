#pragma once
// Small framework utilities.
#include <string>

namespace Lum {

class Utility {
  public:
    Utility() = delete;

    // The platform folder name without its "/": "Android", "iOS" or "StandaloneWindows".
    static std::string GetPlatformName();
};

}  // namespace Lum
