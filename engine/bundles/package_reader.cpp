#include "engine/bundles/package_reader.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/platform/application.h"
#include "engine/core/console.h"
#include "engine/platform/fs.h"
#include "engine/platform/io_error.h"

namespace engine {

namespace {

namespace stdfs = std::filesystem;

bool Inside(const stdfs::path& root, const stdfs::path& candidate) {
    auto r = root.begin();
    auto c = candidate.begin();
    for (; r != root.end(); ++r, ++c) {
        if (r->empty()) continue;  // a trailing "/" of the root
        if (c == candidate.end() || *r != *c) return false;
    }
    return true;
}

bool g_initialised = false;

}  // namespace

PackageReader::PackageReader() : root_(DefaultRoot()) {}

void PackageReader::Init() {
    g_initialised = true;
}

bool PackageReader::initialised() {
    return g_initialised;
}

void PackageReader::Reset() {
    g_initialised = false;
}

PackageReader::PackageReader(std::string root) : root_(std::move(root)) {}

std::string PackageReader::DefaultRoot() {
    if (Application::platform() == PlatformKind::Android) return Application::dataPath() + "/assets";
    return Application::streamingAssetsPath();
}

std::optional<std::string> PackageReader::Resolve(std::string_view relative) const {
    bool escapes =
        relative.find('\0') != std::string_view::npos || (!relative.empty() && relative.front() == '/');
    std::vector<std::string_view> segments;
    std::size_t start = 0;
    while (!escapes && start <= relative.size()) {
        const std::size_t end = std::min(relative.find('/', start), relative.size());
        const std::string_view segment = relative.substr(start, end - start);
        if (segment == "..") {
            if (segments.empty())
                escapes = true;
            else
                segments.pop_back();
        } else if (!segment.empty() && segment != ".") {
            segments.push_back(segment);
        }
        start = end + 1;
    }
    std::string path = root_;
    for (std::string_view segment : segments) (path += '/') += segment;
    if (!escapes) {
        // A symbolic link inside the package must not lead out of it either.
        std::error_code error;
        const stdfs::path realRoot = stdfs::weakly_canonical(root_, error);
        const stdfs::path realPath = error ? stdfs::path() : stdfs::weakly_canonical(path, error);
        if (!error && !Inside(realRoot, realPath)) escapes = true;
    }
    if (escapes) {
        Console().Warning("package reader: '" + std::string(relative) + "' is outside the package");
        return std::nullopt;
    }
    return path;
}

bool PackageReader::Exists(std::string_view relative) const {
    const std::optional<std::string> path = Resolve(relative);
    return path && fs::FileExists(*path);
}

bool PackageReader::FolderExists(std::string_view relative) const {
    const std::optional<std::string> path = Resolve(relative);
    return path && fs::DirectoryExists(*path);
}

std::optional<std::vector<std::uint8_t>> PackageReader::ReadAll(std::string_view relative) const {
    const std::optional<std::string> path = Resolve(relative);
    if (!path || !fs::FileExists(*path)) return std::nullopt;
    try {
        return fs::ReadAllBytes(*path);
    } catch (const IoError&) {
        return std::nullopt;
    }
}

}  // namespace engine
