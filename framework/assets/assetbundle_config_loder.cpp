#include "framework/assets/assetbundle_config_loder.h"

#include <filesystem>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/console.h"
#include "engine/platform/fs.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"

namespace Lum {

namespace {

using Json = nlohmann::ordered_json;

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (IgnoreCaseLess::Fold(a[i]) != IgnoreCaseLess::Fold(b[i])) return false;
    return true;
}

// The file's JSON, or nothing when it is absent or unreadable.
std::optional<Json> ReadJson(const std::string& path) {
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    try {
        Json doc = Json::parse(engine::fs::ReadAllText(path), nullptr, false);
        if (doc.is_discarded()) return std::nullopt;
        return doc;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

template <typename T>
T Member(const Json& object, const char* key, T fallback) {
    const auto it = object.find(key);
    if (it == object.end()) return fallback;
    try {
        return it->get<T>();
    } catch (const std::exception&) {
        return fallback;
    }
}

}  // namespace

AssetTypeRef AssetTypeRef::Any() {
    return {engine::TypeRegistry::Global().FullTypeName(typeid(engine::Object)), engine::AssetType::Any()};
}

void AssetbundleConfigLoder::Load(const std::string& configPath, const std::string& assetTypePath) {
    if (auto doc = ReadJson(assetTypePath);
        doc && doc->is_array() && !doc->empty() && (*doc)[0].is_object()) {
        AssetTypes types;
        types.AssetTypeList = Member<std::vector<std::string>>((*doc)[0], "AssetTypeList", {});
        for (const std::string& name : types.AssetTypeList) assetTypeIdxMap[name] = LoadPathMap{};
        assetTypes = std::move(types);
    } else {
        engine::Console().Error("配置文件不存在:" + assetTypePath);
    }
    if (auto doc = ReadJson(configPath); doc && doc->is_array()) {
        for (const Json& record : *doc) {
            if (!record.is_object()) {
                AssetbundleItemList.push_back(std::make_shared<AssetBundleItem>());
                continue;
            }
            AssetbundleItemList.push_back(std::make_shared<AssetBundleItem>(
                Member<std::int32_t>(record, "Id", 0), Member<std::string>(record, "LoadPath", ""),
                Member<std::string>(record, "AssetBundlePath", ""),
                Member<std::int32_t>(record, "AssetType", -1),
                Member<std::vector<std::int32_t>>(record, "DependAssetIds", {})));
        }
        for (const auto& item : AssetbundleItemList) {
            if (item->LoadPath.empty() || !assetTypes) continue;
            const auto& kinds = assetTypes->AssetTypeList;
            if (item->AssetType < 0 || static_cast<std::size_t>(item->AssetType) >= kinds.size()) {
                engine::Console().Error(fmt::format("asset configuration: record {} ({}) has no kind {}",
                                                    item->Id, item->LoadPath, item->AssetType));
                continue;
            }
            assetTypeIdxMap[kinds[static_cast<std::size_t>(item->AssetType)]][item->LoadPath] = item->Id;
        }
    } else {
        engine::Console().Error("配置文件不存在:" + configPath);
    }
    if (assetTypes) {
        const auto& kinds = assetTypes->AssetTypeList;
        const std::string prefab = engine::TypeRegistry::Global().FullTypeName(typeid(engine::SceneObject));
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            if (TYPE_PREFAB < 0 && kinds[i] == prefab) TYPE_PREFAB = static_cast<std::int32_t>(i);
            if (TYPE_SPRITE_ATLAS < 0 && kinds[i] == kSpriteAtlasType)
                TYPE_SPRITE_ATLAS = static_cast<std::int32_t>(i);
        }
        if (!AssetbundleItemList.empty())
            engine::Console().Info("【AssetbundleV2】资源加载初始化完成,资源数量:" +
                                   std::to_string(AssetbundleItemList.size()));
    }
}

std::shared_ptr<AssetBundleItem> AssetbundleConfigLoder::ItemAt(std::int64_t id,
                                                                const std::string& askedBy) const {
    if (id < 0 || static_cast<std::size_t>(id) >= AssetbundleItemList.size()) {
        engine::Console().Error(
            fmt::format("asset configuration: {} names record {}, which does not exist", askedBy, id));
        return nullptr;
    }
    return AssetbundleItemList[static_cast<std::size_t>(id)];
}

std::shared_ptr<AssetBundleItem> AssetbundleConfigLoder::GetAssetBundleData(
    const AssetTypeRef& type, const std::string& assetLoadPath) const {
    if (assetLoadPath.empty()) return nullptr;
    const auto kind = assetTypeIdxMap.find(type.fullName);
    if (kind == assetTypeIdxMap.end()) return nullptr;
    const auto at = kind->second.find(assetLoadPath);
    if (at == kind->second.end()) return nullptr;
    return ItemAt(at->second, assetLoadPath);
}

AssetbundleConfigLoder::DependResult AssetbundleConfigLoder::WithDepends(
    const std::shared_ptr<AssetBundleItem>& item) const {
    std::vector<std::string> depends;
    for (std::int32_t id : item->DependAssetIds)
        if (auto dep = ItemAt(id, fmt::format("record {} ({})", item->Id, item->LoadPath)))
            depends.push_back(dep->AssetBundlePath);
    return {item, std::move(depends)};
}

AssetbundleConfigLoder::DependResult AssetbundleConfigLoder::GetDependAssetsByName(
    const AssetTypeRef& type, const std::string& assetName) const {
    if (auto item = GetAssetBundleData(type, assetName)) return WithDepends(item);
    return GetDependAssetsByName(assetName);
}

AssetbundleConfigLoder::DependResult AssetbundleConfigLoder::GetDependAssetsByName(
    const std::string& assetName) const {
    for (const auto& item : AssetbundleItemList)
        if (!item->LoadPath.empty() && EqualsIgnoreCase(item->LoadPath, assetName)) return WithDepends(item);
    engine::Console().Error("【config】不存在资源:" + assetName);
    return {nullptr, std::nullopt};
}

}  // namespace Lum
