#pragma once
// Lum::PathHelper: the system's fixed folders and the ordered search folders through which a relative name
// ("Settings/config.db", a bundle file) resolves to the first folder that holds it.
//
//   Lum::PathHelper::Init(Lum::EnumI18nType::kDefault);
//   auto file = Lum::PathHelper::FullPathForFileName("Settings\\config.db");
//   if (!file->FullPath().empty()) Open(file->FullPath());
//
// The fixed folders are recomputed on each call from the engine's platform kind and the three engine folders
// stored by Init (empty before it, so everything is relative until then). Answers are cached until
// PurgeCachedEntries (a file that appears later in an earlier folder is not seen until then); misses are not
// cached and all share one empty record. Main thread only.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/enum_i18n_type.h"
#include "framework/core/res_file.h"

namespace Lum {

struct CoreTesting;

class PathHelper {
  public:
    PathHelper() = delete;

    static std::string DataPath();
    static std::string PatchPath();
    static std::string DownloadPath();
    static std::string PlatformName();
    static std::string AssetBundlePath();
    static std::string AppContentPath();

    static void Init(EnumI18nType type);
    static void Reload(EnumI18nType type);
    static bool IsLangExist(EnumI18nType type);
    static void SetExtPath(std::string path) { m_s_extPath = std::move(path); }
    static const std::string& GetExtPath() { return m_s_extPath; }
    static const std::string& GetCurLangPath() { return m_s_curLangPath; }
    static const std::string& GetDefaultLangPath() { return m_s_defaultLangPath; }
    static const std::vector<std::string>& GetSearchPaths() { return m_s_searchPath; }
    static void AddSearchPath(std::string path, bool isFront);
    static std::shared_ptr<ResFile> FullPathForFileName(std::string_view fileName);
    static void PurgeCachedEntries() { m_s_fullPathCache.clear(); }
    // True when the path contains the streaming-assets or the persistent data folder (an empty one is
    // contained in every path).
    static bool IsAbsolutePath(std::string_view fullPath);
    static void PrintPath();

    static inline std::string s_appName = "OrvFramework";

  private:
    friend struct CoreTesting;

    static inline std::string m_s_platformName = "StandaloneWindows/";
    static inline std::string m_s_streamingAssetsPath;
    static inline std::string m_s_persistentDataPath;
    static inline std::string m_s_dataPath;
    static inline std::string m_s_extPath;
    static inline std::vector<std::string> m_s_searchPath;
    static inline std::string m_s_curLangPath;
    static inline std::string m_s_defaultLangPath;
    static inline std::map<std::string, std::shared_ptr<ResFile>, std::less<>> m_s_fullPathCache;

    static const std::shared_ptr<ResFile>& EmptyResFile();
    static void CaptureAppFolders();
};

}  // namespace Lum
