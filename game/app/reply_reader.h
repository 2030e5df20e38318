#pragma once
// ReplyReader: reads the members of one reply record by name and keeps the first fault with the key's path
// ("data.port", "data[2].name"). A missing or null member keeps the field's default; a member of another
// kind (a text for an integer, 1.5 or an integer beyond 32 bits, a number for a text) is a fault, after
// which nothing more is read.
//
//   ReplyReader reader(doc);
//   reader.Int("code", model.code);
//   if (const nlohmann::json* data = reader.Object("data")) ReplyReader(*data, "data", reader).Text("token", t);
//   if (!reader.ok()) Fail(reader.fault());
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

class ReplyReader {
  public:
    explicit ReplyReader(const nlohmann::json& object) : object_(object), fault_(own_) {}
    // Reads a nested object at path and reports its faults to the outer reader.
    ReplyReader(const nlohmann::json& object, std::string path, ReplyReader& outer)
        : object_(object), path_(std::move(path)), fault_(outer.fault_) {}
    ReplyReader(const ReplyReader&) = delete;
    ReplyReader& operator=(const ReplyReader&) = delete;

    void Int(const char* key, std::int32_t& out);
    void Text(const char* key, std::string& out);
    // The member when it is an object (or an array); none when missing, null, of another kind (a fault)
    // or after a fault.
    const nlohmann::json* Object(const char* key);
    const nlohmann::json* Array(const char* key);

    std::string Path(std::string_view key) const { return path_.empty() ? std::string(key) : path_ + "." + std::string(key); }
    bool ok() const { return fault_.empty(); }
    // `"data.port" is not an integer`, or empty.
    const std::string& fault() const { return fault_; }
    void Fail(std::string_view key, std::string_view what);

    // The text as a JSON object, or none with the reason in why.
    static std::optional<nlohmann::json> ParseObject(std::string_view text, std::string& why);

    // A record T read from text by read(reader, record); none, with the console error "<name>: <fault>",
    // when the text is not a JSON object or read meets a fault.
    template <class T, class Read>
    static std::optional<T> ReadRecord(const char* name, std::string_view text, Read read) {
        std::string why;
        std::optional<nlohmann::json> doc = ParseObject(text, why);
        if (!doc) {
            ReportFault(name, why);
            return std::nullopt;
        }
        T record;
        ReplyReader reader(*doc);
        read(reader, record);
        if (!reader.ok()) {
            ReportFault(name, reader.fault());
            return std::nullopt;
        }
        return record;
    }
    static void ReportFault(const char* name, const std::string& why);

  private:
    const nlohmann::json* Member(const char* key) const;

    const nlohmann::json& object_;
    std::string path_;
    std::string own_;
    std::string& fault_;
};
