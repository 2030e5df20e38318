#pragma once
// engine::BundleWriter: makes bundle bytes, the same way for the packer and the tests.
//
//   engine::BundleWriter writer;                       // ".orv" form: 7 header bytes, then the zip
//   writer.Add(".bundle.json", R"({"format":1,"name":"level.orv","variant":""})");
//   writer.Add("Default/Level/start.scene", sceneText);
//   std::vector<std::uint8_t> bytes = writer.ToBytes();
//   std::string error;
//   if (!writer.WriteFile("out/level.orv", error)) { ... }
//
// Contracts:
// - Entries are written in the order they were added, with exactly the given names and bytes. Nothing is
//   checked: the packer checks its paths first, and tests use the writer to make bad bundles on purpose.
// - The output is a pure function of the entries: every entry has the fixed time 1980-01-01 00:00, the
//   attributes of a plain 0644 file and deflate level 9 (or no compression when asked), so the same input
//   gives the same bytes on every machine and time zone.
// - WriteFile is atomic: a temporary file beside the target is written, flushed to disk and renamed over
//   it, so a reader sees the old file or the new one, never a part.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class BundleWriter {
  public:
    // The seven bytes that open a ".orv" file. Readers skip them unread.
    static constexpr std::array<std::uint8_t, 7> kOrvHeader = {'O', 'R', 'V', 'P', 'A', 'C', 'K'};

    enum class Form { Orv, BareZip };
    enum class Compression { Deflate, Store };

    explicit BundleWriter(Form form = Form::Orv) : form_(form) {}

    void Add(std::string path, std::span<const std::uint8_t> bytes,
             Compression compression = Compression::Deflate);
    void Add(std::string path, std::string_view text, Compression compression = Compression::Deflate);

    std::size_t size() const { return entries_.size(); }

    // Header (for the ".orv" form) plus zip. Throws std::runtime_error only when the zip library fails.
    std::vector<std::uint8_t> ToBytes() const;
    // Writes ToBytes() to `path` atomically; false plus the cause on failure (the target is then untouched).
    bool WriteFile(const std::string& path, std::string& error) const;

  private:
    struct Entry {
        std::string path;
        std::vector<std::uint8_t> bytes;
        Compression compression;
    };
    Form form_;
    std::vector<Entry> entries_;
};

// Writes `bytes` to `path` atomically (temporary file, fsync, rename); false plus the cause on failure.
bool WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error);

}  // namespace engine
