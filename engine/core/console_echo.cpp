/*
 * Turns one console line with rich-text tags into the bytes to echo: unchanged, with its tags
 * removed, or with them translated to ANSI escape sequences. The text is first cut into tokens and
 * closing tags are paired with opening ones; a second pass then prints the text and lets paired
 * tags change a running style. Anything that is not a known, paired tag is printed as written. The
 * tokens are views into the caller's text, which must outlive them. Two helpers choose the style
 * for a stream.
 */
#include "engine/core/console_echo.h"

#include <unistd.h>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

#include <fmt/format.h>

namespace engine {

namespace {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

struct NamedColour {
    std::string_view name;
    Rgb rgb;
};

// The colour names rich text accepts.
constexpr std::array<NamedColour, 22> kNamedColours{{
    {"aqua", {0x00, 0xff, 0xff}},      {"black", {0x00, 0x00, 0x00}},  {"blue", {0x00, 0x00, 0xff}},
    {"brown", {0xa5, 0x2a, 0x2a}},     {"cyan", {0x00, 0xff, 0xff}},   {"darkblue", {0x00, 0x00, 0xa0}},
    {"fuchsia", {0xff, 0x00, 0xff}},   {"green", {0x00, 0x80, 0x00}},  {"grey", {0x80, 0x80, 0x80}},
    {"lightblue", {0xad, 0xd8, 0xe6}}, {"lime", {0x00, 0xff, 0x00}},   {"magenta", {0xff, 0x00, 0xff}},
    {"maroon", {0x80, 0x00, 0x00}},    {"navy", {0x00, 0x00, 0x80}},   {"olive", {0x80, 0x80, 0x00}},
    {"orange", {0xff, 0xa5, 0x00}},    {"purple", {0x80, 0x00, 0x80}}, {"red", {0xff, 0x00, 0x00}},
    {"silver", {0xc0, 0xc0, 0xc0}},    {"teal", {0x00, 0x80, 0x80}},   {"white", {0xff, 0xff, 0xff}},
    {"yellow", {0xff, 0xff, 0x00}},
}};

enum class Tag { Bold, Italic, Colour };

struct Token {
    enum Kind { Text, Open, Close } kind = Text;
    Tag tag = Tag::Bold;
    Rgb colour;
    std::string_view raw;  // the characters as written
    bool paired = false;
    std::size_t partner = 0;  // of a paired closing tag: its opening tag's index
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<Rgb> ParseColour(std::string_view value) {
    // The size test keeps a lone quote from serving as both ends. After this step names must match
    // exactly, so "Red" with a capital is no colour.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    if (!value.empty() && value.front() == '#') {
        if (value.size() != 7 && value.size() != 9) return std::nullopt;  // #RRGGBB or #RRGGBBAA
        std::array<int, 3> c{};
        for (int i = 0; i < 3; ++i) {
            // The '#' shifts the digits by one: for #ffa500, i = 1 reads positions 3 and 4, 'a'
            // and '5', giving 10 * 16 + 5 = 165.
            const int hi = HexDigit(value[1 + 2 * i]), lo = HexDigit(value[2 + 2 * i]);
            if (hi < 0 || lo < 0) return std::nullopt;
            c[i] = hi * 16 + lo;
        }
        // Alpha digits must be valid hex for the tag to count, but their value is dropped.
        if (value.size() == 9 && (HexDigit(value[7]) < 0 || HexDigit(value[8]) < 0)) return std::nullopt;
        return Rgb{static_cast<std::uint8_t>(c[0]), static_cast<std::uint8_t>(c[1]),
                   static_cast<std::uint8_t>(c[2])};
    }
    for (const NamedColour& named : kNamedColours)
        if (named.name == value) return named.rgb;
    return std::nullopt;
}

// The tag `body` (between '<' and '>') as an opening or closing token, or nothing when it is not one.
std::optional<Token> ParseTag(std::string_view body) {
    Token token;
    if (body == "b" || body == "/b") {
        token.tag = Tag::Bold;
    } else if (body == "i" || body == "/i") {
        token.tag = Tag::Italic;
    } else if (body == "/color") {
        token.tag = Tag::Colour;
    } else if (body.starts_with("color=")) {
        const std::optional<Rgb> colour = ParseColour(body.substr(6));
        if (!colour) return std::nullopt;
        token.tag = Tag::Colour;
        token.colour = *colour;
    } else {
        return std::nullopt;
    }
    // The body cannot be empty here, since each accepted form above has at least one character.
    token.kind = body.front() == '/' ? Token::Close : Token::Open;
    return token;
}

std::vector<Token> Tokenise(std::string_view text) {
    std::vector<Token> tokens;
    // Joins text that directly follows text, so a stray '<' does not split a run: "a < b" arrives
    // as "a ", "<" and " b" and ends as one token.
    auto addText = [&tokens](std::string_view raw) {
        if (raw.empty()) return;
        if (!tokens.empty() && tokens.back().kind == Token::Text &&
            tokens.back().raw.data() + tokens.back().raw.size() == raw.data())
            tokens.back().raw =
                std::string_view(tokens.back().raw.data(), tokens.back().raw.size() + raw.size());
        else
            tokens.push_back({Token::Text, Tag::Bold, {}, raw, false, 0});
    };
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t open = text.find('<', at);
        if (open == std::string_view::npos) break;
        addText(text.substr(at, open - at));
        // Stopping at either bracket lets a tag start right after a stray '<': in "<<b>" the first
        // becomes text and the scan resumes at the second, which opens the bold tag.
        const std::size_t close = text.find_first_of("<>", open + 1);
        if (close == std::string_view::npos || text[close] == '<') {  // a '<' that opens no tag
            addText(text.substr(open, 1));
            at = open + 1;
            continue;
        }
        const std::string_view raw = text.substr(open, close + 1 - open);
        if (std::optional<Token> tag = ParseTag(raw.substr(1, raw.size() - 2))) {
            tag->raw = raw;
            tokens.push_back(*tag);
        } else {
            addText(raw);
        }
        at = close + 1;
    }
    addText(text.substr(std::min(at, text.size())));

    // Pair each closing tag with the nearest open one of its kind; what stays unpaired is text.
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind == Token::Open) {
            open.push_back(i);
        } else if (tokens[i].kind == Token::Close) {
            // Searches from the innermost opening tag outwards and removes only the match, so
            // overlapping tags still pair: in <b><i></b></i>, closing bold leaves italic waiting
            // for its own end.
            for (std::size_t k = open.size(); k-- > 0;) {
                if (tokens[open[k]].tag != tokens[i].tag) continue;
                tokens[open[k]].paired = tokens[i].paired = true;
                tokens[i].partner = open[k];
                open.erase(open.begin() + static_cast<std::ptrdiff_t>(k));
                break;
            }
        }
    }
    return tokens;
}

// Bold and italic are depths rather than flags, so in <b><b>x</b>y</b> the y is still bold after
// the first closing tag.
struct Style {
    int bold = 0;
    int italic = 0;
    std::vector<std::pair<std::size_t, Rgb>> colours;  // by opening token, innermost last

    // Each part starts with ';' so the caller can append the list to a reset or cut the first
    // character. Bold pure red gives ";1;38;2;255;0;0"; an empty result means the terminal's
    // default look.
    std::string Codes() const {
        std::string codes;
        if (bold > 0) codes += ";1";
        if (italic > 0) codes += ";3";
        if (!colours.empty()) {
            const Rgb c = colours.back().second;
            codes += fmt::format(";38;2;{};{};{}", c.r, c.g, c.b);
        }
        return codes;
    }
};

}  // namespace

std::string FormatEcho(std::string_view text, EchoStyle style) {
    if (style == EchoStyle::Verbatim) {
        std::string line(text);
        if (line.empty() || line.back() != '\n') line += '\n';
        return line;
    }
    const std::vector<Token> tokens = Tokenise(text);
    std::string out;
    out.reserve(text.size() + 16);
    // Remembered by index because tags or a reset may follow the newline. In Ansi style
    // "<b>x\n</b>" puts it at 5, after the four-byte bold sequence and x, and later appends do not
    // move it.
    std::size_t trailingNewline = std::string::npos;  // where the last visible character, a newline, went
    Style current;
    std::string shown;  // the codes in effect on the terminal
    // Styles change on the terminal only before visible text, so adjacent tags cost one sequence.
    auto show = [&] {
        if (style != EchoStyle::Ansi) return;
        const std::string codes = current.Codes();
        if (codes == shown) return;
        // Codes only add attributes, so going from one style to another resets first: bold to
        // italic emits "\x1b[0;3m". From the default look no reset is needed, and ";1" becomes
        // "\x1b[1m".
        if (codes.empty())
            out += "\x1b[0m";
        else if (shown.empty())
            out += "\x1b[" + codes.substr(1) + "m";
        else
            out += "\x1b[0" + codes + "m";
        shown = codes;
    };
    for (const Token& token : tokens) {
        if (token.kind == Token::Text || !token.paired) {
            if (token.raw.empty()) continue;
            show();
            out += token.raw;
            trailingNewline = token.raw.back() == '\n' ? out.size() - 1 : std::string::npos;
            continue;
        }
        // Paired tags print nothing themselves; they only move the style that the next visible
        // text will apply.
        const int step = token.kind == Token::Open ? 1 : -1;
        if (token.tag == Tag::Bold)
            current.bold += step;
        else if (token.tag == Tag::Italic)
            current.italic += step;
        else if (step > 0)
            current.colours.emplace_back(static_cast<std::size_t>(&token - tokens.data()), token.colour);
        else
            std::erase_if(current.colours, [&token](const auto& c) { return c.first == token.partner; });
    }
    // Without this reset, a style still in effect would colour whatever the terminal prints next.
    if (style == EchoStyle::Ansi && !shown.empty()) out += "\x1b[0m";
    // Exactly one newline is taken out and one put back at the very end, after any reset, so
    // "a\n\n" keeps both of its own.
    if (trailingNewline != std::string::npos) out.erase(trailingNewline, 1);
    out += '\n';
    return out;
}

EchoStyle ChooseEchoStyle(bool terminal, const char* noColor) {
    // An empty value counts as unset, while any other text, even "0", turns colour off.
    const bool colourOff = noColor != nullptr && *noColor != '\0';
    return terminal && !colourOff ? EchoStyle::Ansi : EchoStyle::Plain;
}

EchoStyle TerminalEchoStyle(std::FILE* stream) {
    // A stream redirected to a file or pipe is not a terminal and gets Plain, which keeps escape
    // sequences out of logs.
    return ChooseEchoStyle(isatty(fileno(stream)) == 1, std::getenv("NO_COLOR"));
}

}  // namespace engine
