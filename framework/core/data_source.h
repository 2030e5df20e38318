#pragma once
// Data lists read from JSON text resources at "Settings/<name>": a top-level object whose member values,
// in document order, are the records. Each list is parsed once and kept by name.
//
//   struct Tip { std::string text; };  void from_json(const nlohmann::ordered_json& j, Tip& t);
//   auto tips = Lum::DataJson::DS()->GetData<Tip>("tips");   // "Settings/tips"; empty when missing
//
// Malformed JSON, or a member that does not convert, is a Lum::DataSourceError naming the resource (and
// the member), and nothing is kept. A kept name asked for with another record type is an error too.
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Lum {

class DataSourceError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class DataSource {
  public:
    template <typename T>
    std::shared_ptr<const std::vector<T>> GetData(const std::string& name) {
        if (auto kept = GetSource<T>(name)) return kept;
        auto list = std::make_shared<const std::vector<T>>(ParseFromJson<T>(name));
        _sources.insert_or_assign(name, Source{std::type_index(typeid(T)), list});
        return list;
    }

    // The kept list, or none.
    template <typename T>
    std::shared_ptr<const std::vector<T>> GetSource(const std::string& name) const {
        auto it = _sources.find(name);
        if (it == _sources.end()) return nullptr;
        if (it->second.type != std::type_index(typeid(T))) ThrowOtherType(name);
        return std::static_pointer_cast<const std::vector<T>>(it->second.list);
    }

    template <typename T>
    std::vector<T> ParseFromJson(const std::string& name) {
        const std::string path = GetPath(name);
        Reading reading = Read(path);
        std::vector<T> list;
        if (reading.json) {
            list.reserve(reading.json->size());
            for (auto member = reading.json->begin(); member != reading.json->end(); ++member) {
                try {
                    list.push_back(member.value().template get<T>());
                } catch (const nlohmann::json::exception& e) {
                    ThrowBadMember(path, member.key(), e.what());
                }
            }
        }
        WriteCost(path, reading);
        return list;
    }

    static std::string GetPath(std::string_view file) { return "Settings/" + std::string(file); }
    void Close() { _sources.clear(); }

  private:
    struct Source {
        std::type_index type;
        std::shared_ptr<const void> list;
    };
    struct Reading {
        std::optional<nlohmann::ordered_json> json;  // none when the resource is missing
        float begin = 0;
    };

    // Loads and parses the resource; throws DataSourceError when it is not a JSON object.
    static Reading Read(const std::string& path);
    static void WriteCost(const std::string& path, const Reading& reading);
    [[noreturn]] static void ThrowBadMember(const std::string& path, const std::string& member,
                                            const char* what);
    [[noreturn]] static void ThrowOtherType(const std::string& name);

    std::unordered_map<std::string, Source> _sources;
};

}  // namespace Lum
