#pragma once
// engine::ZipArchive: the checked, read-only zip container under every bundle.
//
//   std::string error;
//   auto zip = engine::ZipArchive::OpenFile("level.orv", 7, error);   // or OpenMemory(bytes, error)
//   if (!zip) { /* error says why; nothing was opened */ }
//   std::vector<std::uint8_t> bytes;
//   if (!zip->Read(0, bytes, error)) { /* only this entry failed */ }
//
// Contracts:
// - Opening fails for the whole archive (null plus the cause) on a truncated or corrupt archive, an offset
//   past the end of the file, more than kMaxEntries entries, an entry that declares more than kMaxEntrySize
//   bytes (packed or unpacked), an unsafe entry path (see EntryPathProblem) or two paths equal ignoring ASCII
//   case. Folder entries (a name ending in "/") are not entries of a bundle and are left out.
// - Entry names are checked as the raw bytes of the central directory, so a NUL inside a name is seen.
// - An encrypted entry, an unsupported method or a CRC mismatch fails only Read of that entry.
// - Read holds at most the declared size (at most kMaxEntrySize), growing with the data that really comes
//   out, and never throws.
// - Not thread-safe: one archive is used from one thread.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ZipArchive {
  public:
    static constexpr std::size_t kMaxEntries = 100'000;
    static constexpr std::uint64_t kMaxEntrySize = 64ull * 1024 * 1024;
    static constexpr std::size_t kMaxPathBytes = 512;

    struct Entry {
        std::string path;         // exactly as stored, "/"-separated
        std::uint64_t size = 0;   // declared unpacked size
        std::uint64_t index = 0;  // index in the archive's central directory
    };

    // Opens the zip that starts at `offset` bytes into the file. The bytes before it are never read.
    static std::unique_ptr<ZipArchive> OpenFile(const std::string& path, std::uint64_t offset,
                                                std::string& error);
    // Opens a zip held in memory; the archive keeps its own copy.
    static std::unique_ptr<ZipArchive> OpenMemory(std::span<const std::uint8_t> bytes, std::string& error);

    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    // Entries in archive order.
    const std::vector<Entry>& entries() const { return entries_; }

    // Reads entry `i` of entries() whole; false plus the cause on failure (out is then empty).
    bool Read(std::size_t i, std::vector<std::uint8_t>& out, std::string& error) const;

  private:
    struct Handle;
    ZipArchive();
    static std::unique_ptr<ZipArchive> OpenFileUnguarded(const std::string& path, std::uint64_t offset,
                                                         std::string& error);
    static std::unique_ptr<ZipArchive> OpenMemoryUnguarded(std::span<const std::uint8_t> bytes,
                                                           std::string& error);
    bool ReadUnguarded(std::size_t i, std::vector<std::uint8_t>& out, std::string& error) const;
    static std::unique_ptr<ZipArchive> Finish(std::unique_ptr<ZipArchive> archive, void* source,
                                              const std::vector<std::string>& rawNames, std::string& error);

    std::unique_ptr<Handle> handle_;
    std::vector<std::uint8_t> memory_;  // backing bytes of a memory archive
    std::vector<Entry> entries_;
};

// Why an entry path is unsafe, or empty when it is fine: empty, absolute, a "." or ".." segment, an empty
// segment, a backslash, a NUL or control byte, a ":" in the first segment, longer than kMaxPathBytes, or not
// UTF-8.
std::string EntryPathProblem(std::string_view path);

namespace detail {
// A libzip source (a zip_source_t*) over the zip that starts `offset` bytes into the file, or over bytes that
// the caller keeps alive, with the exact name bytes of every central-directory entry (libzip's C strings hide
// a NUL inside a name). None, with the cause, on failure.
void* ZipFileSource(const std::string& path, std::uint64_t offset, std::vector<std::string>& names,
                    std::string& error);
void* ZipMemorySource(std::span<const std::uint8_t> bytes, std::vector<std::string>& names, std::string& error);
}  // namespace detail

// The path made safe to print: control bytes (and every byte of a non-UTF-8 path from 0x80 up) as "\xNN",
// cut after about 120 characters.
std::string PrintablePath(std::string_view path);

// True when `name` names the entry at `path`: the full path or the file name, each with or without its
// extension, ignoring ASCII case ("Default/Role/coin.asset" answers to "coin", "COIN.asset",
// "default/role/coin").
bool EntryNameMatches(std::string_view path, std::string_view name);
// The path without its extension (the text from the last "." of the last segment on, unless that "." opens
// the segment).
std::string_view WithoutExtension(std::string_view path);
// The extension with its ".", lower-cased ("" when there is none).
std::string ExtensionOf(std::string_view path);

// True when the two texts are equal ignoring ASCII case.
bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b);
// The text with ASCII letters lower-cased; other bytes kept.
std::string ToLowerAscii(std::string_view text);

}  // namespace engine
