#pragma once
// engine::ZipReader: what an archive really holds, for unpacking it (update archives, the package zip).
// engine::ZipArchive stays the strict bundle reader; this one lists folders and suspicious entries too and
// leaves the judging of them to its caller.
//
//   std::string error;
//   auto zip = engine::ZipReader::OpenFile("update.zip", error);        // or OpenMemory(bytes, error)
//   for (std::size_t i = 0; i < zip->entries().size(); ++i) {
//       auto stream = zip->Open(i, error);                                // none: only this entry failed
//       while (long n = stream->Read(block, error)) { if (n < 0) break; ... }
//   }
//
// Contracts:
// - Opening fails (none plus the cause) on a missing, truncated or corrupt archive, or one of more than
//   ZipArchive::kMaxEntries entries. An archive in memory is copied.
// - Entries come in central-directory order, folders included. Names are the raw bytes of the central
//   directory (a NUL inside a name is kept). `unixMode` is set when the entry was made on Unix, so a
//   symbolic link (S_IFLNK) can be told apart.
// - Open(i) fails for an encrypted entry or an unsupported method; a stream's Read gives the bytes read, 0
//   at the end, or -1 with the cause (a CRC mismatch shows at the end). Nothing throws.
// - One thread at a time per reader (its streams included).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

class ZipReader {
  public:
    struct Entry {
        std::string name;                  // raw bytes, "/"-separated
        bool folder = false;               // the name ends in "/"
        std::uint64_t size = 0;            // declared unpacked size
        std::uint64_t compressedSize = 0;
        int method = 0;                    // 0 stored, 8 deflated, ...
        bool encrypted = false;
        std::optional<std::uint32_t> unixMode;
        bool IsSymbolicLink() const;
    };

    class Stream {
      public:
        ~Stream();
        Stream(const Stream&) = delete;
        Stream& operator=(const Stream&) = delete;
        long Read(std::span<std::uint8_t> into, std::string& error);

      private:
        friend class ZipReader;
        explicit Stream(void* file) : file_(file) {}
        void* file_;
    };

    static std::unique_ptr<ZipReader> OpenFile(const std::string& path, std::string& error);
    static std::unique_ptr<ZipReader> OpenMemory(std::span<const std::uint8_t> bytes, std::string& error);

    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    const std::vector<Entry>& entries() const { return entries_; }
    // The first entry of that exact name, or none.
    std::optional<std::size_t> Find(std::string_view name) const;
    std::unique_ptr<Stream> Open(std::size_t i, std::string& error) const;

  private:
    ZipReader() = default;
    static std::unique_ptr<ZipReader> Finish(std::unique_ptr<ZipReader> reader, void* source,
                                             const std::vector<std::string>& rawNames, std::string& error);

    void* zip_ = nullptr;
    std::vector<std::uint8_t> memory_;
    std::vector<Entry> entries_;
};

}  // namespace engine
