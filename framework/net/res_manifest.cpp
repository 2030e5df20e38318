#include "framework/net/res_manifest.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "engine/platform/application.h"
#include "engine/bundles/package_reader.h"

namespace Lum {

namespace {

constexpr std::string_view kPackageMark = "!/assets/";

std::optional<std::string> ReadPackaged(const std::string& path) {
    std::string_view relative = path;
    if (auto mark = relative.find(kPackageMark); mark != std::string_view::npos)
        relative = relative.substr(mark + kPackageMark.size());
    auto bytes = engine::PackageReader().ReadAll(relative);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

std::optional<std::string> ReadDisk(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return text;
}

bool InsideDataFolder(const std::string& path) {
    const std::string data = engine::Application::persistentDataPath();
    return !data.empty() && path.starts_with(data);
}

}  // namespace

void ResManifest::Parse(const std::string& resFullPath) {
    m_appVersionCode = 0;
    const bool packaged =
        engine::Application::platform() == engine::PlatformKind::Android && !InsideDataFolder(resFullPath);
    std::optional<std::string> text = packaged ? ReadPackaged(resFullPath) : ReadDisk(resFullPath);
    if (!text) return;
    nlohmann::ordered_json json = nlohmann::ordered_json::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return;
    auto version = json.find("version");
    if (version == json.end() || !version->is_number_integer()) return;
    m_appVersionCode = version->get<long long>();
}

}  // namespace Lum
