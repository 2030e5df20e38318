#pragma once
// Builds each configuration table object once, through its static parameterless Deserialize(), and keeps
// it for the run.
//
//   std::shared_ptr<LevelConfig> levels = ConfigPool::Get<LevelConfig>();   // key "level"
//
// The key is the class's kTypeName without its trailing "Config", through Camel, Snake and lower case
// ("FuncSwitchConfig" -> "funcswitch"). A class without such a Deserialize (I18nConfig needs a reader)
// gives none. None from Deserialize is not cached, so a load that failed while the database was closed
// is tried again; an error from Deserialize passes through.
#include <concepts>
#include <memory>
#include <string>
#include <string_view>

#include "framework/core/i_config.h"

template <typename T>
concept ConfigDeserializable = std::derived_from<T, Lum::IConfig> && requires {
    { T::kTypeName } -> std::convertible_to<std::string_view>;
    { T::Deserialize() } -> std::convertible_to<std::shared_ptr<T>>;
};

class ConfigPool {
  public:
    ConfigPool() = delete;

    template <typename T>
    static std::shared_ptr<T> Get() {
        if constexpr (!ConfigDeserializable<T>) {
            return nullptr;
        } else {
            static const std::string key = CacheKey(T::kTypeName);
            if (std::shared_ptr<Lum::IConfig> cached = Find(key)) {
                // Two classes that share a key are never taken for each other.
                return std::dynamic_pointer_cast<T>(cached);
            }
            std::shared_ptr<T> loaded = T::Deserialize();
            if (loaded) Store(key, loaded);
            return loaded;
        }
    }
    static void ClearCache();

    // "LevelConfig" -> "level".
    static std::string CacheKey(std::string_view typeName);

  private:
    static std::shared_ptr<Lum::IConfig> Find(const std::string& key);
    static void Store(const std::string& key, std::shared_ptr<Lum::IConfig> config);
};
