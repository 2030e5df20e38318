/*
 * Forwards each static call to one store shared by the whole process, in memory until Install
 * swaps in another. Reads go through one template that checks the stored type, and writes wrap the
 * value in the variant the store takes.
 */
#include "engine/platform/preferences.h"

#include <utility>

#include "engine/platform/memory_preference_store.h"

namespace engine {

namespace {

// Hands out the pointer by reference so Install can replace it; being a local static, it exists
// from the first call on.
std::unique_ptr<PreferenceStore>& Installed() {
    static std::unique_ptr<PreferenceStore> store = std::make_unique<MemoryPreferenceStore>();
    return store;
}

template <class T>
T Read(std::string_view key, T defaultValue) {
    const std::optional<PreferenceValue> value = Installed()->Get(key);
    // No conversion between types: an int32 5 read as a float gives the default.
    if (value && std::holds_alternative<T>(*value)) return std::get<T>(*value);
    return defaultValue;
}

}  // namespace

std::int32_t Preferences::GetInt(std::string_view key, std::int32_t defaultValue) {
    return Read(key, defaultValue);
}

float Preferences::GetFloat(std::string_view key, float defaultValue) {
    return Read(key, defaultValue);
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
    return Read(key, std::string(defaultValue));
}

void Preferences::SetInt(std::string_view key, std::int32_t value) {
    Installed()->Set(key, value);
}

void Preferences::SetFloat(std::string_view key, float value) {
    Installed()->Set(key, value);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    Installed()->Set(key, std::string(value));
}

bool Preferences::HasKey(std::string_view key) {
    return Installed()->HasKey(key);
}

void Preferences::DeleteKey(std::string_view key) {
    Installed()->DeleteKey(key);
}

void Preferences::DeleteAll() {
    Installed()->DeleteAll();
}

void Preferences::Save() {
    Installed()->Save();
}

void Preferences::Install(std::unique_ptr<PreferenceStore> store) {
    // Null is replaced first because the other calls dereference the pointer unchecked.
    if (!store) store = std::make_unique<MemoryPreferenceStore>();
    // Must come before the assignment, which destroys the old store and leaves references from
    // Store() dangling.
    Installed()->Close();
    Installed() = std::move(store);
}

PreferenceStore& Preferences::Store() {
    return *Installed();
}

void Preferences::Close() {
    Installed()->Close();
}

}  // namespace engine
