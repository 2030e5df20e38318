#pragma once
// A file opened for byte reads and writes, on a POSIX descriptor.
//
//   engine::FileStream out("save/a.bin", engine::FileMode::Create, engine::FileAccess::Write);
//   out.Write(bytes);
//   out.Flush(true);                    // also to disk
//
//   // "Is the file in use?": an exclusive open fails while any other stream holds the file.
//   try { engine::FileStream probe(path, engine::FileMode::Open, engine::FileAccess::Read, true); }
//   catch (const engine::IoError&) { /* in use */ }
//
// Contracts:
// - Modes: CreateNew fails when the file exists; Create creates or truncates; Open fails when the file is
//   missing; OpenOrCreate never truncates; Truncate opens an existing file and empties it; Append creates
//   when missing and starts at the end (write access only; seeking before that end fails).
// - Sharing: every stream takes an advisory flock on its file, shared by default and exclusive with
//   `exclusive`, both without waiting; an open that conflicts throws "open '<path>': file is in use".
//   Locks hold between streams of one process too (each stream has its own open file).
// - Every failure throws engine::IoError ("<operation> '<path>': <reason>"); operations on a closed
//   stream throw too. Read returns the bytes read, 0 only at the end of the file.
// - Move-only; the destructor closes (without fsync) and never throws.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace engine {

enum class FileMode { CreateNew, Create, Open, OpenOrCreate, Truncate, Append };
enum class FileAccess { Read, Write, ReadWrite };
enum class SeekOrigin { Begin, Current, End };

class FileStream {
  public:
    static constexpr std::size_t kDefaultCopyBlock = 81920;

    FileStream(std::string path, FileMode mode, FileAccess access, bool exclusive = false);
    ~FileStream();
    FileStream(FileStream&& other) noexcept;
    FileStream& operator=(FileStream&& other) noexcept;
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    // Reads up to buffer.size() bytes; fewer only at the end of the file.
    std::size_t Read(std::span<std::uint8_t> buffer);
    // Writes every byte or throws.
    void Write(std::span<const std::uint8_t> bytes);
    void Write(std::string_view text);
    // Writes every byte at `offset` in one positioned call, leaving the position where it was; not in
    // Append mode.
    void WriteAt(std::int64_t offset, std::span<const std::uint8_t> bytes);
    // Returns the new position.
    std::int64_t Seek(std::int64_t offset, SeekOrigin origin = SeekOrigin::Begin);
    std::int64_t Position() const;
    std::int64_t Length() const;
    // Cuts or zero-extends the file; a position past the new end moves to it.
    void SetLength(std::int64_t length);
    // Writes are not buffered here, so Flush only matters with toDisk (fsync).
    void Flush(bool toDisk = false);
    // Copies from the current position to the end into dst, blockSize bytes at a time.
    void CopyTo(FileStream& dst, std::size_t blockSize = kDefaultCopyBlock);
    void Close();

    bool IsOpen() const { return fd_ >= 0; }
    const std::string& path() const { return path_; }
    bool CanRead() const { return access_ != FileAccess::Write; }
    bool CanWrite() const { return access_ != FileAccess::Read; }

  private:
    int Descriptor(const char* operation) const;

    std::string path_;
    FileAccess access_;
    int fd_ = -1;
    std::int64_t appendStart_ = -1;  // Append mode: the end at open, which Seek may not go before
};

}  // namespace engine
