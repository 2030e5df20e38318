/*
 * Holds the process-wide table behind ConfigPool::Get, which looks up a key with Find and, on a
 * miss, stores what was loaded.
 */
#include "framework/core/config_pool.h"

#include <unordered_map>

#include "framework/core/string_helper.h"

namespace {

// Being local to the function, the map is built on first use, even during static initialisation.
std::unordered_map<std::string, std::shared_ptr<Lum::IConfig>>& m_s_cache() {
    static std::unordered_map<std::string, std::shared_ptr<Lum::IConfig>> cache;
    return cache;
}

}  // namespace

std::string ConfigPool::CacheKey(std::string_view typeName) {
    constexpr std::string_view suffix = "Config";
    // Cuts six characters by length: "LevelConfig" leaves "Level", and a shorter name leaves an
    // empty stem.
    std::string_view stem = typeName.size() >= suffix.size()
                                ? typeName.substr(0, typeName.size() - suffix.size())
                                : std::string_view();
    std::string key = Lum::StringHelper::Snake(Lum::StringHelper::Camel(stem));
    for (char& c : key)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return key;
}

void ConfigPool::ClearCache() {
    // Drops only the cache's own shares; tables that callers still hold stay alive.
    m_s_cache().clear();
}

std::shared_ptr<Lum::IConfig> ConfigPool::Find(const std::string& key) {
    auto it = m_s_cache().find(key);
    return it == m_s_cache().end() ? nullptr : it->second;
}

void ConfigPool::Store(const std::string& key, std::shared_ptr<Lum::IConfig> config) {
    m_s_cache()[key] = std::move(config);
}
