/*
 * Unpacks a zip into a folder, either on a pool thread through Start or on the caller's thread
 * through the step-wise calls and UnZipSync. Every entry that is written passes through UnzipAt,
 * which walks folders by descriptor, fills a temporary file and renames it. Failures go through
 * Fail into m_error. The worker reports by posting UnzipEvent objects to the run loop, whose
 * Operate calls back into the job. The archive, the error and the cursor carry no lock, so
 * step-wise calls must not be mixed with a running worker job.
 */
#include "framework/net/unzip.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "engine/bundles/zip_archive.h"
#include "engine/platform/application.h"
#include "engine/platform/fs.h"
#include "engine/platform/thread_pool.h"
#include "framework/core/runloop.h"

namespace Lum {

namespace {

// A descriptor closed when it goes.
class Fd {
  public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(Fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Fd& operator=(Fd&& other) noexcept {
        // The old descriptor moves into the temporary and is closed with it, so `current =
        // Fd(next)` in OpenFolder closes the folder just left.
        std::swap(fd_, other.fd_);
        return *this;
    }
    int get() const { return fd_; }
    bool ok() const { return fd_ >= 0; }
    int release() { return std::exchange(fd_, -1); }

  private:
    int fd_;
};

// Splits at each "/": "a/b.txt" gives "a" and "b.txt". The result has at least one element, even
// for an empty path, so UnzipAt can take back() and size() - 1.
std::vector<std::string> Segments(std::string_view path) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        out.emplace_back(path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return out;
}

// Walks `segments` below `root` without following a symbolic link, making missing folders when asked.
Fd OpenFolder(int root, std::span<const std::string> segments, bool make, std::string& error) {
    // Works on a duplicate, since `current` is closed at each step while the caller's root must
    // stay open. With no segments the duplicate itself is returned.
    Fd current(::dup(root));
    for (const std::string& segment : segments) {
        // O_NOFOLLOW covers only the last component of a path, so each segment is opened by
        // itself, relative to the folder before it.
        int next = ::openat(current.get(), segment.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0 && errno == ENOENT && make) {
            // EEXIST is accepted because something else may have made the name in between; the
            // open that follows still checks that it is a real folder.
            if (::mkdirat(current.get(), segment.c_str(), 0755) != 0 && errno != EEXIST) {
                error = fmt::format("cannot make the folder '{}': {}", segment, std::strerror(errno));
                return Fd();
            }
            next = ::openat(current.get(), segment.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        }
        if (next < 0) {
            error = errno == ELOOP || errno == ENOTDIR
                        ? fmt::format("'{}' is a symbolic link or not a folder", segment)
                        : fmt::format("'{}': {}", segment, std::strerror(errno));
            return Fd();
        }
        current = Fd(next);
    }
    return current;
}

// write may take only part of the data or be interrupted by a signal, so it is repeated until
// nothing is left.
bool WriteAll(int fd, const std::uint8_t* data, std::size_t n) {
    while (n > 0) {
        const ssize_t done = ::write(fd, data, n);
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) return false;
        data += done;
        n -= static_cast<std::size_t>(done);
    }
    return true;
}

}  // namespace

// ---- UnzipEvent ----

void UnzipEvent::Operate() {
    if (m_unzip) m_unzip->Operate(*this);
}

void UnzipEvent::Reset() {
    // Drops the event's share of the job, which may be the last one.
    m_unzip.reset();
    m_error.reset();
    m_curCount = 0;
    m_totalCount = 0;
    m_eventType = 0;
}

// ---- Unzip ----

std::shared_ptr<Unzip> Unzip::Create(std::string srcZipPath, std::string destPath) {
    // The job must be owned by a shared_ptr, because Start and Post call shared_from_this.
    auto job = std::make_shared<Unzip>(std::move(srcZipPath), std::move(destPath));
    if (!engine::fs::DirectoryExists(job->m_destPath)) engine::fs::CreateDirectories(job->m_destPath);
    return job;
}

Unzip::Unzip(std::string srcZipPath, std::string destPath)
    : m_srcZipPath(std::move(srcZipPath)),
      m_destPath(std::move(destPath)),
      m_persistentDataPath(engine::Application::persistentDataPath()) {
    if (m_destPath.empty() || (m_destPath.back() != '/' && m_destPath.back() != '\\')) m_destPath += '/';
}

void Unzip::Start(const std::string& ignoreFileName, OnUnzipFinish finishCallback, OnUnzipProgress progressCallback) {
    AddIgnoreEntry(ignoreFileName);
    m_onUnzipFinish = std::move(finishCallback);
    m_onUnzipProgress = std::move(progressCallback);
    // The result is not tested here: after a failed open the task finds no archive and posts the
    // finish with the recorded error, so the caller hears of it in the callback.
    Open();
    // The task holds the job until it has posted its finish, which holds it until the callback ran.
    std::shared_ptr<Unzip> self = shared_from_this();
    engine::ThreadPool::Global().Queue([self] { self->ThreadTask(); });
}

void Unzip::AddIgnoreEntry(std::string fileName) {
    // Every name begins with "": an empty entry would skip everything.
    if (fileName.empty()) return;
    // The prefix test compares with archive names, which separate folders by "/".
    std::replace(fileName.begin(), fileName.end(), '\\', '/');
    m_ignoreFile.insert(std::move(fileName));
}

bool Unzip::Open() {
    std::string error;
    m_zipFile = engine::ZipReader::OpenFile(m_srcZipPath, error);
    if (!m_zipFile) Fail(error);
    return m_zipFile != nullptr;
}

bool Unzip::OpenWithStream(std::span<const std::uint8_t> bytes) {
    std::string error;
    m_zipFile = engine::ZipReader::OpenMemory(bytes, error);
    if (!m_zipFile) Fail(error);
    return m_zipFile != nullptr;
}

int Unzip::EntryCount() const {
    return m_zipFile ? static_cast<int>(m_zipFile->entries().size()) : 0;
}

bool Unzip::HasNextEntry() const {
    return m_zipFile && m_iterator < m_zipFile->entries().size();
}

bool Unzip::UnzipNextEntry() {
    if (!HasNextEntry()) return false;
    // The cursor moves on even when the entry fails, so a loop over HasNextEntry goes past it and
    // ends.
    return UnzipAt(m_iterator++);
}

bool Unzip::UnzipEntry(const std::string& entryName) {
    if (!m_zipFile) return false;
    const auto index = m_zipFile->Find(entryName);
    if (!index) {
        Fail("no entry '" + engine::PrintablePath(entryName) + "' in " + m_srcZipPath);
        return false;
    }
    return UnzipAt(*index);
}

void Unzip::Close() {
    m_zipFile.reset();
    m_iterator = 0;
}

bool Unzip::UnZipSync() {
    if (!m_zipFile) return false;
    if (std::string problem = CapProblem(); !problem.empty()) {
        Fail(problem);
        return false;
    }
    bool ok = true;
    BeginUnzip();
    // UnzipAt stands before `ok` so that it still runs after an earlier failure; the other order
    // would stop extracting at the first one.
    for (std::size_t i = 0; i < m_zipFile->entries().size(); ++i)
        if (!Skipped(m_zipFile->entries()[i].name)) ok = UnzipAt(i) && ok;
    EndUnzip();
    return ok;
}

// A plain prefix test on the full name: "meta.json" also skips "meta.json.bak", but not
// "res/meta.json".
bool Unzip::Skipped(const std::string& name) const {
    return std::any_of(m_ignoreFile.begin(), m_ignoreFile.end(),
                       [&](const std::string& prefix) { return name.starts_with(prefix); });
}

// Needs an open archive. Skipped entries count towards the total as well, so the estimate can be
// higher than what is written.
std::string Unzip::CapProblem() const {
    std::uint64_t total = 0;
    for (const auto& entry : m_zipFile->entries())
        if (!entry.folder) total += entry.size;
    if (total > maxTotalBytes_)
        return fmt::format("{} declares {} bytes, more than the cap of {}", m_srcZipPath, total, maxTotalBytes_);
    const long long free = engine::fs::FreeSpace(m_destPath);
    // A negative free-space value is taken as unknown and sets no limit.
    if (free >= 0 && total > static_cast<std::uint64_t>(free))
        return fmt::format("not enough free space: need {} bytes", total);
    return {};
}

void Unzip::Fail(std::string description) {
    Error error;
    error.Description(std::move(description));
    // Replaces any earlier failure, and a later successful entry does not clear it.
    m_error = std::move(error);
}

bool Unzip::UnzipAt(std::size_t i) {
    const engine::ZipReader::Entry& entry = m_zipFile->entries()[i];
    const std::string printable = engine::PrintablePath(entry.name);
    // A folder name loses its final "/", so "a/b/" is checked and split as "a/b"; otherwise it
    // would end in an empty segment.
    const std::string_view name =
        entry.folder ? std::string_view(entry.name).substr(0, entry.name.size() - 1) : std::string_view(entry.name);
    // The name and link checks come before anything is opened or made on disk.
    if (std::string problem = engine::EntryPathProblem(name); !problem.empty()) {
        Fail(fmt::format("unsafe entry path '{}': {}", printable, problem));
        return false;
    }
    if (entry.IsSymbolicLink()) {
        Fail(fmt::format("'{}' is a symbolic link entry; not written", printable));
        return false;
    }
    Fd root(::open(m_destPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!root.ok()) {
        Fail(fmt::format("{}: {}", m_destPath, std::strerror(errno)));
        return false;
    }
    const std::vector<std::string> segments = Segments(name);
    std::string error;
    if (entry.folder) {
        if (!OpenFolder(root.get(), segments, true, error).ok()) {
            Fail(fmt::format("{}: {}", printable, error));
            return false;
        }
        return true;
    }
    // For "a/b/c.txt" this opens "a" and then "b", leaving "c.txt" as the base; a name without "/"
    // gets the destination folder itself.
    Fd parent = OpenFolder(root.get(), std::span(segments).first(segments.size() - 1), false, error);
    if (!parent.ok()) {
        Fail(fmt::format("{}: {}", printable, error));
        return false;
    }
    auto stream = m_zipFile->Open(i, error);
    if (!stream) {
        Fail(fmt::format("{}: {}", printable, error));
        return false;
    }
    const std::string& base = segments.back();
    std::string temporary;
    Fd out;
    // Tries ".c.txt.unzip0", ".c.txt.unzip1" and so on. O_EXCL refuses a name that exists, such as
    // a leftover from an interrupted run, and only that error leads to the next number.
    for (int attempt = 0; attempt < 100 && !out.ok(); ++attempt) {
        temporary = fmt::format(".{}.unzip{}", base, attempt);
        out = Fd(::openat(parent.get(), temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
        if (!out.ok() && errno != EEXIST) break;
    }
    if (!out.ok()) {
        Fail(fmt::format("{}: {}", printable, std::strerror(errno)));
        return false;
    }
    // The reason is passed by value, so an strerror text is captured before close and unlinkat can
    // change errno.
    auto discard = [&](std::string why) {
        out = Fd();
        ::unlinkat(parent.get(), temporary.c_str(), 0);
        Fail(fmt::format("{}: {}", printable, why));
        return false;
    };
    std::array<std::uint8_t, kBlockSize> block{};
    std::uint64_t total = 0;
    while (true) {
        const long n = stream->Read(block, error);
        if (n < 0) return discard(error);
        if (n == 0) break;
        total += static_cast<std::uint64_t>(n);
        // Tested before the write, so a file never grows past its declared size. CapProblem adds
        // up declared sizes, and this keeps its total a true bound.
        if (total > entry.size) return discard("more bytes than it declares");
        if (!WriteAll(out.get(), block.data(), static_cast<std::size_t>(n))) return discard(std::strerror(errno));
    }
    if (total != entry.size) return discard("fewer bytes than it declares");
    // Closed by hand because some write errors only show up at close. release() comes first so
    // that the destructor does not close the same number again.
    if (::close(out.release()) != 0) return discard(std::strerror(errno));
    // Both names lie in one folder, so the rename replaces an earlier file in one step. If the
    // base is a symbolic link, the link itself is replaced and its target is left alone.
    if (::renameat(parent.get(), temporary.c_str(), parent.get(), base.c_str()) != 0) return discard(std::strerror(errno));
    return true;
}

void Unzip::Post(int type, int cur, int total) {
    auto event = std::make_shared<UnzipEvent>(shared_from_this());
    event->m_eventType = type;
    event->m_curCount = cur;
    event->m_totalCount = total;
    // The error is copied into the event, so the callback gets the state at the time of the
    // finish.
    if (type == UnzipEvent::UnzipFinish) event->m_error = m_error;
    Runloop::Add(std::move(event));
}

void Unzip::ThreadTask() {
    if (m_zipFile) {
        if (std::string problem = CapProblem(); !problem.empty()) {
            Fail(problem);
        } else {
            const auto& entries = m_zipFile->entries();
            const auto count = static_cast<std::int64_t>(entries.size());
            for (std::int64_t n = 1; n <= count; ++n) {
                // Rounded up: 3 entries give 34, 67 and 100. With 1000 entries, n from 1 to 10 all
                // give 1, so at most 100 reports are posted however large the archive is. The
                // first entry gives at least 1 and the last exactly 100.
                const auto percent = static_cast<int>((100 * n + count - 1) / count);
                if (percent != m_progress) {
                    m_progress = percent;
                    Post(UnzipEvent::UnzipProgress, static_cast<int>(n), static_cast<int>(count));
                }
                if (Skipped(entries[static_cast<std::size_t>(n - 1)].name)) continue;
                // The result is dropped on purpose of the loop: a failure is already in m_error
                // and the remaining entries still run.
                UnzipAt(static_cast<std::size_t>(n - 1));
            }
        }
    }
    // Reached on every path, including a failed open or a cap problem, so each queued task posts
    // one finish.
    Post(UnzipEvent::UnzipFinish, 0, 0);
}

void Unzip::Operate(UnzipEvent& unzipEvent) {
    if (unzipEvent.m_eventType == UnzipEvent::UnzipProgress) {
        if (m_onUnzipProgress) m_onUnzipProgress(*this, unzipEvent.m_curCount, unzipEvent.m_totalCount);
    } else if (unzipEvent.m_eventType == UnzipEvent::UnzipFinish) {
        if (m_onUnzipFinish) {
            // In the callback EntryCount is therefore 0 and UnzipEntry returns false until the
            // archive is opened again.
            Close();
            m_onUnzipFinish(*this, unzipEvent.m_error);
        }
    }
}

}  // namespace Lum
