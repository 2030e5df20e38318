/*
 * Loads an update manifest, a JSON object with a version and a table of files, and compares two of
 * them by file name and hash. Parse picks the source of the text and hands it to ParseText, which
 * fills the manifest that the lookups and comparisons then read. CloudDiffWithLocal gives lines
 * covering additions, changes and removals, while the Diff and Check functions share Keep and
 * return only entries of the first manifest. Headers are held by shared_ptr, so those maps share
 * them with the manifest instead of copying.
 */
#include "framework/net/res_manifest.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>

#include "engine/bundles/package_reader.h"
#include "engine/bundles/zip_archive.h"
#include "engine/platform/application.h"

namespace Lum {

namespace {

constexpr std::string_view kPackageMark = "!/assets/";

std::optional<std::string> ReadPackaged(const std::string& path) {
    std::string_view relative = path;
    if (auto mark = relative.find(kPackageMark); mark != std::string_view::npos)
        relative = relative.substr(mark + kPackageMark.size());
    auto bytes = engine::PackageReader().ReadAll(relative);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

std::optional<std::string> ReadDisk(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Checked after reading, so an I/O error midway is not taken for a shorter file.
    if (in.bad()) return std::nullopt;
    return text;
}

bool InsideDataFolder(const std::string& path) {
    const std::string data = engine::Application::persistentDataPath();
    return !data.empty() && path.starts_with(data);
}

void Fail(std::string* why, std::string text) {
    if (why != nullptr) *why = std::move(text);
}

// Case matters here: "a.ZIP" does not count as a zip.
bool EndsWithZip(std::string_view name) {
    return name.ends_with(".zip");
}

}  // namespace

bool ResManifest::Parse(const std::string& resFullPath, std::string* why) {
    // On Android, files shipped in the app sit inside the package, where an ifstream cannot open
    // them; only paths in the writable data folder are read from disk.
    const bool packaged =
        engine::Application::platform() == engine::PlatformKind::Android && !InsideDataFolder(resFullPath);
    std::optional<std::string> text = packaged ? ReadPackaged(resFullPath) : ReadDisk(resFullPath);
    if (!text) {
        Fail(why, "cannot read " + resFullPath);
        return false;
    }
    return ParseText(*text, why);
}

// Everything is built in locals first, so a failure at any check leaves the manifest's earlier
// content untouched.
bool ResManifest::ParseText(const std::string& text, std::string* why) {
    // The last argument turns exceptions off; bad text comes back as a discarded value instead.
    const nlohmann::ordered_json json = nlohmann::ordered_json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        Fail(why, "not JSON");
        return false;
    }
    if (!json.is_object()) {
        Fail(why, "not a JSON object");
        return false;
    }
    // A manifest without a version counts as version 0, and one without files has no entries;
    // neither is an error.
    int version = 0;
    if (auto v = json.find("version"); v != json.end()) {
        if (!v->is_number_integer()) {
            Fail(why, "\"version\" is not an integer");
            return false;
        }
        // Read wide and range-checked before narrowing, so 2147483648 is reported rather than
        // wrapped to a negative version.
        const auto value = v->get<long long>();
        if (value < INT32_MIN || value > INT32_MAX) {
            Fail(why, "\"version\" is out of range");
            return false;
        }
        version = static_cast<int>(value);
    }
    Entries entries;
    if (auto files = json.find("files"); files != json.end()) {
        if (!files->is_object()) {
            Fail(why, "\"files\" is not an object");
            return false;
        }
        for (const auto& [name, entry] : files->items()) {
            if (!entry.is_object()) {
                Fail(why, "the entry of '" + name + "' is not an object");
                return false;
            }
            auto header = std::make_shared<MetaInfo::Header>();
            // One loop handles both strings through a pointer to the header field each fills. A
            // missing key keeps the field's default, but a value of another type, such as a bare
            // number for the size, rejects the manifest.
            for (auto [key, target] : {std::pair{"hash", &header->hash}, std::pair{"size", &header->size}}) {
                auto member = entry.find(key);
                if (member == entry.end()) continue;
                if (!member->is_string()) {
                    Fail(why, "\"" + std::string(key) + "\" of '" + name + "' is not a string");
                    return false;
                }
                *target = member->get<std::string>();
            }
            entries.emplace_back(name, std::move(header));
        }
    }
    m_appVersionCode = version;
    m_allResMd5 = std::move(entries);
    return true;
}

// A linear search with exact, case-sensitive names, returning the manifest's own header: a change
// made through it is seen by the manifest.
std::shared_ptr<MetaInfo::Header> ResManifest::Find(const std::string& name) const {
    for (const auto& [entryName, header] : m_allResMd5)
        if (entryName == name) return header;
    return nullptr;
}

// Each line carries 1 for a file only in the cloud, 0 for a changed hash and -1 for a file only
// held locally. With cloud a:h1, b:h2 and local b:h3, c:h4 the result is a 1, b 0, c -1. Cloud
// lines come first in cloud order, then the removals in local order.
std::vector<MetaInfo::MetaDiff> ResManifest::CloudDiffWithLocal(const ResManifest& cloud, const ResManifest& local) {
    // The keys are views of names stored in the manifests, so both must stay unchanged while the
    // maps are in use.
    std::map<std::string_view, const MetaInfo::Header*> localByName;
    for (const auto& [name, header] : local.m_allResMd5) localByName.emplace(name, header.get());
    std::map<std::string_view, bool> inCloud;
    std::vector<MetaInfo::MetaDiff> lines;
    for (const auto& [name, header] : cloud.m_allResMd5) {
        inCloud.emplace(name, true);
        auto it = localByName.find(name);
        // Only the hash decides, compared letter for letter: a different size alone gives no line,
        // and the same digest in another letter case counts as a change.
        if (it != localByName.end() && it->second->hash == header->hash) continue;
        lines.push_back({name, it == localByName.end() ? 1 : 0, header->hash, header->size, EndsWithZip(name)});
    }
    for (const auto& [name, header] : local.m_allResMd5)
        if (!inCloud.contains(name)) lines.push_back({name, -1, "", "0", EndsWithZip(name)});
    return lines;
}

namespace {

// Keeps the bundle entries that the writable manifest lacks and, with compareHash, also those
// whose hash differs there. Entries found only in writable are never reported.
ResManifest::HeaderMap Keep(const ResManifest& bundle, const ResManifest& writable, bool compareHash) {
    std::map<std::string_view, const MetaInfo::Header*> other;
    for (const auto& [name, header] : writable.m_allResMd5) other.emplace(name, header.get());
    ResManifest::HeaderMap kept;
    for (const auto& [name, header] : bundle.m_allResMd5) {
        auto it = other.find(name);
        if (it == other.end() || (compareHash && it->second->hash != header->hash)) kept.emplace(name, header);
    }
    return kept;
}

}  // namespace

ResManifest::HeaderMap ResManifest::Diff(const ResManifest& bundle, const ResManifest& writable) {
    return Keep(bundle, writable, true);
}
ResManifest::HeaderMap ResManifest::DiffAll(const ResManifest& bundle, const ResManifest& writable) {
    return Keep(bundle, writable, true);
}
// Presence by name is enough here: a file listed in both manifests is left out even when its
// hashes differ.
ResManifest::HeaderMap ResManifest::DiffAllByFile(const ResManifest& bundle, const ResManifest& writable) {
    return Keep(bundle, writable, false);
}
ResManifest::HeaderMap ResManifest::CheckAdd(const ResManifest& bundle, const ResManifest& writable) {
    return Keep(bundle, writable, false);
}

std::string ResManifest::NameProblem(const std::string& name) {
    return engine::EntryPathProblem(name);
}

// Stops at the first bad name in manifest order and puts the name before the problem; an empty
// result means that no name was objected to.
std::string ResManifest::FirstNameProblem() const {
    for (const auto& [name, header] : m_allResMd5)
        if (std::string problem = NameProblem(name); !problem.empty()) return name + ": " + problem;
    return {};
}

}  // namespace Lum
