/*
 * Builds the folder strings for data, patches, bundles and packaged content, and resolves relative
 * file names against an ordered list of search folders. Init copies three engine folders into
 * static strings, from which the path builders derive their results, then fills the search list;
 * FullPathForFileName walks that list front to back and remembers each hit. Folder strings end in
 * "/" because callers append names to them directly. The language folder names, the language
 * switch and the test reset work on the same static state.
 */
#include "framework/core/path_helper.h"

#include <algorithm>

#include "engine/platform/application.h"
#include "engine/platform/fs.h"
#include "framework/core/core_testing.h"
#include "framework/core/file_helper.h"
#include "framework/core/i18n_helper.h"
#include "framework/core/log.h"
#include "framework/core/string_format.h"
#include "framework/core/utility.h"

namespace Lum {

namespace {

// Changes ASCII letters only, independent of locale; the bytes of multi-byte characters pass
// through unchanged.
std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// Exactly one "/" between the parts; an empty base gives the bare name.
std::string Join(std::string_view base, std::string_view name) {
    // Returning early keeps the result relative: without this, an empty base would turn "app" into
    // "/app". Otherwise "/data/" and "/app" give "/data/app".
    if (base.empty()) return std::string(name);
    while (!base.empty() && base.back() == '/') base.remove_suffix(1);
    while (!name.empty() && name.front() == '/') name.remove_prefix(1);
    std::string out(base);
    out.push_back('/');
    out.append(name);
    return out;
}

// Compares whole segments, so "a/../b" matches and "a..b" does not. It splits on "/" only, so
// backslashes must be converted before the call.
bool HasParentSegment(std::string_view name) {
    for (std::size_t start = 0; start <= name.size();) {
        // For the last segment find returns npos, which min cuts to the length; start then becomes
        // length + 1 and ends the loop.
        const std::size_t end = std::min(name.find('/', start), name.size());
        if (name.substr(start, end - start) == "..") return true;
        start = end + 1;
    }
    return false;
}

// The search resumes behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace

// The application name is lowered in the folder: on mobile, a persistent folder "/p" and the name
// "OrvFramework" give "/p/orvframework/".
std::string PathHelper::DataPath() {
    if (engine::Application::isEditor()) return m_s_streamingAssetsPath + "/";
    if (engine::Application::isMobile()) return Join(m_s_persistentDataPath, Lower(s_appName)) + "/";
    return Join(m_s_dataPath, Lower(s_appName)) + "/";
}

// In the editor the patch folder replaces the asset folder in the path: "C:/Game/Assets" becomes
// "C:/Game/Patch/". Elsewhere it lies inside the data folder.
std::string PathHelper::PatchPath() {
    if (engine::Application::isEditor()) return ReplaceAll(m_s_dataPath, "Assets", "Patch") + "/";
    return DataPath() + "Patch/";
}

// Init does not add this folder to the search list; since DataPath is on it, a file here resolves
// under a name starting with "Update/".
std::string PathHelper::DownloadPath() {
    return DataPath() + "Update/";
}

std::string PathHelper::PlatformName() {
    switch (engine::Application::platform()) {
        case engine::PlatformKind::iOS:
            return "iOS/";
        case engine::PlatformKind::Android:
            return "Android/";
        default:
            return m_s_platformName;
    }
}

std::string PathHelper::AssetBundlePath() {
    return "AssetBundles/" + PlatformName();
}

std::string PathHelper::AppContentPath() {
    switch (engine::Application::platform()) {
        case engine::PlatformKind::iOS:
            return m_s_dataPath + "/Raw/";
        case engine::PlatformKind::Android:
            // Packaged files on Android sit inside the application archive, so this is a jar URL
            // and not a directory on disk.
            return "jar:file://" + m_s_dataPath + "!/assets/";
        default:
            return m_s_streamingAssetsPath + "/";
    }
}

void PathHelper::Init(EnumI18nType type) {
    I18nHelper::s_curLang = type;
    m_s_searchPath.clear();
    m_s_defaultLangPath = I18nHelper::GetCurLangFolder(EnumI18nType::kDefault);
    m_s_curLangPath = I18nHelper::GetCurLangFolder(type);
    // Has to run before the folders below are pushed, as they are built from the strings it
    // stores.
    CaptureAppFolders();
    Log::InfoFormat("{0} {1} {2}", m_s_defaultLangPath, m_s_curLangPath, AssetBundlePath());
    // Order is priority, since the first folder holding a file wins: patches override downloaded
    // data, which overrides packaged content. Entries may repeat; outside iOS and Android the last
    // one equals the one before it.
    m_s_searchPath.push_back(PatchPath());
    m_s_searchPath.push_back(DataPath() + AssetBundlePath());
    m_s_searchPath.push_back(DataPath());
    m_s_searchPath.push_back(AppContentPath() + AssetBundlePath());
    m_s_searchPath.push_back(AppContentPath());
    m_s_searchPath.push_back(m_s_streamingAssetsPath + "/");
    PrintPath();
}

void PathHelper::Reload(EnumI18nType type) {
    m_s_searchPath.clear();
    // Cached hits are returned without a search, so answers found through the old folders must go
    // before the list is rebuilt. Folders added with AddSearchPath are dropped as well.
    m_s_fullPathCache.clear();
    Init(type);
}

void PathHelper::CaptureAppFolders() {
    m_s_streamingAssetsPath = engine::Application::streamingAssetsPath();
    m_s_dataPath = engine::Application::dataPath();
    m_s_persistentDataPath = engine::Application::persistentDataPath();
}

bool PathHelper::IsLangExist(EnumI18nType type) {
    // The start-up asks before the first Init, to choose the language Init gets; the application's
    // folders are known by then, so a first start on a Chinese device still finds its folder.
    if (m_s_searchPath.empty()) CaptureAppFolders();
    // Looks in the packaged bundles only. The extension path must bring its own slashes: "/Res/"
    // with kZh_cn ends in "assets/res/zh-cn/".
    const std::string folder = AppContentPath() + AssetBundlePath() + "assets" + Lower(m_s_extPath) +
                               Lower(I18nHelper::GetCurLangFolder(type));
    return FileHelper::IsFolderExits(folder);
}

void PathHelper::AddSearchPath(std::string path, bool isFront) {
    std::replace(path.begin(), path.end(), '\\', '/');
    // Removing an equal entry first means that adding a known folder moves it instead of
    // duplicating it. The path should end in "/", because lookups append the name with no
    // separator.
    std::erase(m_s_searchPath, path);
    if (isFront)
        m_s_searchPath.insert(m_s_searchPath.begin(), std::move(path));
    else
        m_s_searchPath.push_back(std::move(path));
}

const std::shared_ptr<ResFile>& PathHelper::EmptyResFile() {
    // Allocated once and never freed, so the record stays valid even while other statics are
    // destroyed at exit. All misses share it, so callers must not modify it.
    static const auto* empty = new std::shared_ptr<ResFile>(std::make_shared<ResFile>());
    return *empty;
}

std::shared_ptr<ResFile> PathHelper::FullPathForFileName(std::string_view fileName) {
    if (fileName.empty()) return EmptyResFile();
    std::string name(fileName);
    std::replace(name.begin(), name.end(), '\\', '/');
    // The key is the name after slash conversion, so "a\b" and "a/b" share one entry.
    if (auto it = m_s_fullPathCache.find(name); it != m_s_fullPathCache.end()) return it->second;
    // Names reach here from downloaded manifests: one that climbs out of its folder ("..", a link) must not
    // find a file elsewhere. Package entries are checked by the package reader itself.
    const bool climbs = HasParentSegment(name);
    bool escaped = false;
    for (const std::string& folder : m_s_searchPath) {
        std::string candidate = folder + name;
        const bool onDisk = !FileHelper::IsAndroidStreamingAssets(candidate);
        // A climbing name is tested before the file system is asked whether the file exists.
        // Skipping only this folder lets a later one still supply the file.
        if (onDisk && climbs && !engine::fs::IsInside(candidate, folder)) {
            escaped = true;
            continue;
        }
        if (!FileHelper::IsFileExist(candidate)) continue;
        if (onDisk && !climbs && !engine::fs::IsInside(candidate, folder)) {  // through a link
            escaped = true;
            continue;
        }
        auto file = std::make_shared<ResFile>();
        // "Settings/config.db" has its last slash at 8, so the file name is the text from 9,
        // "config.db".
        const std::size_t slash = name.rfind('/');
        file->FileName(slash == std::string::npos ? name : name.substr(slash + 1));
        // Must precede the move of candidate on the next line, which gives the string away.
        file->IsAbsolutePath(IsAbsolutePath(candidate));
        file->FullPath(std::move(candidate));
        m_s_fullPathCache.emplace(std::move(name), file);
        return file;
    }
    // Reached only when no folder supplied the file, so a rejected candidate followed by a good
    // one logs nothing.
    if (escaped) Log::Warn(StringFormat("FullPathForFileName: '{0}' lies outside the search folders", name));
    return EmptyResFile();
}

bool PathHelper::IsAbsolutePath(std::string_view fullPath) {
    return fullPath.find(m_s_streamingAssetsPath) != std::string_view::npos ||
           fullPath.find(m_s_persistentDataPath) != std::string_view::npos;
}

void PathHelper::PrintPath() {
    for (const std::string& folder : m_s_searchPath)
        Log::KA(StringFormat("---------FileSearchPath:  {0}", folder));
}

std::string I18nHelper::GetCurLangFolder(EnumI18nType type) {
    switch (type) {
        case EnumI18nType::kDefault:
            return "Default/";
        case EnumI18nType::kZh_cn:
            return "Zh-cn/";
        case EnumI18nType::kEn_us:
            return "En-us/";
        case EnumI18nType::kAr:
            return "Ar/";
        case EnumI18nType::kJp:
            return "Jp/";
        case EnumI18nType::kZh_tw:
            return "Zh-tw/";
        case EnumI18nType::kBr:
            return "Br/";
    }
    // A value with no name is written as its number, whose first character is dropped like the "k".
    const std::string number = std::to_string(static_cast<int>(type));
    // An unnamed value 12 gives "2/", and a single digit gives just "/".
    return number.substr(1) + "/";
}

void I18nHelper::SwitchLang(EnumI18nType type) {
    PathHelper::Reload(type);
}

std::string Utility::GetPlatformName() {
    std::string name = PathHelper::PlatformName();
    if (!name.empty() && name.back() == '/') name.pop_back();
    return name;
}

// Repeats the initial values declared in the header, so a changed default has to be changed here
// too. The emptied search list also makes IsLangExist capture the engine folders again.
void CoreTesting::ResetPathHelper() {
    PathHelper::s_appName = "OrvFramework";
    PathHelper::m_s_platformName = "StandaloneWindows/";
    PathHelper::m_s_streamingAssetsPath.clear();
    PathHelper::m_s_persistentDataPath.clear();
    PathHelper::m_s_dataPath.clear();
    PathHelper::m_s_extPath.clear();
    PathHelper::m_s_searchPath.clear();
    PathHelper::m_s_curLangPath.clear();
    PathHelper::m_s_defaultLangPath.clear();
    PathHelper::m_s_fullPathCache.clear();
    I18nHelper::s_curLang = EnumI18nType::kDefault;
}

}  // namespace Lum
