#pragma once
// The storage behind engine::Preferences: keys are byte strings, values int32, float32 or byte strings.
// MemoryPreferenceStore and SqlitePreferenceStore implement it; see preferences.h for the rules they share.
//
//   store.Set("volume", 0.5f);
//   if (auto value = store.Get("volume"); value && std::holds_alternative<float>(*value)) { ... }
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

using PreferenceValue = std::variant<std::int32_t, float, std::string>;

class PreferenceStore {
  public:
    virtual ~PreferenceStore() = default;

    virtual std::optional<PreferenceValue> Get(std::string_view key) const = 0;
    // Replaces the value, whatever its earlier type.
    virtual void Set(std::string_view key, PreferenceValue value) = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    virtual void Save() = 0;
    // The end of the run: saves, then lets go of any file. Later calls still work, in memory only.
    virtual void Close() = 0;
};

}  // namespace engine
