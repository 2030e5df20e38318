/*
 * Compares the stored version with the running one at creation and wipes the preferences when they
 * differ.
 */
#include "framework/app/update_version_clear_prefs.h"

#include "engine/platform/application.h"
#include "engine/platform/preferences.h"
#include "framework/core/log.h"

void UpdateVersionClearPrefs::Awake() {
    const std::string stored = engine::Preferences::GetString(KEY_VERSION, "none");
    const std::string& current = engine::Application::version();
    if (stored != current) {
        engine::Preferences::DeleteAll();
        // DeleteAll removes the version key too, so it must be written afterwards; otherwise every
        // start would wipe the preferences again.
        engine::Preferences::SetString(KEY_VERSION, current);
        engine::Preferences::Save();
    }
    Log::VAX(Lum::StringFormat("Check Version: {0} -> {1}", stored, current));
}
