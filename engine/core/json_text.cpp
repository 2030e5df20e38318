/*
 * Reads JSON strictly and finds the line and column of errors and values. Parsing takes three
 * passes over the same text: a bracket count that limits nesting, the nlohmann parser that checks
 * syntax and builds the document, and a walk that looks for repeated keys. The order matters,
 * because the walk checks no syntax and recurses once per nesting level. The same walker, with
 * other callbacks, finds where the value at a JSON pointer starts. Positions are kept as byte
 * offsets and turned into line and column only when needed.
 */
#include "engine/core/json_text.h"

#include <functional>
#include <unordered_set>

#include <fmt/format.h>

namespace engine {

namespace {

// Gives the number of bytes to skip, so offsets still count from the start of the whole text, mark
// included.
std::size_t SkipBom(std::string_view text) {
    return text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
}

// Walks text that is already known to be valid JSON, calling `onValue(pointer, offset)` for every value
// and `onKey(offset, duplicate)` for every key. Either may stop the walk by returning false.
class Walker {
  public:
    using ValueFn = std::function<bool(const std::string& pointer, std::size_t offset)>;
    using KeyFn = std::function<bool(const std::string& key, std::size_t offset, bool duplicate)>;

    Walker(std::string_view text, ValueFn onValue, KeyFn onKey)
        : t_(text), onValue_(std::move(onValue)), onKey_(std::move(onKey)) {}

    void Run() {
        i_ = SkipBom(t_);
        std::string pointer;
        Value(pointer);
    }

  private:
    // A NUL stands for the end of the text, which lets the callers test one character without a
    // bounds check of their own.
    char At() const { return i_ < t_.size() ? t_[i_] : '\0'; }

    void Ws() {
        while (i_ < t_.size() && (t_[i_] == ' ' || t_[i_] == '\t' || t_[i_] == '\n' || t_[i_] == '\r')) ++i_;
    }

    // Appends a code point as one to four UTF-8 bytes: the lead byte holds the top bits and each
    // later byte holds six more. For example, 0x20AC is below 0x10000 and becomes E2 82 AC.
    static void PutUtf8(std::string& out, std::uint32_t cp) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    std::uint32_t Hex4() {
        std::uint32_t v = 0;
        for (int k = 0; k < 4 && i_ < t_.size(); ++k, ++i_) {
            const char c = t_[i_];
            // Setting bit 0x20 lowers a letter, so 'C' and 'c' both give 12. Digits sort below
            // letters in ASCII, which makes the single comparison enough for valid hex.
            v = v * 16 + static_cast<std::uint32_t>(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
        }
        return v;
    }

    std::string String() {
        std::string out;
        ++i_;  // opening quote
        while (i_ < t_.size() && t_[i_] != '"') {
            if (t_[i_] != '\\') {
                out += t_[i_++];
                continue;
            }
            ++i_;
            const char c = i_ < t_.size() ? t_[i_++] : '"';
            switch (c) {
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u': {
                    std::uint32_t cp = Hex4();
                    if (cp >= 0xD800 && cp <= 0xDBFF && t_.substr(i_, 2) == "\\u") {
                        i_ += 2;
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (Hex4() - 0xDC00);
                    }
                    PutUtf8(out, cp);
                    break;
                }
                // A quote, a backslash and a slash stand for themselves after the backslash.
                default:
                    out += c;
            }
        }
        ++i_;  // closing quote
        return out;
    }

    // Adds one step to a JSON pointer, so key "a/b~" becomes "/a~1b~0". Without the escapes, key
    // "a/b" would look the same as key "b" inside "a".
    static void AppendToken(std::string& pointer, std::string_view token) {
        pointer += '/';
        for (char c : token) {
            if (c == '~')
                pointer += "~0";
            else if (c == '/')
                pointer += "~1";
            else
                pointer += c;
        }
    }

    // Returns false once the walk is stopped.
    bool Value(std::string& pointer) {
        Ws();
        // Called before the value is read, with i_ on its first character, so a container is
        // reported ahead of its contents.
        if (!onValue_(pointer, i_)) return false;
        if (i_ >= t_.size()) return true;
        const char c = t_[i_];
        if (c == '{') {
            ++i_;
            // One set per object: the same key in a nested or neighbouring object is no duplicate.
            std::unordered_set<std::string> keys;
            Ws();
            if (At() == '}') {
                ++i_;
                return true;
            }
            // The whitespace skip in the second test is for keys that follow a comma and a space
            // or line break.
            while (At() == '"' || (Ws(), At() == '"')) {
                const std::size_t keyAt = i_;
                const std::string key = String();
                const bool duplicate = !keys.insert(key).second;
                if (!onKey_(key, keyAt, duplicate)) return false;
                Ws();
                ++i_;  // ':'
                const std::size_t size = pointer.size();
                AppendToken(pointer, key);
                if (!Value(pointer)) return false;
                // Cuts the child's step off again, so in {"a":1,"b":2} the second value gets "/b"
                // and not "/a/b".
                pointer.resize(size);
                Ws();
                const char next = At();
                ++i_;
                if (next == '}' || next == '\0') return next == '}';  // else ','
            }
            return false;
        }
        if (c == '[') {
            ++i_;
            Ws();
            if (At() == ']') {
                ++i_;
                return true;
            }
            for (std::size_t index = 0;; ++index) {
                const std::size_t size = pointer.size();
                AppendToken(pointer, std::to_string(index));
                if (!Value(pointer)) return false;
                pointer.resize(size);
                Ws();
                const char next = At();
                ++i_;
                if (next == ']' || next == '\0') return next == ']';
            }
        }
        if (c == '"') {
            String();
            return true;
        }
        // A number, true, false or null has no end mark of its own, so it runs up to the next
        // separator, bracket or whitespace.
        while (i_ < t_.size() && t_[i_] != ',' && t_[i_] != '}' && t_[i_] != ']' && t_[i_] != ' ' &&
               t_[i_] != '\n' && t_[i_] != '\r' && t_[i_] != '\t')
            ++i_;
        return true;
    }

    std::string_view t_;
    std::size_t i_ = 0;
    ValueFn onValue_;
    KeyFn onKey_;
};

// The offset of the first bracket that goes deeper than maxDepth, outside strings; npos when none.
std::size_t TooDeepAt(std::string_view text, std::size_t maxDepth) {
    // This runs before any syntax check, so it must cope with broken text. With maxDepth 2, "[[["
    // returns offset 2.
    std::size_t depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Steps over the escaped character, so that \" does not end the string and expose the
            // brackets after it.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // The test of depth below keeps a stray closing bracket from wrapping the unsigned
            // count round to a huge value.
            if (++depth > maxDepth) return i;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return std::string_view::npos;
}

}  // namespace

std::string JsonError::Where() const {
    return fmt::format("{}:{}", position.line, position.column);
}

TextPosition PositionAt(std::string_view text, std::size_t offset) {
    TextPosition p;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++p.line;
            p.column = 1;
        } else {
            ++p.column;
        }
    }
    return p;
}

bool ParseJsonStrict(std::string_view text, nlohmann::ordered_json& out, JsonError& error,
                     std::size_t maxDepth) {
    // The output is null after each failure, so a caller finds neither old content nor half a
    // document.
    out = nullptr;
    if (const std::size_t deep = TooDeepAt(text, maxDepth); deep != std::string_view::npos) {
        error.position = PositionAt(text, deep);
        error.message = fmt::format("nesting deeper than {} levels", maxDepth);
        return false;
    }
    try {
        out = nlohmann::ordered_json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        // e.byte counts from 1 and names the character where reading stopped.
        error.position = PositionAt(text, e.byte == 0 ? 0 : e.byte - 1);
        std::string what = e.what();
        // The library's text opens with its error id and its own position, up to the first ": ".
        // Only the rest is kept, since the position is reported apart.
        const std::size_t colon = what.find(": ");
        error.message = colon == std::string::npos ? what : what.substr(colon + 2);
        out = nullptr;
        return false;
    } catch (const std::exception& e) {
        // Other exceptions, such as the one for a number too large to store, carry no byte offset,
        // so the position falls back to 1:1.
        error.position = {};
        error.message = e.what();
        out = nullptr;
        return false;
    }
    bool ok = true;
    // The parser accepts repeated keys without an error, so they have to be looked for in the text
    // itself.
    Walker(
        text, [](const std::string&, std::size_t) { return true; },
        [&](const std::string& key, std::size_t offset, bool duplicate) {
            if (!duplicate) return true;
            error.position = PositionAt(text, offset);
            error.message = fmt::format("duplicate key \"{}\"", key);
            ok = false;
            return false;
        })
        .Run();
    if (!ok) out = nullptr;
    return ok;
}

// Compares pointers as text, so `pointer` must use the same ~0 and ~1 escapes. An empty one
// matches the root, which is visited first, and the walk stops at the first match.
std::optional<TextPosition> JsonPositionOf(std::string_view text, std::string_view pointer) {
    std::optional<TextPosition> found;
    Walker(
        text,
        [&](const std::string& here, std::size_t offset) {
            if (here != pointer) return true;
            found = PositionAt(text, offset);
            return false;
        },
        [](const std::string&, std::size_t, bool) { return true; })
        .Run();
    return found;
}

}  // namespace engine
