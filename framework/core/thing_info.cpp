/*
 * Turns item texts into entries and back, and adds up entries of the same type and id. ToThings
 * cuts a text at "#" and lets the constructor parse each piece, ToString writes the form the
 * constructor reads, and Merge sums the counts. Small overloads for int32 and mpz_class hide the
 * count type, so the class code is written once for both.
 */
#include "framework/core/thing_info.h"

#include <fmt/format.h>

#include <stdexcept>
#include <unordered_map>

#include "framework/core/integer_parse.h"

namespace Lum {

namespace {

// Unsigned arithmetic wraps modulo 2^32, where signed overflow would be undefined: 2147483647 * 2
// gives -2.
int WrapMul(int a, int b) {
    return static_cast<int>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}
int WrapAdd(int a, int b) {
    return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

int ParsePart(std::string_view part) {
    if (auto value = TryParseInt32(part)) return *value;
    throw std::invalid_argument("bad part of an item record: \"" + std::string(part) + "\"");
}

void ParseCount(std::string_view part, std::int32_t& out) {
    out = ParsePart(part);
}

void ParseCount(std::string_view part, mpz_class& out) {
    // GMP skips blanks anywhere, so the grammar is checked here first.
    if (!IsIntegerText(part))
        throw std::invalid_argument("bad part of an item record: \"" + std::string(part) + "\"");
    // set_str takes no leading "+", so the sign is dropped once the blanks around the number are
    // gone.
    std::string_view body = TrimBlanks(part);
    if (body.front() == '+') body.remove_prefix(1);
    out.set_str(std::string(body), 10);
}

void Multiply(std::int32_t& count, int cnt) {
    count = WrapMul(count, cnt);
}
void Multiply(mpz_class& count, int cnt) {
    count *= cnt;
}
void Add(std::int32_t& count, std::int32_t more) {
    count = WrapAdd(count, more);
}
void Add(mpz_class& count, const mpz_class& more) {
    count += more;
}

void AppendCount(std::string& out, std::int32_t count) {
    fmt::format_to(std::back_inserter(out), "{}", count);
}
void AppendCount(std::string& out, const mpz_class& count) {
    out.append(count.get_str(10));
}

// The underscore keeps (1, 23) and (12, 3) apart.
std::string Key(int type, int id) {
    return fmt::format("{}_{}", type, id);
}

}  // namespace

template <class Count>
ThingInfoOf<Count>::ThingInfoOf(std::string_view str) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // The extra pass at i == size closes the last part. The three separators count alike:
    // "2_7:1,30,60" gives 2, 7, 1, 30 and 60, of which the last two become extras.
    for (std::size_t i = 0; i <= str.size(); ++i) {
        if (i == str.size() || str[i] == '_' || str[i] == ':' || str[i] == ',') {
            parts.push_back(str.substr(start, i - start));
            start = i + 1;
        }
    }
    // Too few parts is no error: the entry keeps type 0, which ToThings drops.
    if (parts.size() < 3) return;
    // Parsed into locals first, so a bad part leaves no half-filled entry behind.
    const int parsedType = ParsePart(parts[0]);
    const int parsedId = ParsePart(parts[1]);
    Count parsedCount{};
    ParseCount(parts[2], parsedCount);
    std::vector<int> extras;
    for (std::size_t i = 3; i < parts.size(); ++i) extras.push_back(ParsePart(parts[i]));
    type = parsedType;
    id = parsedId;
    count = std::move(parsedCount);
    array = std::move(extras);
}

template <class Count>
ThingInfoOf<Count>& ThingInfoOf<Count>::Multihing(ThingInfoOf& thing, int cnt) {
    if (!thing.array.empty() && thing.array[0] != 0)
        thing.array[0] = WrapMul(thing.array[0], cnt);
    else
        Multiply(thing.count, cnt);
    return thing;
}

template <class Count>
std::string ThingInfoOf<Count>::ToString() const {
    std::string out = fmt::format("{}_{}:", type, id);
    AppendCount(out, count);
    for (int extra : array) fmt::format_to(std::back_inserter(out), ",{}", extra);
    return out;
}

template <class Count>
std::string ThingInfoOf<Count>::ToString(const std::vector<ThingInfoOf>& things) {
    std::string out;
    for (std::size_t i = 0; i < things.size(); ++i) {
        if (i > 0) out.push_back('#');
        out.append(things[i].ToString());
    }
    return out;
}

template <class Count>
std::vector<ThingInfoOf<Count>> ThingInfoOf<Count>::ToThings(std::string_view str) {
    std::vector<ThingInfoOf> things;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= str.size(); ++i) {
        if (i == str.size() || str[i] == '#') {
            ThingInfoOf thing(str.substr(start, i - start));
            // Type 0 marks an empty or short piece, so "1_2:3#" gives one entry; a written type of
            // 0 is dropped too.
            if (thing.type != 0) things.push_back(std::move(thing));
            start = i + 1;
        }
    }
    return things;
}

template <class Count>
std::vector<ThingInfoOf<Count>> ThingInfoOf<Count>::Merge(const std::vector<ThingInfoOf>& things) {
    std::vector<ThingInfoOf> merged;
    // Maps a key to a position in merged, since a pointer would dangle when push_back reallocates.
    // merged.size() is read before the push, so it is the place the new entry gets.
    std::unordered_map<std::string, std::size_t> index;
    for (const ThingInfoOf& thing : things) {
        auto [it, inserted] = index.emplace(Key(thing.type, thing.id), merged.size());
        if (inserted)
            merged.push_back(thing);
        else
            Add(merged[it->second].count, thing.count);
    }
    return merged;
}

// The members are defined only here, so another Count needs its own line here and its own
// overloads of ParseCount, Multiply, Add and AppendCount.
template class ThingInfoOf<std::int32_t>;
template class ThingInfoOf<mpz_class>;

}  // namespace Lum
