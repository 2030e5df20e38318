#pragma once
// Lum::ResourcesAsset: one object of the engine's built-in resources, loaded synchronously.
//
//   Lum::ResourcesAsset::GetReourcesPath("Assets/Game/Resources/Settings/tips.txt")   // "Settings/tips"
#include <string>
#include <string_view>

#include "framework/assets/asset.h"

namespace Lum {

class ResourcesAsset : public Asset {
  public:
    using Asset::Asset;
    // Cuts from the path's last "." on (unless that dot is the first character), wherever it stands, then
    // everything up to the last "/Resources/": "Assets/x.y/Resources/z" gives "Assets/x", "a/.b" gives "a/".
    static std::string GetReourcesPath(std::string_view path);

  protected:
    void OnLoad() override;
    void OnUnload() override;
};

}  // namespace Lum
