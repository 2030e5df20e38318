/*
 * Turns the JSON text of a manifest into a checked list of bundle records and answers questions
 * about it. Parse builds the object after every record has passed, so a failed parse yields just
 * the error text. The queries read entries_, which nothing here changes after construction, and
 * look single names up through Find. AllDependencies walks the direct lists as a graph, then sorts
 * what it met into manifest order.
 */
#include "engine/bundles/bundle_manifest.h"

#include <algorithm>
#include <set>

#include <fmt/format.h>

#include "engine/core/json_text.h"

namespace engine {

BundleManifest::BundleManifest(std::string name, std::vector<Entry> entries)
    : Object(std::move(name)), entries_(std::move(entries)) {}

// `error` is written on failure and left alone on success, so the returned pointer tells the two
// apart. The first check that fails ends the parse.
std::unique_ptr<BundleManifest> BundleManifest::Parse(std::string name, std::span<const std::uint8_t> bytes,
                                                      std::string& error) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    nlohmann::ordered_json doc;
    JsonError jsonError;
    if (!ParseJsonStrict(text, doc, jsonError)) {
        error = fmt::format("{}: {}", jsonError.Where(), jsonError.message);
        return nullptr;
    }
    // The place is a JSON pointer such as "/bundles/0/hash"; an empty one means the document
    // itself and is shown as "/".
    auto fail = [&](std::string pointer, std::string what) {
        error = fmt::format("{}: {}", pointer.empty() ? "/" : pointer, what);
        return nullptr;
    };
    if (!doc.is_object()) return fail("", "a bundle manifest is an object");
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "format" && it.key() != "bundles") return fail("/" + it.key(), "unknown key");
    if (!doc.contains("format") || doc["format"] != 1) return fail("/format", "\"format\" must be 1");
    if (!doc.contains("bundles") || !doc["bundles"].is_array()) return fail("/bundles", "an array is needed");
    std::vector<Entry> entries;
    std::set<std::string> names;
    const auto& list = doc["bundles"];
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& record = list[i];
        const std::string at = fmt::format("/bundles/{}", i);
        if (!record.is_object()) return fail(at, "a bundle record is an object");
        Entry entry;
        for (auto it = record.begin(); it != record.end(); ++it) {
            const std::string& key = it.key();
            const std::string where = at + "/" + key;
            if (key == "name" || key == "variant" || key == "hash") {
                if (!it->is_string()) return fail(where, "a string is needed");
                const std::string value = it->get<std::string>();
                if (key == "name") {
                    entry.name = value;
                } else if (key == "variant") {
                    entry.variant = value;
                } else {
                    // Upper-case digits are refused here whatever Hash128::Parse makes of them, so
                    // a hash has one accepted spelling.
                    const auto hash = Hash128::Parse(value);
                    if (!hash || value.find_first_of("ABCDEF") != std::string::npos)
                        return fail(where, "32 lower-case hex digits are needed");
                    entry.hash = *hash;
                }
            } else if (key == "dependencies") {
                if (!it->is_array()) return fail(where, "an array is needed");
                for (std::size_t d = 0; d < it->size(); ++d) {
                    if (!(*it)[d].is_string())
                        return fail(fmt::format("{}/{}", where, d), "a string is needed");
                    // The name is not compared with the bundle list, so a dependency without a
                    // record gets through and AllDependencies has to cope with it.
                    entry.dependencies.push_back((*it)[d].get<std::string>());
                }
            } else {
                return fail(where, "unknown key");
            }
        }
        // A missing "name" and an empty one both leave entry.name empty, so one test covers both.
        if (entry.name.empty()) return fail(at + "/name", "a non-empty name is needed");
        // This asks the record, because a hash given as all zeros would look the same in `entry`
        // as one left out.
        if (!record.contains("hash")) return fail(at + "/hash", "missing");
        if (!names.insert(entry.name).second)
            return fail(at + "/name", fmt::format("'{}' is listed twice", entry.name));
        entries.push_back(std::move(entry));
    }
    return std::make_unique<BundleManifest>(std::move(name), std::move(entries));
}

// A linear search by exact, case-sensitive name. The pointer leads into entries_ and is good as
// long as this object lives.
const BundleManifest::Entry* BundleManifest::Find(std::string_view name) const {
    for (const Entry& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

std::vector<std::string> BundleManifest::Bundles() const {
    std::vector<std::string> out;
    for (const Entry& e : entries_) out.push_back(e.name);
    return out;
}

std::vector<std::string> BundleManifest::BundlesWithVariant() const {
    std::vector<std::string> out;
    for (const Entry& e : entries_)
        if (!e.variant.empty()) out.push_back(e.name);
    return out;
}

Hash128 BundleManifest::Hash(std::string_view name) const {
    const Entry* e = Find(name);
    return e ? e->hash : Hash128{};
}

std::vector<std::string> BundleManifest::Dependencies(std::string_view name) const {
    const Entry* e = Find(name);
    return e ? e->dependencies : std::vector<std::string>{};
}

std::vector<std::string> BundleManifest::AllDependencies(std::string_view name) const {
    const Entry* start = Find(name);
    if (!start) return {};
    // Breadth-first over the direct lists; `seen` stops cycles, the bundle itself never joins.
    std::set<std::string, std::less<>> seen = {std::string(name)};
    std::vector<std::string> met;
    std::vector<const Entry*> todo = {start};
    for (std::size_t i = 0; i < todo.size(); ++i) {
        for (const std::string& d : todo[i]->dependencies) {
            if (!seen.insert(d).second) continue;
            met.push_back(d);
            if (const Entry* e = Find(d)) todo.push_back(e);
        }
    }
    // With records a, b, c, where c needs b and x, and b needs a, the walk from c meets b, x, a.
    // This pass gives a, b, and the next appends the unlisted x.
    std::vector<std::string> out;
    for (const Entry& e : entries_)
        if (std::find(met.begin(), met.end(), e.name) != met.end()) out.push_back(e.name);
    for (const std::string& d : met)
        if (!Find(d)) out.push_back(d);
    return out;
}

}  // namespace engine
