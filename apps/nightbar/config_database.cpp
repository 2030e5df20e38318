/*
 * Sets up folders, search paths, log and database in that order, because the database file is
 * found through the search paths and failures are reported through the log. No failure is passed
 * back to the caller, so a run can go on with no database open.
 */
#include "apps/nightbar/config_database.h"

#include <exception>
#include <filesystem>

#include "engine/application.h"
#include "framework/core/data_sqlite.h"
#include "framework/core/enum_i18n_type.h"
#include "framework/core/log.h"
#include "framework/core/path_helper.h"

namespace nightbar {

void OpenConfigDatabase(const std::string& contentFolder) {
    // Made absolute so that a later change of working directory does not move the folders derived
    // from it.
    const std::filesystem::path content = std::filesystem::absolute(contentFolder).lexically_normal();
    // A folder that is already set wins over the one derived from contentFolder.
    if (engine::Application::dataPath().empty())
        engine::Application::SetDataPath((content / "Data").string());
    if (engine::Application::streamingAssetsPath().empty())
        engine::Application::SetStreamingAssetsPath((content / "StreamingAssets").string());
    Lum::PathHelper::Init(Lum::EnumI18nType::kDefault);
    try {
        Log::Init(true, true);
    } catch (const std::exception& e) {
        Log::Error(std::string("log file: ") + e.what());
    }

    const auto file = Lum::PathHelper::FullPathForFileName("Settings/config.db");
    if (file->FullPath().empty()) {
        Log::Error("Settings/config.db not found in the search folders");
        return;
    }
    try {
        Lum::DataSqlite::Init(file->FullPath());
    } catch (const std::exception& e) {
        Log::Error(e.what());
    }
}

void CloseConfigDatabase() {
    Lum::DataSqlite::Close();
}

}  // namespace nightbar
