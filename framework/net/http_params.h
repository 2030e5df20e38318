#pragma once
// The parameters of a POST: text pairs that keep insertion order.
#include <nlohmann/json.hpp>
#include <string>

namespace Lum {

using HttpParams = nlohmann::ordered_map<std::string, std::string>;

}  // namespace Lum
