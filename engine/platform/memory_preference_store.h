#pragma once
// Preferences held in memory for the run: the default store, and what tests use.
//
//   engine::MemoryPreferenceStore store;
//   store.Set("k", std::int32_t{1});
#include <map>
#include <string>

#include "engine/platform/preference_store.h"

namespace engine {

class MemoryPreferenceStore final : public PreferenceStore {
  public:
    std::optional<PreferenceValue> Get(std::string_view key) const override;
    void Set(std::string_view key, PreferenceValue value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    void Save() override {}
    void Close() override {}

  private:
    std::map<std::string, PreferenceValue, std::less<>> values_;
};

}  // namespace engine
