/*
 * Wraps a POSIX file descriptor in a movable stream that holds an flock lock for as long as it is
 * open. The constructor opens, locks and only then truncates; reads and writes afterwards go
 * straight to the kernel without a buffer of their own. A negative fd_ means closed, and the
 * operations reach the descriptor through Descriptor, which throws in that state. A non-negative
 * appendStart_ marks an append stream and is the file length at opening, below which the stream
 * neither seeks nor writes by offset. Failures are thrown as IoError with the operation and path.
 */
#include "engine/platform/file_stream.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>
#include <vector>

#include "engine/platform/fs.h"
#include "engine/platform/io_error.h"

namespace engine {

namespace {

int OpenFlags(FileMode mode, FileAccess access) {
    // O_CLOEXEC keeps the descriptor, and the lock that goes with it, from leaking into programs
    // started with exec.
    int flags = O_CLOEXEC;
    switch (access) {
        case FileAccess::Read:
            flags |= O_RDONLY;
            break;
        case FileAccess::Write:
            flags |= O_WRONLY;
            break;
        case FileAccess::ReadWrite:
            flags |= O_RDWR;
            break;
    }
    switch (mode) {
        case FileMode::CreateNew:
            flags |= O_CREAT | O_EXCL;
            break;
        case FileMode::Create:
            flags |= O_CREAT;  // truncated after the lock is taken
            break;
        case FileMode::Open:
            break;
        case FileMode::OpenOrCreate:
            flags |= O_CREAT;
            break;
        case FileMode::Truncate:
            break;  // truncated after the lock is taken
        case FileMode::Append:
            // O_APPEND is not used: the constructor seeks to the end instead, and Seek guards the
            // older data.
            flags |= O_CREAT;
            break;
    }
    return flags;
}

}  // namespace

FileStream::FileStream(std::string path, FileMode mode, FileAccess access, bool exclusive)
    : path_(std::move(path)), access_(access) {
    // Refused before the open, so a bad combination neither creates nor changes a file.
    if ((mode == FileMode::Append || mode == FileMode::Truncate || mode == FileMode::Create ||
         mode == FileMode::CreateNew) &&
        access == FileAccess::Read) {
        throw IoError("open", path_, "mode needs write access");
    }
    int fd = ::open(path_.c_str(), OpenFlags(mode, access), 0644);
    if (fd < 0) throw IoError::FromErrno("open", path_, errno);
    struct stat info {};
    // Linux lets a directory be opened for reading, so it is caught here. A constructor that
    // throws gets no destructor call, which is why fd is closed by hand before the throw.
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        throw IoError("open", path_, "is a directory");
    }
    // LOCK_NB makes a conflict fail at once instead of waiting. Shared locks can coexist, while an
    // exclusive one admits no other. The lock is advisory: it holds off other flock users,
    // including a second open in this process, but not programs that never ask for it.
    if (::flock(fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
        // Saved first, because close may overwrite errno.
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) throw IoError("open", path_, "file is in use");
        throw IoError::FromErrno("lock", path_, error);
    }
    // Truncate only once the lock is held, so a failed open never empties a file someone else is using.
    if ((mode == FileMode::Create || mode == FileMode::Truncate) && ::ftruncate(fd, 0) != 0) {
        const int error = errno;
        ::close(fd);
        throw IoError::FromErrno("truncate", path_, error);
    }
    fd_ = fd;
    if (mode == FileMode::Append) appendStart_ = Seek(0, SeekOrigin::End);
}

FileStream::~FileStream() {
    if (fd_ >= 0) ::close(fd_);
}

FileStream::FileStream(FileStream&& other) noexcept
    : path_(std::move(other.path_)),
      access_(other.access_),
      fd_(std::exchange(other.fd_, -1)),
      appendStart_(other.appendStart_) {}

FileStream& FileStream::operator=(FileStream&& other) noexcept {
    // Without this test a self-assignment would close its own file. For another source, the file
    // held so far is closed first, which also gives up its lock.
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        path_ = std::move(other.path_);
        access_ = other.access_;
        fd_ = std::exchange(other.fd_, -1);
        appendStart_ = other.appendStart_;
    }
    return *this;
}

int FileStream::Descriptor(const char* operation) const {
    if (fd_ < 0) throw IoError(operation, path_, "stream is closed");
    return fd_;
}

// Fills the whole buffer unless the file ends first, so a short count means end of file. An empty
// buffer also returns 0. If an error strikes after some bytes, it throws and the position has
// already moved past them.
std::size_t FileStream::Read(std::span<std::uint8_t> buffer) {
    const int fd = Descriptor("read");
    if (!CanRead()) throw IoError("read", path_, "stream is not readable");
    std::size_t total = 0;
    while (total < buffer.size()) {
        const ssize_t n = ::read(fd, buffer.data() + total, buffer.size() - total);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw IoError::FromErrno("read", path_, errno);
        }
        if (n == 0) break;
        total += static_cast<std::size_t>(n);
    }
    return total;
}

void FileStream::Write(std::span<const std::uint8_t> bytes) {
    const int fd = Descriptor("write");
    if (!CanWrite()) throw IoError("write", path_, "stream is not writable");
    // Charged once for the full size before the first byte goes out, so a refusal there leaves the
    // file untouched.
    fs::ScopedWriteLimit::Charge(path_, bytes.size());
    std::size_t done = 0;
    // The kernel may accept fewer bytes than offered, so the rest is offered again. An error
    // partway leaves the earlier bytes in the file.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw IoError::FromErrno("write", path_, errno);
        }
        done += static_cast<std::size_t>(n);
    }
}

// Uses pwrite, so the position that Read and Write share does not move. The target advances with
// the bytes done: of 10 bytes at offset 100, if 4 are taken, the next call writes 6 at 104.
void FileStream::WriteAt(std::int64_t offset, std::span<const std::uint8_t> bytes) {
    const int fd = Descriptor("write");
    if (!CanWrite()) throw IoError("write", path_, "stream is not writable");
    if (appendStart_ >= 0) throw IoError("write", path_, "an append stream writes only at its end");
    if (offset < 0) throw IoError("write", path_, "negative offset");
    fs::ScopedWriteLimit::Charge(path_, bytes.size());
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done,
                                   static_cast<off_t>(offset) + static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR) continue;
            throw IoError::FromErrno("write", path_, errno);
        }
        done += static_cast<std::size_t>(n);
    }
}

void FileStream::Write(std::string_view text) {
    Write(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::int64_t FileStream::Seek(std::int64_t offset, SeekOrigin origin) {
    const int fd = Descriptor("seek");
    const int whence = origin == SeekOrigin::Begin     ? SEEK_SET
                       : origin == SeekOrigin::Current ? SEEK_CUR
                                                       : SEEK_END;
    // The target is worked out before lseek, so a refused seek leaves the position alone. With
    // appendStart_ at 100 and 20 bytes appended, Seek(-10, End) goes to 110, but Seek(50, Begin)
    // throws.
    if (appendStart_ >= 0) {
        std::int64_t base = 0;
        if (origin == SeekOrigin::Current) base = Position();
        if (origin == SeekOrigin::End) base = Length();
        if (base + offset < appendStart_)
            throw IoError("seek", path_, "cannot seek before the appended data");
    }
    const off_t result = ::lseek(fd, static_cast<off_t>(offset), whence);
    if (result < 0) throw IoError::FromErrno("seek", path_, errno);
    return result;
}

std::int64_t FileStream::Position() const {
    // Moving by 0 from the current position only reports it.
    const off_t result = ::lseek(Descriptor("seek"), 0, SEEK_CUR);
    if (result < 0) throw IoError::FromErrno("seek", path_, errno);
    return result;
}

std::int64_t FileStream::Length() const {
    struct stat info {};
    if (::fstat(Descriptor("stat"), &info) != 0) throw IoError::FromErrno("stat", path_, errno);
    return info.st_size;
}

void FileStream::SetLength(std::int64_t length) {
    const int fd = Descriptor("truncate");
    if (!CanWrite()) throw IoError("truncate", path_, "stream is not writable");
    if (length < 0) throw IoError("truncate", path_, "negative length");
    // Growing the file this way fills the new part with zeros.
    if (::ftruncate(fd, static_cast<off_t>(length)) != 0) throw IoError::FromErrno("truncate", path_, errno);
    // A position left past the new end would make the next Write leave a gap: at 80 after a cut to
    // 50, bytes 50 to 79 would read as zeros.
    if (Position() > length) Seek(length, SeekOrigin::Begin);
}

void FileStream::Flush(bool toDisk) {
    const int fd = Descriptor("flush");
    // Written bytes are already with the kernel, so without toDisk this only checks that the
    // stream is open. fsync waits until they reach the device; a read-only stream has nothing to
    // sync.
    if (toDisk && CanWrite() && ::fsync(fd) != 0) throw IoError::FromErrno("flush", path_, errno);
}

void FileStream::CopyTo(FileStream& dst, std::size_t blockSize) {
    // A block of size 0 would make Read return 0, which looks like end of file, and the copy would
    // end silently with nothing done.
    if (blockSize == 0) throw IoError("copy", path_, "block size is 0");
    std::vector<std::uint8_t> block(blockSize);
    // Copies from the current position here to the current position of dst, not from the start.
    // Ten bytes with a block size of 4 go as 4, 4 and 2, and the next Read returns 0. If a step
    // throws, the blocks already written stay in dst.
    for (;;) {
        const std::size_t n = Read(block);
        if (n == 0) break;
        dst.Write(std::span<const std::uint8_t>(block.data(), n));
    }
}

void FileStream::Close() {
    // Storing -1 makes a second Close and the destructor do nothing; otherwise they could close an
    // unrelated file that was given the same number.
    if (fd_ >= 0) ::close(std::exchange(fd_, -1));
}

}  // namespace engine
