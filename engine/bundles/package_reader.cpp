/*
 * Reads files shipped with the application, either from a folder or, on Android, from inside the
 * package archive. A non-empty zip_ selects the archive. Both ways first clean up the relative
 * name, through EntryName for the archive and Resolve for the folder, and a name that leaves the
 * package gives a console warning and no result. The archive is opened anew for each query, so
 * calls share no open handle. ReadAllAsync runs ReadAll on a copy of the reader in the thread
 * pool.
 */
#include "engine/bundles/package_reader.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/platform/application.h"
#include "engine/core/console.h"
#include "engine/platform/fs.h"
#include "engine/platform/io_error.h"
#include "engine/platform/thread_pool.h"
#include "engine/bundles/zip_reader.h"

namespace engine {

namespace {

namespace stdfs = std::filesystem;

// Compares whole path components, not characters: "/pkg/assets2/x" is not inside "/pkg/assets",
// although the text starts the same. The root counts as inside itself. Links are not followed
// here, so the caller passes canonical paths.
bool Inside(const stdfs::path& root, const stdfs::path& candidate) {
    auto r = root.begin();
    auto c = candidate.begin();
    for (; r != root.end(); ++r, ++c) {
        if (r->empty()) continue;  // a trailing "/" of the root
        if (c == candidate.end() || *r != *c) return false;
    }
    return true;
}

// Init, Reset and initialised work on this flag alone; the read methods do not consult it.
bool g_initialised = false;

}  // namespace

PackageReader::PackageReader() : root_(DefaultRoot()) {
    if (Application::platform() == PlatformKind::Android) {
        std::error_code error;
        // When the data path is not a regular file, zip_ stays unset and reads go to the folder
        // root_. The error_code overload keeps a failed lookup from throwing.
        if (stdfs::is_regular_file(Application::dataPath(), error)) zip_ = Application::dataPath();
    }
}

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

// The name's segments with "." and empty ones dropped and ".." applied; false when it climbs above the
// root, is absolute or holds a NUL.
static bool Segments(std::string_view relative, std::vector<std::string_view>& segments) {
    if (relative.find('\0') != std::string_view::npos || (!relative.empty() && relative.front() == '/')) return false;
    std::size_t start = 0;
    // The `<=` gives the text after the last "/" its turn, even when it is empty. "a/./b//../c"
    // yields a, c, and an empty name yields no segments, which means the root itself. The views
    // point into `relative`, so its text must outlive them.
    while (start <= relative.size()) {
        const std::size_t end = std::min(relative.find('/', start), relative.size());
        const std::string_view segment = relative.substr(start, end - start);
        if (segment == "..") {
            // Refused at the moment of climbing, so a name that steps above the root and comes
            // back down fails too.
            if (segments.empty()) return false;
            segments.pop_back();
        } else if (!segment.empty() && segment != ".") {
            segments.push_back(segment);
        }
        start = end + 1;
    }
    return true;
}

// Gives the archive's name for a file: "x/../a.txt" becomes "assets/a.txt", and an empty name
// becomes "assets".
std::optional<std::string> PackageReader::EntryName(std::string_view relative) const {
    std::vector<std::string_view> segments;
    if (!Segments(relative, segments)) {
        Console().Warning("package reader: '" + std::string(relative) + "' is outside the package");
        return std::nullopt;
    }
    std::string name = "assets";
    for (std::string_view segment : segments) (name += '/') += segment;
    return name;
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
        // weakly_canonical accepts a path whose last parts do not exist, so a missing file is not
        // mistaken for an escape. The root is resolved as well, because it may itself lie behind a
        // link and the two would then not compare.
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
    if (!zip_.empty()) {
        const std::optional<std::string> name = EntryName(relative);
        if (!name) return false;
        std::string error;
        const auto zip = ZipReader::OpenFile(zip_, error);
        const auto i = zip ? zip->Find(*name) : std::nullopt;
        // `i` is empty when the archive did not open as well as when the name was not found, so
        // testing it first also guards the use of `zip`.
        return i && !zip->entries()[*i].folder && !zip->entries()[*i].IsSymbolicLink();
    }
    const std::optional<std::string> path = Resolve(relative);
    return path && fs::FileExists(*path);
}

bool PackageReader::FolderExists(std::string_view relative) const {
    if (!zip_.empty()) {
        const std::optional<std::string> name = EntryName(relative);
        if (!name) return false;
        std::string error;
        const auto zip = ZipReader::OpenFile(zip_, error);
        if (!zip) return false;
        // The closing "/" keeps "assets/Mus" from matching "assets/Music/a". Looking for anything
        // below the folder also works for archives that hold no entries for folders themselves.
        const std::string prefix = *name + "/";
        for (const ZipReader::Entry& entry : zip->entries())
            if (entry.name.rfind(prefix, 0) == 0) return true;
        return false;
    }
    const std::optional<std::string> path = Resolve(relative);
    return path && fs::DirectoryExists(*path);
}

std::optional<std::vector<std::uint8_t>> PackageReader::ReadAll(std::string_view relative) const {
    if (!zip_.empty()) {
        const std::optional<std::string> name = EntryName(relative);
        if (!name) return std::nullopt;
        std::string error;
        const auto zip = ZipReader::OpenFile(zip_, error);
        const auto i = zip ? zip->Find(*name) : std::nullopt;
        if (!i || zip->entries()[*i].folder || zip->entries()[*i].IsSymbolicLink()) return std::nullopt;
        const auto stream = zip->Open(*i, error);
        if (!stream) return std::nullopt;
        std::vector<std::uint8_t> bytes;
        std::vector<std::uint8_t> block(65536);
        while (true) {
            const long n = stream->Read(block, error);
            // A failure midway drops the bytes read so far, so the caller gets the whole file or
            // nothing. An empty file gives an empty vector, which differs from nullopt.
            if (n < 0) return std::nullopt;
            if (n == 0) return bytes;
            bytes.insert(bytes.end(), block.begin(), block.begin() + n);
        }
    }
    const std::optional<std::string> path = Resolve(relative);
    if (!path || !fs::FileExists(*path)) return std::nullopt;
    // The file can vanish or be unreadable despite the check above; an IoError then counts as no
    // result.
    try {
        return fs::ReadAllBytes(*path);
    } catch (const IoError&) {
        return std::nullopt;
    }
}

std::shared_ptr<PackageReader::AsyncRead> PackageReader::ReadAllAsync(std::string relative) const {
    auto handle = std::make_shared<AsyncRead>();
    PackageReader reader = *this;
    // The job holds its own copies of the reader and the name plus a share of the handle, so it
    // can outlive this object and a caller who drops the handle.
    const bool queued = ThreadPool::Global().Queue([reader, relative, handle] {
        handle->bytes_ = reader.ReadAll(relative);
        // bytes_ must be written before this release store: a thread that sees done_ true through
        // an acquire load then also sees the complete result.
        handle->done_.store(true, std::memory_order_release);
    });
    // When the pool does not take the job, the file is read on the calling thread and the handle
    // comes back already done.
    if (!queued) {
        handle->bytes_ = ReadAll(relative);
        handle->done_.store(true, std::memory_order_release);
    }
    return handle;
}

}  // namespace engine
