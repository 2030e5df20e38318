#pragma once
// Whole-file and folder operations. Paths are plain "/"-separated strings, relative to the working folder
// unless absolute.
//
//   engine::fs::CreateDirectories(dir + "/logs");
//   engine::fs::WriteAllText(dir + "/logs/a.txt", "hello\n");
//   std::string text = engine::fs::ReadAllText(dir + "/logs/a.txt");
//   for (const std::string& file : engine::fs::ListFiles(dir + "/logs")) { ... }   // full paths, sorted
//
// Contracts:
// - Queries (FileExists, DirectoryExists) never throw; they read false on any failure. FileExists is false
//   for a folder and DirectoryExists false for a file.
// - Every other failure throws engine::IoError with the text "<operation> '<path>': <reason>".
// - CreateDirectories makes missing parents; returns false when the folder already existed.
// - DeleteFile and DeleteDirectory return false when there was nothing to delete. DeleteDirectory of a
//   non-empty folder without `recursive` throws.
// - ListFiles / ListDirectories give the folder's direct entries as full paths ("<dir>/<name>"), sorted by
//   name (byte order). Hidden entries are included.
// - Move renames, or copies and deletes when the rename crosses devices. Move and Copy throw when the
//   destination exists and `overwrite` is false.
// - ReadAllText decodes nothing: the bytes are UTF-8, and a leading UTF-8 BOM is dropped. The writers
//   truncate; AppendAllText creates when missing.
// - WriteAtomic writes a temporary file beside the target, syncs it and renames it over the target, so a
//   reader sees the old or the new content, never a part.
// - ClearReadOnly does nothing: the read-only attribute has no meaning here.
// - RealPath makes a path absolute (against the working folder), resolves ".", ".." and repeated "/", and
//   follows the symbolic links of the parts that exist; it never throws. IsInside compares such paths by
//   whole segments ("/a/bc" is not inside "/a/b"); a path is inside itself, and an empty path is inside nothing.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::fs {

bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);
bool CreateDirectories(const std::string& path);
bool DeleteFile(const std::string& path);
bool DeleteDirectory(const std::string& path, bool recursive);

std::vector<std::string> ListFiles(const std::string& directory);
std::vector<std::string> ListDirectories(const std::string& directory);

void Move(const std::string& source, const std::string& destination, bool overwrite);
void Copy(const std::string& source, const std::string& destination, bool overwrite);

std::vector<std::uint8_t> ReadAllBytes(const std::string& path);
std::string ReadAllText(const std::string& path);
void WriteAllBytes(const std::string& path, std::span<const std::uint8_t> bytes);
void WriteAllText(const std::string& path, std::string_view text);
void AppendAllText(const std::string& path, std::string_view text);
void WriteAtomic(const std::string& path, std::span<const std::uint8_t> bytes);

void ClearReadOnly(const std::string& path);

std::string RealPath(std::string_view path);
bool IsInside(std::string_view path, std::string_view folder);

// Bytes this user may still write on the folder's file system (statvfs: blocks available to the user x
// fragment size); inside a ScopedWriteLimit, what is left of its budget. -1 when the folder cannot be asked.
std::int64_t FreeSpace(std::string_view folder);

// Tests make a disk full with this: while it lives, a FileStream write under the folder that would pass the
// budget writes nothing and throws IoError "No space left on device", and FreeSpace there reports what is
// left. Limits nest by folder (the innermost applies); any thread.
class ScopedWriteLimit {
  public:
    ScopedWriteLimit(std::string_view folder, std::int64_t bytes);
    ~ScopedWriteLimit();
    ScopedWriteLimit(const ScopedWriteLimit&) = delete;
    ScopedWriteLimit& operator=(const ScopedWriteLimit&) = delete;

    // FileStream's hook: charges a write of `bytes` to `path`'s limit, or throws when it does not fit.
    static void Charge(const std::string& path, std::size_t bytes);

  private:
    std::string folder_;
};

}  // namespace engine::fs
