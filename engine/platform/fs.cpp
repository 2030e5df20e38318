/*
 * Wraps std::filesystem, POSIX calls and FileStream so that failures surface as IoError, built
 * from a std::error_code by Throw or from errno by FromErrno. Whole-file reads and writes open a
 * FileStream for the length of one call. The second half keeps a process-wide table of write
 * budgets under one mutex: ScopedWriteLimit adds and removes entries, Charge spends them and
 * FreeSpace reports them. Budgets match paths by spelling, after Normalised, while IsInside
 * compares paths whose links RealPath has followed.
 */
#include "engine/platform/fs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>
#include <system_error>

#include "engine/platform/file_stream.h"
#include "engine/platform/io_error.h"

namespace engine::fs {

namespace {

namespace stdfs = std::filesystem;

[[noreturn]] void Throw(const char* operation, const std::string& path, const std::error_code& error) {
    throw IoError(operation, path, error.message());
}

// Makes one pass over the direct entries and keeps those whose kind matches `directories`.
// is_directory follows links, so a link to a folder is listed as a folder.
std::vector<std::string> List(const std::string& directory, bool directories) {
    std::error_code error;
    stdfs::directory_iterator it(directory, error);
    if (error) Throw("list", directory, error);
    std::vector<std::string> names;
    for (const stdfs::directory_entry& entry : it) {
        std::error_code kindError;
        const bool isDirectory = entry.is_directory(kindError);
        // An entry whose kind cannot be read is left out of both listings instead of failing the
        // whole call.
        if (kindError) continue;
        if (isDirectory == directories) names.push_back(entry.path().filename().string());
    }
    // Sorting the bare names before the prefix is added gives the same order, since the prefix is
    // the same for each.
    std::sort(names.begin(), names.end());
    std::string prefix = directory;
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    for (std::string& name : names) name = prefix + name;
    return names;
}

// Both queries follow links, so a link whose target is missing does not count as an existing
// destination.
void CheckDestination(const char* operation, const std::string& destination, bool overwrite) {
    if (!overwrite && (FileExists(destination) || DirectoryExists(destination))) {
        throw IoError(operation, destination, "destination exists");
    }
}

}  // namespace

bool FileExists(const std::string& path) {
    struct stat info {};
    // stat follows links, and whatever is not a folder counts as a file here, devices and pipes
    // included.
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

bool DirectoryExists(const std::string& path) {
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool CreateDirectories(const std::string& path) {
    std::error_code error;
    const bool created = stdfs::create_directories(path, error);
    if (error) Throw("create directory", path, error);
    return created;
}

bool DeleteFile(const std::string& path) {
    // Checked first because unlink reports a folder with different errno values on different
    // systems. A link to a folder is refused here too.
    if (DirectoryExists(path)) throw IoError("delete", path, "is a directory");
    if (::unlink(path.c_str()) == 0) return true;
    // A missing file is an answer, not a failure.
    if (errno == ENOENT) return false;
    throw IoError::FromErrno("delete", path, errno);
}

bool DeleteDirectory(const std::string& path, bool recursive) {
    if (!DirectoryExists(path)) {
        if (FileExists(path)) throw IoError("delete directory", path, "is not a directory");
        return false;
    }
    std::error_code error;
    if (recursive) {
        // remove_all does not follow links: when path is a link to a folder, the link goes and the
        // folder stays.
        stdfs::remove_all(path, error);
    } else {
        // remove fails on a folder that still has entries, and that error is thrown below.
        stdfs::remove(path, error);
    }
    if (error) Throw("delete directory", path, error);
    return true;
}

std::vector<std::string> ListFiles(const std::string& directory) {
    return List(directory, false);
}

std::vector<std::string> ListDirectories(const std::string& directory) {
    return List(directory, true);
}

void Move(const std::string& source, const std::string& destination, bool overwrite) {
    if (!FileExists(source) && !DirectoryExists(source)) throw IoError::FromErrno("move", source, ENOENT);
    CheckDestination("move", destination, overwrite);
    // rename replaces an existing file in one step, but an existing folder only when it is empty;
    // otherwise it fails and the errno is thrown below.
    if (::rename(source.c_str(), destination.c_str()) == 0) return;
    if (errno != EXDEV) throw IoError::FromErrno("move", source, errno);
    // Across devices a rename cannot work: copy, then delete the source.
    std::error_code error;
    stdfs::copy(source, destination, stdfs::copy_options::recursive | stdfs::copy_options::overwrite_existing,
                error);
    if (error) Throw("move", source, error);
    // The source is deleted only after the whole copy succeeded, so a failed copy leaves it
    // complete.
    stdfs::remove_all(source, error);
    if (error) Throw("move", source, error);
}

void Copy(const std::string& source, const std::string& destination, bool overwrite) {
    CheckDestination("copy", destination, overwrite);
    // Opening the source first makes a missing source throw before the destination is created or
    // emptied.
    FileStream in(source, FileMode::Open, FileAccess::Read);
    // Opening the destination truncates it: onto itself, that would empty the source.
    struct stat from {};
    struct stat to {};
    // Device and inode identify the file itself, so another spelling, a symbolic link or a hard
    // link is caught too. A missing destination fails its stat and passes.
    if (::stat(source.c_str(), &from) == 0 && ::stat(destination.c_str(), &to) == 0 &&
        from.st_dev == to.st_dev && from.st_ino == to.st_ino) {
        throw IoError("copy", destination, "source and destination are the same file");
    }
    FileStream out(destination, FileMode::Create, FileAccess::Write);
    in.CopyTo(out);
}

std::vector<std::uint8_t> ReadAllBytes(const std::string& path) {
    FileStream in(path, FileMode::Open, FileAccess::Read);
    std::vector<std::uint8_t> bytes;
    const std::int64_t length = in.Length();
    bytes.resize(static_cast<std::size_t>(length));
    // Trims to what was really read: if Length said 10 and the file was then cut to 6, Read
    // returns 6 and the four spare zero bytes go.
    bytes.resize(in.Read(bytes));
    // A file that grew while reading: take the rest too.
    std::uint8_t block[4096];
    // Read returns 0 only at the end of the file, which ends the loop. A file that reports length
    // 0 but has content is read here in full.
    for (std::size_t n; (n = in.Read(block)) > 0;) bytes.insert(bytes.end(), block, block + n);
    return bytes;
}

std::string ReadAllText(const std::string& path) {
    const std::vector<std::uint8_t> bytes = ReadAllBytes(path);
    std::string text(bytes.begin(), bytes.end());
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    return text;
}

void WriteAllBytes(const std::string& path, std::span<const std::uint8_t> bytes) {
    FileStream out(path, FileMode::Create, FileAccess::Write);
    out.Write(bytes);
}

void WriteAllText(const std::string& path, std::string_view text) {
    FileStream out(path, FileMode::Create, FileAccess::Write);
    out.Write(text);
}

void AppendAllText(const std::string& path, std::string_view text) {
    FileStream out(path, FileMode::Append, FileAccess::Write);
    out.Write(text);
}

void WriteAtomic(const std::string& path, std::span<const std::uint8_t> bytes) {
    // Process id and counter keep temporary names apart between processes and threads: process 812
    // writing "a.bin" uses "a.bin.tmp-812-0", then "a.bin.tmp-812-1". Staying in the target's
    // folder keeps the rename on one file system.
    static std::atomic<unsigned> counter{0};
    const std::string temporary =
        path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
    try {
        FileStream out(temporary, FileMode::Create, FileAccess::Write);
        out.Write(bytes);
        // The data must be on disk before the rename, or a crash could leave the target's name on
        // incomplete content. The stream closes at the end of this block, before the rename.
        out.Flush(true);
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        // Saved first because unlink may overwrite errno.
        const int error = errno;
        ::unlink(temporary.c_str());
        throw IoError::FromErrno("write", path, error);
    }
    // Make the rename itself durable.
    const stdfs::path parent = stdfs::path(path).parent_path();
    // A bare name such as "a.bin" has an empty parent, which means the working folder.
    const std::string folder = parent.empty() ? std::string(".") : parent.string();
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Best effort: the new content is already in place, so failing to open the folder is not
    // reported.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

void ClearReadOnly(const std::string&) {}

std::string RealPath(std::string_view path) {
    if (path.empty()) return {};
    std::error_code error;
    // Made absolute first because weakly_canonical can leave a relative path relative when its
    // first part does not exist.
    stdfs::path full = stdfs::absolute(stdfs::path(path), error);
    if (error) full = stdfs::path(path);
    // weakly_canonical follows the links of the existing parts and normalises the rest lexically.
    stdfs::path real = stdfs::weakly_canonical(full, error);
    // When links cannot be resolved, for example in a loop of links, the path is only tidied by
    // its text.
    if (error) real = full.lexically_normal();
    std::string text = real.string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

bool IsInside(std::string_view path, std::string_view folder) {
    const std::string candidate = RealPath(path);
    const std::string root = RealPath(folder);
    if (root.empty() || candidate.empty()) return false;
    // The root already ends in the separator, so the test below would look one character too far:
    // for "/a" it would see 'a' instead of '/'.
    if (root == "/") return true;
    // With root "/a/b", the candidate "/a/bc" shares the prefix but has 'c' at index 4, so it is
    // outside; "/a/b/c" has '/' there and is inside.
    return candidate.size() >= root.size() && candidate.compare(0, root.size(), root) == 0 &&
           (candidate.size() == root.size() || candidate[root.size()] == '/');
}

namespace {

struct WriteLimits {
    std::mutex lock;
    std::map<std::string, std::int64_t> remaining;  // normalised absolute folder -> bytes left
};

WriteLimits& Limits() {
    static auto* limits = new WriteLimits();  // never destroyed: workers may write at exit
    return *limits;
}

// Works on the text alone and does not follow links, unlike RealPath. Limits and the paths checked
// against them both pass through here, so their spellings agree.
std::string Normalised(std::string_view path) {
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(std::filesystem::path(path), ec);
    std::string text = (ec ? std::filesystem::path(path) : absolute).lexically_normal().string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

// The innermost limit whose folder holds path; end() when none does.
std::map<std::string, std::int64_t>::iterator LimitOf(WriteLimits& limits, const std::string& path) {
    // The caller must hold limits.lock, also while it uses the returned iterator. With limits on
    // "/t" and "/t/sub", the path "/t/sub/x" matches both and the longer folder wins, whatever the
    // map's order.
    auto found = limits.remaining.end();
    for (auto it = limits.remaining.begin(); it != limits.remaining.end(); ++it) {
        const std::string& folder = it->first;
        const bool inside = path == folder || (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
                                               (folder == "/" || path[folder.size()] == '/'));
        if (inside && (found == limits.remaining.end() || folder.size() > found->first.size())) found = it;
    }
    return found;
}

}  // namespace

std::int64_t FreeSpace(std::string_view folder) {
    const std::string path = Normalised(folder);
    {
        WriteLimits& limits = Limits();
        // The lock covers just the table lookup and is released before statvfs, which may be slow.
        std::lock_guard<std::mutex> guard(limits.lock);
        auto it = LimitOf(limits, path);
        if (it != limits.remaining.end()) return it->second;
    }
    struct statvfs info {};
    if (::statvfs(path.c_str(), &info) != 0) return -1;
    return static_cast<std::int64_t>(info.f_bavail) * static_cast<std::int64_t>(info.f_frsize);
}

// The folder is normalised once and kept, so the destructor erases the same key even if the
// working folder has changed since.
ScopedWriteLimit::ScopedWriteLimit(std::string_view folder, std::int64_t bytes) : folder_(Normalised(folder)) {
    WriteLimits& limits = Limits();
    std::lock_guard<std::mutex> guard(limits.lock);
    limits.remaining[folder_] = bytes;
}

ScopedWriteLimit::~ScopedWriteLimit() {
    WriteLimits& limits = Limits();
    std::lock_guard<std::mutex> guard(limits.lock);
    limits.remaining.erase(folder_);
}

void ScopedWriteLimit::Charge(const std::string& path, std::size_t bytes) {
    WriteLimits& limits = Limits();
    std::lock_guard<std::mutex> guard(limits.lock);
    // Without limits a write returns here and skips the cost of normalising its path.
    if (limits.remaining.empty()) return;
    auto it = LimitOf(limits, Normalised(path));
    if (it == limits.remaining.end()) return;
    // Tested before subtracting, so a refused write costs nothing: from a budget of 100, a write
    // of 60 leaves 40, and a second 60 throws and still leaves 40. Only the innermost limit is
    // charged, not the ones around it.
    if (static_cast<std::int64_t>(bytes) > it->second) throw IoError("write", path, "No space left on device");
    it->second -= static_cast<std::int64_t>(bytes);
}

}  // namespace engine::fs
