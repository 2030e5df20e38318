#pragma once
// The player's key/value preferences, kept between runs.
//
//   engine::Preferences::Install(std::make_unique<engine::SqlitePreferenceStore>(dir + "/preferences.db"));
//   engine::Preferences::SetInt("PLAY_BG_MUSIC_KEY", 1);        // committed at once
//   int music = engine::Preferences::GetInt("PLAY_BG_MUSIC_KEY", 0);
//
// Contracts (every store keeps them; one typed test runs the same table on each):
// - Values are int32, float32 and byte strings. A missing key, or a key holding another type, reads as
//   the given default. A set of another type replaces the value and its type.
// - Keys are byte-exact: no case folding, trimming or normalising; embedded NUL bytes count.
// - DeleteAll removes every key, whoever wrote it.
// - Without Install the store is a MemoryPreferenceStore, so tests need no set-up. Install replaces the
//   store (the old one is closed; nullptr installs a fresh MemoryPreferenceStore); Close() closes the
//   installed one at quit.
// - Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/platform/preference_store.h"

namespace engine {

class Preferences {
  public:
    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetInt(std::string_view key, std::int32_t value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static void Save();

    static void Install(std::unique_ptr<PreferenceStore> store);
    static PreferenceStore& Store();
    // Closes the installed store (quit); reads and writes afterwards stay in its memory.
    static void Close();
};

}  // namespace engine
