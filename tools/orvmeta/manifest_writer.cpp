/*
 * Walks a folder, gathers and sorts its regular files, then hashes and measures them one by one
 * into a JSON text, giving up at the first failure. WriteManifest builds the whole text through
 * ManifestText before it touches the output, and it tells failure by a non-empty error string
 * rather than by the returned text.
 */
#include "tools/orvmeta/manifest_writer.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <span>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/fs.h"
#include "framework/net/res_hash.h"
#include "framework/net/res_manifest.h"

namespace orvmeta {

namespace fsys = std::filesystem;

std::string ManifestText(const std::string& folder, int version, std::string& error, const std::string& skip) {
    error.clear();
    std::error_code ec;
    if (!fsys::is_directory(folder, ec)) {
        error = folder + ": not a folder";
        return {};
    }
    // Both paths are made canonical so that an output path spelled another way, such as
    // "set/../set/meta.json", still equals the path the walk yields.
    const fsys::path root = fsys::weakly_canonical(folder, ec);
    const fsys::path skipped = skip.empty() ? fsys::path() : fsys::weakly_canonical(skip, ec);
    std::vector<std::pair<std::string, fsys::path>> files;
    for (auto it = fsys::recursive_directory_iterator(root, ec); !ec && it != fsys::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file(ec) || (!skipped.empty() && it->path() == skipped)) continue;
        files.emplace_back(it->path().lexically_relative(root).generic_string(), it->path());
    }
    if (ec) {
        error = folder + ": " + ec.message();
        return {};
    }
    std::sort(files.begin(), files.end());  // byte order of the names
    // ordered_json keeps insertion order, so the sort above decides the order in the output.
    // Starting from an object makes an empty folder give {} and not null.
    nlohmann::ordered_json entries = nlohmann::ordered_json::object();
    for (const auto& [name, path] : files) {
        if (std::string problem = Lum::ResManifest::NameProblem(name); !problem.empty()) {
            error = name + ": unsafe name (" + problem + ")";
            return {};
        }
        std::string why;
        const auto hash = Lum::ResHash::OfFile(path.string(), &why);
        const auto size = fsys::file_size(path, ec);
        if (!hash || ec) {
            error = name + ": " + (hash ? ec.message() : why);
            return {};
        }
        entries[name] = {{"hash", *hash}, {"size", std::to_string(size)}};
    }
    nlohmann::ordered_json manifest = {{"version", version}, {"files", std::move(entries)}};
    return manifest.dump(1) + "\n";
}

bool WriteManifest(const std::string& folder, int version, const std::string& out, std::string& error) {
    // Passing the output path as the one to skip keeps a manifest left by an earlier run out of
    // the new one.
    const std::string text = ManifestText(folder, version, error, out);
    if (!error.empty()) return false;
    try {
        engine::fs::WriteAtomic(out, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    } catch (const std::exception& e) {
        error = out + ": " + e.what();
        return false;
    }
    return true;
}

}  // namespace orvmeta
