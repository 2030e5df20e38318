#pragma once
// Lum::Manifest: the asset manifest "Manifest.txt", which bundle holds which asset path.
//
//   manifest.Load(text);                        // "level.orv:\n\tDefault/Level/start.scene\n"
//   std::string bundle = manifest.GetBundleName("Default/Level/start.scene");   // "level.orv"
//
// A line with ":" opens a bundle section (the name is the text before the first ":"); other non-empty lines
// are asset paths of the current section, leading tabs removed. A repeated bundle name is reported and its
// later paths join its first section. A path line before any section is reported and skipped. Unknown
// names and paths give "" or an empty list. Main thread only.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Lum {

struct AssetsTesting;

class Manifest {
  public:
    void Load(std::string_view text);
    void Init();

    std::string GetBundleName(const std::string& assetPath) const;
    static std::string GetAssetName(std::string_view assetPath);
    bool ContainsBundle(const std::string& bundle) const;
    bool ContainsAsset(const std::string& assetPath) const;
    std::vector<std::string> GetBundleAssets(const std::string& bundleName) const;

    const std::vector<std::string>& allAssets() const { return allAssets_; }
    const std::vector<std::string>& allBundles() const { return allBundles_; }

  private:
    friend struct AssetsTesting;
    // Class-wide, as every manifest shares one view of the packed content.
    static inline std::map<std::string, int, std::less<>> amap;
    static inline std::map<std::string, std::vector<int>, std::less<>> bmap;
    std::vector<std::string> allAssets_;
    std::vector<std::string> allBundles_;
};

}  // namespace Lum
