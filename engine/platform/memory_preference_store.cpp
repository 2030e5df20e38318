/*
 * Keeps preferences in one ordered map whose transparent comparator finds a string_view key
 * without building a string first.
 */
#include "engine/platform/memory_preference_store.h"

#include <utility>

namespace engine {

std::optional<PreferenceValue> MemoryPreferenceStore::Get(std::string_view key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void MemoryPreferenceStore::Set(std::string_view key, PreferenceValue value) {
    // Assigning replaces the whole variant, so a float set over an int32 key changes the stored
    // type too.
    values_.insert_or_assign(std::string(key), std::move(value));
}

bool MemoryPreferenceStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void MemoryPreferenceStore::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
}

void MemoryPreferenceStore::DeleteAll() {
    values_.clear();
}

}  // namespace engine
