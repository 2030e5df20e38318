/*
 * Parses the text manifest into two lists and two indexes, then answers lookups from them. A line
 * with a colon opens a bundle section, and the other lines name its assets. bmap leads from a
 * bundle name to positions in allAssets_, and amap from an asset path to a position in
 * allBundles_, so lists and indexes belong to one Load and are replaced together.
 */
#include "framework/assets/manifest.h"

#include "engine/core/console.h"

namespace Lum {

void Manifest::Init() {
    amap.clear();
    bmap.clear();
    allAssets_.clear();
    allBundles_.clear();
}

void Manifest::Load(std::string_view text) {
    Init();
    std::vector<std::string> bundles;
    std::vector<std::string> assets;
    int current = -1;         // index in bundles of the open section
    std::string currentName;  // its name (the key of bmap)
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) {
            if (end == text.size()) break;
            continue;
        }
        if (const std::size_t colon = line.find(':'); colon != std::string_view::npos) {
            std::string name(line.substr(0, colon));
            if (bmap.contains(name)) {
                engine::Console().Error("发现重复的包名字，需要检查：" + name);
                // Later paths join the first section of that name.
                for (std::size_t i = 0; i < bundles.size(); ++i)
                    if (bundles[i] == name) {
                        // For sections a, b, a the list holds three names, but paths in the third
                        // section get position 0 and join the first a.
                        current = static_cast<int>(i);
                        break;
                    }
            } else {
                bmap.emplace(name, std::vector<int>{});
                // Read before the push below, so it is the position this name is about to take.
                current = static_cast<int>(bundles.size());
            }
            bundles.push_back(name);
            currentName = std::move(name);
        } else {
            while (!line.empty() && line.front() == '\t') line.remove_prefix(1);
            if (current < 0) {
                engine::Console().Error("Manifest.txt: asset line outside a bundle section: " +
                                        std::string(line));
            } else if (!line.empty()) {
                const int index = static_cast<int>(assets.size());
                assets.emplace_back(line);
                bmap[currentName].push_back(index);
                // A path listed under two bundles stays in both bmap entries, while amap keeps the
                // last one.
                amap[std::string(line)] = current;
            }
        }
        if (end == text.size()) break;
    }
    allBundles_ = std::move(bundles);
    allAssets_ = std::move(assets);
}

std::string Manifest::GetBundleName(const std::string& assetPath) const {
    const auto it = amap.find(assetPath);
    if (it == amap.end() || it->second < 0 || static_cast<std::size_t>(it->second) >= allBundles_.size())
        return {};
    return allBundles_[static_cast<std::size_t>(it->second)];
}

std::string Manifest::GetAssetName(std::string_view assetPath) {
    // Both separators count, so UI\icons/a.png gives a.png, and a path that ends in one gives an
    // empty name.
    const std::size_t slash = assetPath.find_last_of("/\\");
    return std::string(slash == std::string_view::npos ? assetPath : assetPath.substr(slash + 1));
}

bool Manifest::ContainsBundle(const std::string& bundle) const {
    return bmap.contains(bundle);
}

bool Manifest::ContainsAsset(const std::string& assetPath) const {
    return amap.contains(assetPath);
}

std::vector<std::string> Manifest::GetBundleAssets(const std::string& bundleName) const {
    std::vector<std::string> out;
    const auto it = bmap.find(bundleName);
    // An unknown bundle gives an empty list, the same as a bundle with no assets; ContainsBundle
    // tells them apart.
    if (it == bmap.end()) return out;
    for (int index : it->second)
        if (index >= 0 && static_cast<std::size_t>(index) < allAssets_.size())
            out.push_back(allAssets_[static_cast<std::size_t>(index)]);
    return out;
}

}  // namespace Lum
