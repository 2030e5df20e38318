/*
 * Opens zip archives read-only and hands out whole entries after checking them. Opening first
 * walks the central directory for the raw names, then passes a libzip source to Finish, which
 * compares those names with libzip's view, checks paths, sizes and duplicates, and fills the entry
 * list. Read later turns a position in that list into libzip's index and unpacks under a size
 * limit. The public calls wrap Unguarded twins, so an exception becomes an error text.
 */
#include "engine/bundles/zip_archive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <functional>
#include <unordered_set>

#include <fmt/format.h>

#include "engine/core/demangle.h"

namespace engine {

namespace {

// Reads `n` bytes at `pos` of the archive; false when they are not all there.
using RangeReader = std::function<bool(std::uint64_t pos, std::size_t n, std::uint8_t* out)>;

// Zip fields are little-endian. Building them byte by byte works at odd addresses and on either
// host byte order: 2E 01 gives 0x012E, which is 302.
std::uint16_t U16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
std::uint32_t U32(const std::uint8_t* p) {
    // Bytes are widened before the shift, since a top byte of 0x80 or more shifted by 24 would not
    // fit a plain int.
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint64_t U64(const std::uint8_t* p) {
    return static_cast<std::uint64_t>(U32(p)) | (static_cast<std::uint64_t>(U32(p + 4)) << 32);
}

// libzip hands names out as C strings, which hides a NUL inside a name. The central directory is walked
// here only for the exact name bytes; libzip stays the judge of everything else in the archive.
bool RawCentralNames(std::uint64_t size, const RangeReader& read, std::vector<std::string>& names,
                     std::string& error) {
    // Length of the end-of-central-directory record without its trailing comment; nothing shorter
    // can be a zip.
    constexpr std::uint64_t kEocd = 22;
    if (size < kEocd) {
        error = "truncated archive";
        return false;
    }
    // The comment behind the end record takes at most 0xFFFF bytes, so the record must start
    // within the last 65,557 bytes.
    const std::uint64_t tailSize = std::min<std::uint64_t>(size, kEocd + 0xFFFF);
    std::vector<std::uint8_t> tail(static_cast<std::size_t>(tailSize));
    if (!read(size - tailSize, tail.size(), tail.data())) {
        error = "truncated archive";
        return false;
    }
    std::int64_t at = -1;
    // Searches from the back, so the last signature wins. The first position tried fits a record
    // without comment: 78 in a 100-byte archive.
    for (std::int64_t i = static_cast<std::int64_t>(tail.size() - kEocd); i >= 0; --i) {
        if (U32(&tail[static_cast<std::size_t>(i)]) == 0x06054b50u) {
            at = i;
            break;
        }
    }
    if (at < 0) {
        error = "no central directory";
        return false;
    }
    const std::uint8_t* eocd = &tail[static_cast<std::size_t>(at)];
    std::uint64_t count = U16(eocd + 10);
    std::uint64_t cdSize = U32(eocd + 12);
    std::uint64_t cdOffset = U32(eocd + 16);
    // In a Zip64 archive a field too small for its value holds all ones. The real numbers sit in a
    // 64-bit record, reached through the 20-byte locator just before the end record.
    if (count == 0xFFFF || cdSize == 0xFFFFFFFFu || cdOffset == 0xFFFFFFFFu) {
        const std::uint64_t eocdPos = size - tailSize + static_cast<std::uint64_t>(at);
        std::uint8_t locator[20];
        std::uint8_t eocd64[56];
        // The order matters: the position test comes before the subtraction, which could wrap, and
        // each read comes before its signature is looked at.
        if (eocdPos < 20 || !read(eocdPos - 20, 20, locator) || U32(locator) != 0x07064b50u ||
            !read(U64(locator + 8), 56, eocd64) || U32(eocd64) != 0x06064b50u) {
            error = "corrupt central directory";
            return false;
        }
        count = U64(eocd64 + 32);
        cdSize = U64(eocd64 + 40);
        cdOffset = U64(eocd64 + 48);
    }
    // Must come before the size test below: with at most 100,000 entries, count * 46 stays within
    // 4,600,000 and cannot wrap.
    if (count > ZipArchive::kMaxEntries) {
        error = fmt::format("{} entries, more than {}", count, ZipArchive::kMaxEntries);
        return false;
    }
    // Compares by subtraction because cdOffset + cdSize could wrap with Zip64 values. A directory
    // record has 46 fixed bytes, so a directory smaller than count * 46 cannot hold its entries.
    // Passing also limits the buffer below to the archive's size.
    if (cdOffset > size || cdSize > size - cdOffset || cdSize < count * 46) {
        error = "corrupt central directory";
        return false;
    }
    std::vector<std::uint8_t> cd(static_cast<std::size_t>(cdSize));
    if (!read(cdOffset, cd.size(), cd.data())) {
        error = "truncated archive";
        return false;
    }
    std::size_t pos = 0;
    names.clear();
    names.reserve(static_cast<std::size_t>(count));
    for (std::uint64_t i = 0; i < count; ++i) {
        // pos never passes cd.size(), so the subtraction cannot wrap; the length test must come
        // before the signature is read.
        if (cd.size() - pos < 46 || U32(&cd[pos]) != 0x02014b50u) {
            error = "corrupt central directory";
            return false;
        }
        // Name, extra field and comment follow the fixed 46 bytes. A 5-byte name with neither of
        // the others moves pos on by 51.
        const std::size_t nameLength = U16(&cd[pos + 28]);
        const std::size_t rest = nameLength + U16(&cd[pos + 30]) + U16(&cd[pos + 32]);
        if (cd.size() - pos - 46 < rest) {
            error = "corrupt central directory";
            return false;
        }
        // The explicit length keeps a NUL that is inside the name.
        names.emplace_back(reinterpret_cast<const char*>(&cd[pos + 46]), nameLength);
        pos += 46 + rest;
    }
    return true;
}

// Decodes each sequence and tests its code point. E2 82 AC goes from 0x2 to 0x82 to 0x20AC and
// passes; C0 80 decodes to 0, below the two-byte minimum of 0x80, and fails. Empty text is valid.
bool ValidUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t n = 0;
        std::uint32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            n = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            n = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            n = 3;
            cp = c & 0x07;
        } else {
            // A continuation byte, or a byte from 0xF8 up, cannot start a sequence.
            return false;
        }
        // Refuses a sequence cut off by the end of the text before its missing bytes would be
        // read.
        if (s.size() - i - 1 < n) return false;
        for (std::size_t k = 1; k <= n; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        static constexpr std::uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += n + 1;
    }
    return true;
}

}  // namespace


// Validity is decided once for the whole path, so a single bad byte turns every printed byte from
// 0x80 up into an escape. The length is tested before each byte, so an escape begun at 119
// characters ends at 123, and the dots follow.
std::string PrintablePath(std::string_view path) {
    const bool utf8 = ValidUtf8(path);
    std::string out;
    for (std::size_t i = 0; i < path.size() && out.size() < 120; ++i) {
        const auto c = static_cast<unsigned char>(path[i]);
        if (c < 0x20 || c == 0x7F || (!utf8 && c >= 0x80))
            out += fmt::format("\\x{:02x}", c);
        else
            out += path[i];
    }
    if (out.size() >= 120) out += "...";
    return out;
}

namespace {

std::string ZipErrorText(zip_error_t* e) {
    // Copied before zip_error_fini, which releases text the error may own.
    std::string text = zip_error_strerror(e);
    zip_error_fini(e);
    return text;
}

}  // namespace

// Owns the open libzip archive and keeps libzip's types out of the header.
struct ZipArchive::Handle {
    zip_t* zip = nullptr;
    ~Handle() {
        // zip_discard closes without writing anything back. The pointer is still null when opening
        // failed before Finish stored it.
        if (zip) zip_discard(zip);
    }
};

ZipArchive::ZipArchive() : handle_(std::make_unique<Handle>()) {}
// Defaulted here, not in the header, because unique_ptr needs the complete Handle to destroy it.
ZipArchive::~ZipArchive() = default;

// Reports the first problem met, so a path with several gets the cause tested earliest.
std::string EntryPathProblem(std::string_view path) {
    if (path.empty()) return "empty path";
    if (path.size() > ZipArchive::kMaxPathBytes)
        return fmt::format("path longer than {} bytes", ZipArchive::kMaxPathBytes);
    for (char ch : path) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == 0) return "NUL byte in path";
        if (c < 0x20 || c == 0x7F) return "control byte in path";
        if (c == '\\') return "backslash in path";
    }
    if (!ValidUtf8(path)) return "path is not UTF-8";
    if (path.front() == '/') return "absolute path";
    std::size_t start = 0;
    bool first = true;
    while (true) {
        const std::size_t slash = path.find('/', start);
        const std::string_view segment =
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        // Catches a doubled slash and a trailing one: "a//b" and "a/" both fail. Finish therefore
        // strips the slash of a folder name first.
        if (segment.empty()) return "empty path segment";
        if (segment == "." || segment == "..") return fmt::format("'{}' segment in path", segment);
        // A drive prefix can only stand in front, so "C:/x" is refused while "a/b:c" passes.
        if (first && segment.find(':') != std::string_view::npos) return "':' in the first path segment";
        first = false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return {};
}

// Folding never changes the length, so unequal lengths settle it. Accented letters are compared
// byte for byte, whatever the locale.
bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

std::string_view WithoutExtension(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    const std::size_t start = slash == std::string_view::npos ? 0 : slash + 1;
    const std::size_t dot = path.rfind('.');
    // "a/coin.asset" gives "a/coin" and "a.tar.gz" gives "a.tar". "a.b/c" stays whole because its
    // dot lies before the last segment, and "a/.cfg" because the dot opens it. The result is a
    // view into path and lives no longer than that text.
    if (dot == std::string_view::npos || dot <= start) return path;
    return path.substr(0, dot);
}

std::string ExtensionOf(std::string_view path) {
    // WithoutExtension returns a prefix of path, so the text behind that length is the extension:
    // "Coin.PNG" gives ".png".
    return ToLowerAscii(path.substr(WithoutExtension(path).size()));
}

// One name can fit several entries: "coin" matches both "a/coin.asset" and "b/coin.png".
bool EntryNameMatches(std::string_view path, std::string_view name) {
    const std::size_t slash = path.rfind('/');
    const std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
    return EqualsIgnoreAsciiCase(path, name) || EqualsIgnoreAsciiCase(WithoutExtension(path), name) ||
           EqualsIgnoreAsciiCase(file, name) || EqualsIgnoreAsciiCase(WithoutExtension(file), name);
}

std::string ToLowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

namespace detail {

// The returned source belongs to the caller until zip_open_from_source succeeds with it.
void* ZipFileSource(const std::string& path, std::uint64_t offset, std::vector<std::string>& names,
                    std::string& error) {
    struct stat st {};
    // stat follows symbolic links, so a link to a regular file is accepted; a folder gets the same
    // cause as a missing file.
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        error = "no such file";
        return nullptr;
    }
    const auto fileSize = static_cast<std::uint64_t>(st.st_size);
    // Keeps fileSize - offset below from wrapping. An offset equal to the size passes here and
    // then fails as a truncated archive.
    if (offset > fileSize) {
        error = fmt::format("offset {} is past the end of the file ({} bytes)", offset, fileSize);
        return nullptr;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot open file";
        return nullptr;
    }
    // Scan positions count from the start of the zip, so the reader adds offset: with offset 7,
    // position 0 is file byte 7.
    const bool scanned = RawCentralNames(
        fileSize - offset,
        [&](std::uint64_t pos, std::size_t n, std::uint8_t* out) {
            std::size_t done = 0;
            while (done < n) {
                const ssize_t got =
                    ::pread(fd, out + done, n - done, static_cast<off_t>(offset + pos + done));
                // pread may return fewer bytes than asked, hence the loop; 0 means the file ended
                // early.
                if (got <= 0) return false;
                done += static_cast<std::size_t>(got);
            }
            return true;
        },
        names, error);
    ::close(fd);
    if (!scanned) return nullptr;
    zip_error_t zerr;
    zip_error_init(&zerr);
    // A length of 0 means up to the end of the file.
    zip_source_t* source = zip_source_file_create(path.c_str(), offset, 0, &zerr);
    if (!source) {
        error = ZipErrorText(&zerr);
        return nullptr;
    }
    zip_error_fini(&zerr);
    return source;
}

void* ZipMemorySource(std::span<const std::uint8_t> memory, std::vector<std::string>& names, std::string& error) {
    const bool scanned = RawCentralNames(
        memory.size(),
        [&](std::uint64_t pos, std::size_t n, std::uint8_t* out) {
            // Positions come from the archive's own fields and can be huge, so pos + n might wrap;
            // the subtraction cannot.
            if (pos > memory.size() || n > memory.size() - pos) return false;
            std::copy_n(memory.begin() + static_cast<std::ptrdiff_t>(pos), n, out);
            return true;
        },
        names, error);
    if (!scanned) return nullptr;
    zip_error_t zerr;
    zip_error_init(&zerr);
    // The last 0 tells libzip not to free the memory. The source only borrows it, so the bytes
    // must stay in place while the archive is open.
    zip_source_t* source = zip_source_buffer_create(memory.data(), memory.size(), 0, &zerr);
    if (!source) {
        error = ZipErrorText(&zerr);
        return nullptr;
    }
    zip_error_fini(&zerr);
    return source;
}

}  // namespace detail

std::unique_ptr<ZipArchive> ZipArchive::OpenFileUnguarded(const std::string& path, std::uint64_t offset,
                                                          std::string& error) {
    std::vector<std::string> rawNames;
    void* source = detail::ZipFileSource(path, offset, rawNames, error);
    if (!source) return nullptr;
    return Finish(std::unique_ptr<ZipArchive>(new ZipArchive()), source, rawNames, error);
}

std::unique_ptr<ZipArchive> ZipArchive::OpenMemoryUnguarded(std::span<const std::uint8_t> bytes,
                                                            std::string& error) {
    auto archive = std::unique_ptr<ZipArchive>(new ZipArchive());
    // Copied before the source is made, so that libzip points at memory_. Moving the unique_ptr
    // later does not move these bytes.
    archive->memory_.assign(bytes.begin(), bytes.end());
    std::vector<std::string> rawNames;
    void* source = detail::ZipMemorySource(archive->memory_, rawNames, error);
    if (!source) return nullptr;
    return Finish(std::move(archive), source, rawNames, error);
}

// Takes over sourcePtr: the opened zip owns it on success, and it is freed here when opening
// fails.
std::unique_ptr<ZipArchive> ZipArchive::Finish(std::unique_ptr<ZipArchive> archive, void* sourcePtr,
                                               const std::vector<std::string>& rawNames, std::string& error) {
    auto* source = static_cast<zip_source_t*>(sourcePtr);
    zip_error_t zerr;
    zip_error_init(&zerr);
    zip_t* zip = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &zerr);
    if (!zip) {
        zip_source_free(source);
        error = ZipErrorText(&zerr);
        return nullptr;
    }
    zip_error_fini(&zerr);
    // Stored at once, so that each later return closes the zip through Handle.
    archive->handle_->zip = zip;

    const zip_int64_t count = zip_get_num_entries(zip, 0);
    // Both walks must agree on the count, because names and indices are paired by position below.
    if (count < 0 || static_cast<std::uint64_t>(count) != rawNames.size()) {
        error = "corrupt central directory";
        return nullptr;
    }
    std::unordered_set<std::string> folded;
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
        const std::string& raw = rawNames[i];
        // A folder entry carries no data; the paths of the files below it say all it says.
        const bool folder = !raw.empty() && raw.back() == '/';
        const std::string_view checked = folder ? std::string_view(raw).substr(0, raw.size() - 1) : raw;
        if (std::string problem = EntryPathProblem(checked); !problem.empty()) {
            error = fmt::format("unsafe entry path '{}': {}", PrintablePath(raw), problem);
            return nullptr;
        }
        const char* name = zip_get_name(zip, i, ZIP_FL_ENC_RAW);
        zip_stat_t st;
        zip_stat_init(&st);
        // The raw flag gives the stored bytes unconverted, so equality shows that index i means
        // the same entry in both lists.
        if (!name || raw != name || zip_stat_index(zip, i, ZIP_FL_UNCHANGED, &st) != 0) {
            error = "corrupt central directory";
            return nullptr;
        }
        // A size libzip does not know counts as 0; ReadUnguarded then fails once a byte comes out.
        const std::uint64_t size = (st.valid & ZIP_STAT_SIZE) ? st.size : 0;
        const std::uint64_t packed = (st.valid & ZIP_STAT_COMP_SIZE) ? st.comp_size : 0;
        if (size > kMaxEntrySize || packed > kMaxEntrySize) {
            error = fmt::format("entry '{}' declares more than {} bytes", raw, kMaxEntrySize);
            return nullptr;
        }
        // Folders join the set without their slash, so a file "a" and a folder "A/" collide.
        if (!folded.insert(ToLowerAscii(checked)).second) {
            error = fmt::format("two entries named '{}' ignoring case", raw);
            return nullptr;
        }
        if (folder) continue;
        // i counts folders too: with "a/" then "a/x" in the archive, the file is entries()[0] with
        // index 1.
        archive->entries_.push_back(Entry{raw, size, i});
    }
    return archive;
}

bool ZipArchive::ReadUnguarded(std::size_t i, std::vector<std::uint8_t>& out, std::string& error) const {
    out.clear();
    if (i >= entries_.size()) {
        error = "no such entry";
        return false;
    }
    const Entry& entry = entries_[i];
    zip_file_t* file = zip_fopen_index(handle_->zip, entry.index, 0);
    if (!file) {
        error = zip_strerror(handle_->zip);
        return false;
    }
    // The buffer grows with the data that really comes out, never past the declared size: a tiny entry
    // that declares 64 MiB costs what it holds.
    constexpr std::uint64_t kChunk = 64 * 1024;
    out.reserve(static_cast<std::size_t>(std::min(entry.size, kChunk)));
    std::uint64_t total = 0;
    bool ok = true;
    while (true) {
        // Once the declared size is reached, one more byte is asked for to detect excess data.
        // With full reads, 100,000 bytes come as 65,536, then 34,464, then a 1-byte probe that
        // returns 0.
        const std::uint64_t want = total < entry.size ? std::min(entry.size - total, kChunk) : 1;
        out.resize(static_cast<std::size_t>(total + want));
        const zip_int64_t got = zip_fread(file, out.data() + total, want);
        if (got < 0) {
            error = zip_file_strerror(file);
            ok = false;
            break;
        }
        total += static_cast<std::uint64_t>(got);
        // Cuts off the part of the chunk that was not filled, so out holds received bytes only.
        out.resize(static_cast<std::size_t>(total));
        if (got == 0) break;
        if (total > entry.size) {
            error = "entry is longer than it declares";
            ok = false;
            break;
        }
    }
    zip_fclose(file);
    // Data that ends early also leaves the loop through got == 0, so only this comparison notices
    // it.
    if (ok && total != entry.size) {
        error = "entry is shorter than it declares";
        ok = false;
    }
    if (!ok) out.clear();
    return ok;
}

// Nothing may escape to the caller, out-of-memory included.
std::unique_ptr<ZipArchive> ZipArchive::OpenFile(const std::string& path, std::uint64_t offset,
                                                 std::string& error) {
    try {
        return OpenFileUnguarded(path, offset, error);
    } catch (...) {
        error = DescribeCurrentException();
        return nullptr;
    }
}

std::unique_ptr<ZipArchive> ZipArchive::OpenMemory(std::span<const std::uint8_t> bytes, std::string& error) {
    try {
        return OpenMemoryUnguarded(bytes, error);
    } catch (...) {
        error = DescribeCurrentException();
        return nullptr;
    }
}

bool ZipArchive::Read(std::size_t i, std::vector<std::uint8_t>& out, std::string& error) const {
    try {
        return ReadUnguarded(i, out, error);
    } catch (...) {
        // An exception while the buffer grows can leave part of the entry in out.
        out.clear();
        error = DescribeCurrentException();
        return false;
    }
}

}  // namespace engine
