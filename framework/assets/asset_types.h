#pragma once
// Lum::AssetTypes: the kinds list of the second-generation configuration: full type names ("Ns.Class") of
// the engine type registry.
#include <string>
#include <vector>

namespace Lum {

struct AssetTypes {
    std::vector<std::string> AssetTypeList;
};

}  // namespace Lum
