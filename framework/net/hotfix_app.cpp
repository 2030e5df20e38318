#include "framework/net/hotfix_app.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <fmt/format.h>

#include "engine/bundles/text_asset.h"
#include "engine/core/console.h"
#include "framework/assets/asset.h"
#include "framework/assets/asset_bundle_manager.h"
#include "framework/assets/assets.h"
#include "framework/assets/bundles.h"
#include "framework/core/file_helper.h"
#include "framework/core/log.h"
#include "framework/core/path_helper.h"
#include "framework/net/hotfix_object.h"
#include "framework/net/res_hash.h"
#include "framework/net/res_manifest.h"

namespace Lum {

namespace {

void Refuse(const std::string& name) {
    Log::Error(fmt::format("hot update: {} does not match meta.json; not loaded", name));
}

// `file` relative to the data folder, or none when it lies outside it.
std::optional<std::string> UnderDataPath(const std::string& file) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::path data = fs::weakly_canonical(fs::absolute(PathHelper::DataPath(), error), error);
    if (error) return std::nullopt;
    if (data.filename().empty()) data = data.parent_path();
    const fs::path target = fs::weakly_canonical(fs::absolute(file, error), error);
    if (error) return std::nullopt;
    const fs::path relative = target.lexically_relative(data);
    if (relative.empty() || *relative.begin() == "..") return std::nullopt;
    return relative.generic_string();
}

}  // namespace

// The file of the bundle that holds the asset `rawPath`@`realName`; "" when it cannot be told.
static std::string BundleFileOf(const std::string& rawPath, const std::string& realName) {
    const std::string assetPath = AssetBundleManager::GetResPath(rawPath, realName);
    if (assetPath.empty()) return {};
    const std::string bundle = Bundles::RemapVariantName(Assets::GetBundleName(assetPath));
    if (bundle.empty()) return {};
    // The file the open bundle was read from, when it is open: the path search may answer otherwise now.
    const auto& open = Bundles::bundles();
    if (const auto it = open.find(bundle); it != open.end() && !it->second->path().empty())
        return it->second->path();
    return PathHelper::FullPathForFileName(bundle)->FullPath();
}

bool CheckCodeSource(const std::string& fullPath, const std::vector<std::uint8_t>* bytes) {
    if (fullPath.empty() || fullPath.find("://") != std::string::npos) {
        // A source that cannot be placed (or a remote one) cannot be shown to be the package's own.
        Refuse(fullPath.empty() ? std::string("<unknown source>") : fullPath);
        return false;
    }
    const std::optional<std::string> name = UnderDataPath(fullPath);
    if (!name) return true;  // the package's own content
    ResManifest manifest;
    if (!manifest.Parse(PathHelper::DataPath() + "meta.json")) {
        Refuse(*name);
        return false;
    }
    const std::shared_ptr<MetaInfo::Header> entry = manifest.Find(*name);
    if (!entry) {
        Refuse(*name);
        return false;
    }
    std::optional<std::string> digest;
    if (bytes != nullptr)
        digest = ResHash::OfBytes(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    else
        digest = ResHash::OfFile(fullPath);
    if (!digest || !ResHash::Verify(*digest, entry->hash).ok) {
        Refuse(*name);
        return false;
    }
    return true;
}

}  // namespace Lum

HotfixApp::~HotfixApp() = default;

void HotfixApp::Load(const std::string& rABPath, const std::string& rHotfixModuleName) {
    asset = Lum::AssetBundleManager::LoadResource<engine::TextAsset>(rABPath, rHotfixModuleName);
    const engine::TextAsset* text =
        asset ? dynamic_cast<const engine::TextAsset*>(asset->asset().Get()) : nullptr;
    if (text == nullptr || text->bytes().empty()) {
        engine::Console().Error("Load DLL error" + (asset ? asset->assetPath() : std::string()));
        return;
    }
    if (!Lum::CheckCodeSource(Lum::BundleFileOf(rABPath, rHotfixModuleName))) return;
    Bytes bytes = Lum::FileHelper::FileDecode(text->bytes());
    const std::string digest =
        Lum::ResHash::OfBytes(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    engine::Console().Warning("====>>>DLLHashCode: " + digest.substr(0, 16));
    InitApp(bytes, std::nullopt);
}

void HotfixApp::Dispose() {
    if (asset) {
        asset->Release();
        asset.reset();
    }
}

std::shared_ptr<HotfixObject> HotfixApp::Instantiate(std::string_view, const Lum::CodeArgs&) {
    return nullptr;
}

std::any HotfixApp::Invoke(HotfixObject&, std::string_view, const Lum::CodeArgs&) {
    return {};
}

std::any HotfixApp::InvokeParent(HotfixObject&, std::string_view, std::string_view, const Lum::CodeArgs&) {
    return {};
}

std::any HotfixApp::InvokeStatic(std::string_view, std::string_view, const Lum::CodeArgs&) {
    return {};
}

std::optional<HotfixApp::Bytes> HotfixApp::ReadCodeFile(const std::string& path) {
    if (path.empty()) return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    Bytes bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) return std::nullopt;
    return bytes;
}

std::string HotfixApp::HashCodeText() const {
    return fmt::format("{}", reinterpret_cast<std::uintptr_t>(this) & 0x7FFFFFFF);
}

std::any HotfixObject::Invoke(std::string_view rMethodName, const Lum::CodeArgs& rArgs) {
    if (!App || !Object.has_value()) return {};
    return App->Invoke(*this, rMethodName, rArgs);
}

std::any HotfixObject::InvokeParent(std::string_view rParentType, std::string_view rMethodName,
                                    const Lum::CodeArgs& rArgs) {
    if (!App || !Object.has_value()) return {};
    return App->InvokeParent(*this, rParentType, rMethodName, rArgs);
}

std::any HotfixObject::InvokeStatic(std::string_view rMethodName, const Lum::CodeArgs& rArgs) {
    if (!App) return {};
    return App->InvokeStatic(TypeName, rMethodName, Lum::CodeArgs{std::any(), std::any(rArgs)});
}
