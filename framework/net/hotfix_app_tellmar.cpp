#include "framework/net/hotfix_app_tellmar.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/bundles/text_asset.h"
#include "engine/platform/device.h"
#include "framework/assets/asset.h"
#include "framework/assets/asset_bundle_manager.h"
#include "framework/core/log.h"
#include "framework/net/code_runtime.h"
#include "framework/net/reflection_help.h"

namespace {

std::vector<std::string> Names(const nlohmann::json& info, const char* key) {
    if (!info.contains(key) || info[key].is_null()) return {};
    return info[key].get<std::vector<std::string>>();
}

TellmarHotfixInfo ParseInfo(const std::string& text, const std::string& assetName) {
    try {
        const nlohmann::json info = nlohmann::json::parse(text);
        if (!info.is_object()) throw HotfixError(fmt::format("{} is not a JSON object", assetName));
        TellmarHotfixInfo parsed;
        parsed.enable = info.value("enable", false);
        parsed.mainDll = info.value("mainDll", std::string());
        parsed.hotfixDlls = Names(info, "hotfixDlls");
        parsed.aotDlls = Names(info, "aotDlls");
        return parsed;
    } catch (const nlohmann::json::exception& error) {
        throw HotfixError(fmt::format("{} is not valid hot-update info: {}", assetName, error.what()));
    }
}

}  // namespace

HotfixApp_Tellmar::~HotfixApp_Tellmar() {
    mApp.reset();
}

void HotfixApp_Tellmar::Load(const std::string& rABPath, const std::string& rHotfixModuleName) {
    const std::string name = rHotfixModuleName + "_info";
    std::shared_ptr<Lum::Asset> handle = Lum::AssetBundleManager::LoadResource<engine::TextAsset>(rABPath, name);
    const engine::TextAsset* text =
        handle ? dynamic_cast<const engine::TextAsset*>(handle->asset().Get()) : nullptr;
    if (text == nullptr) {
        if (handle) handle->Release();
        throw HotfixError(fmt::format("hot-update info {} is missing from {} or is not a text asset", name, rABPath));
    }
    const std::string json = text->text();
    handle->Release();
    info_ = ParseInfo(json, name);
    if (!info_.enable) InitAppFromCurrentDomain(info_.mainDll);
}

void HotfixApp_Tellmar::InitAppFromCurrentDomain(const std::string& name) {
    std::shared_ptr<const Lum::CodeModule> module = Lum::CodeModules::FindContaining(name);
    if (!module) return;
    Log::Info("Tellmar 热更模式: 从当前域初始化（无热更）");
    mApp = std::move(module);
}

void HotfixApp_Tellmar::InitApp(const Bytes& rDLLBytes, const std::optional<Bytes>& rPDBBytes) {
    Log::Info("Tellmar 热更模式: 从加载DLL初始化!");
    if (rDLLBytes.empty()) return;
    std::optional<std::span<const std::uint8_t>> symbols;
    if (rPDBBytes) symbols = std::span<const std::uint8_t>(*rPDBBytes);
    if (auto module = Lum::CodeRuntime::Get().LoadModule(rDLLBytes, symbols)) mApp = std::move(module);
}

void HotfixApp_Tellmar::InitApp(const std::string& rDLLPath, const std::string& rPDBPath) {
    std::optional<Bytes> image = ReadCodeFile(rDLLPath);
    if (image && !Lum::CheckCodeSource(rDLLPath, &*image)) return;
    const std::optional<Bytes> symbols = ReadCodeFile(rPDBPath);
    InitApp(image ? *image : Bytes(), symbols);
    Log::InfoFormat("{0} M", engine::Device::heapBytes() / (1024 * 1024));
}

std::any HotfixApp_Tellmar::InvokeStatic(std::string_view rTypeName, std::string_view rMethodName,
                                         const Lum::CodeArgs& rArgs) {
    if (!mApp) return {};
    std::shared_ptr<const Lum::CodeType> type = mApp->FindType(rTypeName);
    if (!type) throw HotfixError(fmt::format("no type {} in {}", rTypeName, mApp->fullName()));
    return ReflectionHelp::StaticMember(*type, rMethodName,
                                        Lum::LookupFlags::Public | Lum::LookupFlags::Static |
                                            Lum::LookupFlags::InvokeMethod,
                                        rArgs);
}

std::optional<HotfixApp::Types> HotfixApp_Tellmar::GetTypes() {
    if (!mApp) return std::nullopt;
    return mApp->types();
}
