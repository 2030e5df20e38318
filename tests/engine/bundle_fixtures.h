#pragma once
// Helpers that make and damage bundle bytes for the bundle tests.

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bundles/bundle_writer.h"

namespace bundle_fixtures {

using Bytes = std::vector<std::uint8_t>;

inline std::uint32_t Get32(const Bytes& b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
           (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
inline std::uint16_t Get16(const Bytes& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
inline void Put16(Bytes& b, std::size_t at, std::uint16_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
inline void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
    Put16(b, at, static_cast<std::uint16_t>(v));
    Put16(b, at + 2, static_cast<std::uint16_t>(v >> 16));
}

// Where one entry sits in a zip that starts at `base` (7 for the ".orv" form).
struct EntryPlace {
    std::size_t central = 0;  // central directory record
    std::size_t local = 0;    // local header
    std::size_t data = 0;     // first data byte
    std::size_t packed = 0;   // packed size
};

inline std::size_t EndRecord(const Bytes& b) {
    for (std::size_t i = b.size() - 22;; --i) {
        if (Get32(b, i) == 0x06054b50u) return i;
        if (i == 0) throw std::runtime_error("no end record");
    }
}
inline std::size_t CentralStart(const Bytes& b, std::size_t base) {
    return base + Get32(b, EndRecord(b) + 16);
}

inline EntryPlace Find(const Bytes& b, std::size_t base, std::string_view name) {
    std::size_t at = CentralStart(b, base);
    const std::size_t count = Get16(b, EndRecord(b) + 10);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t nameLength = Get16(b, at + 28);
        const std::string_view here(reinterpret_cast<const char*>(&b[at + 46]), nameLength);
        if (here == name) {
            EntryPlace p;
            p.central = at;
            p.local = base + Get32(b, at + 42);
            p.data = p.local + 30 + Get16(b, p.local + 26) + Get16(b, p.local + 28);
            p.packed = Get32(b, at + 20);
            return p;
        }
        at += 46 + nameLength + Get16(b, at + 30) + Get16(b, at + 32);
    }
    throw std::runtime_error("no entry " + std::string(name));
}

// Replaces a name by another of the same length in both headers (the zip library cannot write a NUL).
inline void Rename(Bytes& b, std::size_t base, std::string_view from, std::string_view to) {
    if (from.size() != to.size()) throw std::runtime_error("rename needs the same length");
    const EntryPlace p = Find(b, base, from);
    for (std::size_t i = 0; i < to.size(); ++i) {
        b[p.central + 46 + i] = static_cast<std::uint8_t>(to[i]);
        b[p.local + 30 + i] = static_cast<std::uint8_t>(to[i]);
    }
}

// Sets the method field of an entry in both headers.
inline void SetMethod(Bytes& b, std::size_t base, std::string_view name, std::uint16_t method) {
    const EntryPlace p = Find(b, base, name);
    Put16(b, p.central + 10, method);
    Put16(b, p.local + 8, method);
}

// Marks an entry encrypted (general purpose bit 0) in both headers.
inline void MarkEncrypted(Bytes& b, std::size_t base, std::string_view name) {
    const EntryPlace p = Find(b, base, name);
    Put16(b, p.central + 8, static_cast<std::uint16_t>(Get16(b, p.central + 8) | 1));
    Put16(b, p.local + 6, static_cast<std::uint16_t>(Get16(b, p.local + 6) | 1));
}

// Flips the first data byte of a stored entry, so its CRC no longer matches.
inline void SpoilData(Bytes& b, std::size_t base, std::string_view name) {
    const EntryPlace p = Find(b, base, name);
    b[p.data] ^= 0x5A;
}

// Declares an unpacked size for an entry in both headers.
inline void DeclareSize(Bytes& b, std::size_t base, std::string_view name, std::uint32_t size) {
    const EntryPlace p = Find(b, base, name);
    Put32(b, p.central + 24, size);
    Put32(b, p.local + 22, size);
}

inline Bytes Text(std::string_view s) {
    return Bytes(s.begin(), s.end());
}

// A folder under /tmp removed with its contents at the end of the test.
class TempFolder {
  public:
    TempFolder() {
        char pattern[] = "/tmp/bundle_test_XXXXXX";
        path_ = mkdtemp(pattern);
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    std::string File(const std::string& name) const { return path_ + "/" + name; }
    std::string Write(const std::string& name, const Bytes& bytes) const {
        std::ofstream(File(name), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return File(name);
    }

  private:
    std::string path_;
};

// The bundle-info entry of a bundle named `name`.
inline std::string Info(std::string_view name, std::string_view variant = "") {
    return "{\"format\":1,\"name\":\"" + std::string(name) + "\",\"variant\":\"" + std::string(variant) +
           "\"}";
}

}  // namespace bundle_fixtures
