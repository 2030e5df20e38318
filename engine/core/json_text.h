#pragma once
// Strict JSON reading for content files (bundle metadata, manifests, scenes, templates, data assets), with
// the places that error messages need.
//
//   nlohmann::ordered_json doc;
//   engine::JsonError error;
//   if (!engine::ParseJsonStrict(text, doc, error))
//       console.Error(fmt::format("{}: {}", error.Where(), error.message));    // "3:14: ..."
//   auto at = engine::JsonPositionOf(text, "/bundles/0/name");               // for schema errors
//
// Contracts:
// - Syntax errors (also invalid UTF-8 in strings) give the line and column (1-based, columns in bytes) of
//   the character where reading stopped.
// - A duplicate key in one object is an error, placed at the second occurrence (keys compare after their
//   escapes are decoded).
// - Nesting deeper than `maxDepth` arrays and objects is an error placed at the bracket that goes past it;
//   it is found before anything is built, so a nesting bomb costs no memory.
// - Nothing throws; a leading UTF-8 byte-order mark is skipped.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

struct TextPosition {
    std::size_t line = 1;
    std::size_t column = 1;
    bool operator==(const TextPosition&) const = default;
};

struct JsonError {
    TextPosition position;
    std::string message;
    // "line:column".
    std::string Where() const;
};

inline constexpr std::size_t kMaxJsonDepth = 512;

bool ParseJsonStrict(std::string_view text, nlohmann::ordered_json& out, JsonError& error,
                     std::size_t maxDepth = kMaxJsonDepth);

// Where the value at `pointer` ("/a/0/b", RFC 6901) starts in `text`, which must be valid JSON; nullopt
// when there is no such value.
std::optional<TextPosition> JsonPositionOf(std::string_view text, std::string_view pointer);

// The line and column of byte `offset` of `text`.
TextPosition PositionAt(std::string_view text, std::size_t offset);

}  // namespace engine
