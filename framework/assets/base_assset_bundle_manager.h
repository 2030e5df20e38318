#pragma once
// Lum::BaseAsssetBundleManager: the facade's two look-aside caches: handles by raw path and lower-case
// asset name, and loose objects (sprites) by raw path and object name. They hold no counts of their own.
#include <map>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "framework/assets/asset.h"

namespace Lum {

struct AssetsTesting;

class BaseAsssetBundleManager : public engine::Component {
  public:
    using AssetMap = std::map<std::string, std::map<std::string, std::shared_ptr<Asset>>>;
    using TextureMap = std::map<std::string, std::map<std::string, engine::Ref<engine::Object>>>;

    static void AddAsset(const std::string& rawPath, const std::string& assetName,
                         std::shared_ptr<Asset> asset);
    static std::shared_ptr<Asset> GetAsset(const std::string& assetBundleName, const std::string& assetName);
    static void AddTexture(const std::string& rawPath, const std::string& assetName,
                           engine::Ref<engine::Object> asset);
    static engine::Ref<engine::Object> GetTexture(const std::string& assetBundleName,
                                                  const std::string& assetName,
                                                  engine::AssetType type = engine::AssetType::Any());
    template <typename T>
    static engine::Ref<T> GetTexture(const std::string& assetBundleName, const std::string& assetName) {
        return engine::RefCast<T>(GetTexture(assetBundleName, assetName, engine::AssetType::Of<T>()));
    }

    static AssetMap& loadedAssets() { return s_loadedAssets; }
    static TextureMap& loadedTexture() { return s_loadedTexture; }

  protected:
    friend struct AssetsTesting;
    static inline AssetMap s_loadedAssets;
    static inline TextureMap s_loadedTexture;
};

}  // namespace Lum
