/*
 * Builds a zip archive in memory with libzip, makes its bytes reproducible and puts them on disk
 * in one step. Add copies entries into a list; ToBytes feeds them to the library, reads the
 * finished archive back, lets FixTimes overwrite the time stamps and puts the header in front when
 * the form asks for one. WriteFile turns exceptions from that into an error text before
 * WriteFileAtomically touches the disk. Building is const, so a writer can be used again.
 */
#include "engine/bundles/bundle_writer.h"

#include <fcntl.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include <fmt/format.h>

namespace engine {

namespace {

// Zip fields are little-endian: 0x0021 is stored as the bytes 21 00. Working byte by byte keeps
// this independent of the host's byte order and of alignment.
void Put16(std::vector<std::uint8_t>& b, std::size_t at, std::uint16_t v) {
    b[at] = static_cast<std::uint8_t>(v & 0xFF);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
std::uint16_t Get16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
std::uint32_t Get32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint32_t>(Get16(b, at)) | (static_cast<std::uint32_t>(Get16(b, at + 2)) << 16);
}

// The zip library stamps entries with the local time of the time it is given, which would make the output
// depend on the time zone. The stamps are overwritten here with the fixed DOS time 1980-01-01 00:00.
void FixTimes(std::vector<std::uint8_t>& zip) {
    // A DOS date packs years since 1980, month and day as 7, 4 and 5 bits, so 1 January 1980 is (0
    // << 9) | (1 << 5) | 1 = 0x0021.
    constexpr std::uint16_t kTime = 0x0000, kDate = 0x0021;
    if (zip.size() < 22) throw std::runtime_error("zip library wrote no end record");
    const std::size_t eocd = zip.size() - 22;  // written without a comment
    if (Get32(zip, eocd) != 0x06054b50u)
        throw std::runtime_error("zip library wrote an unexpected end record");
    const std::size_t count = Get16(zip, eocd + 10);
    std::size_t at = Get32(zip, eocd + 16);
    for (std::size_t i = 0; i < count; ++i) {
        if (at + 46 > zip.size() || Get32(zip, at) != 0x02014b50u)
            throw std::runtime_error("zip library wrote an unexpected directory");
        Put16(zip, at + 12, kTime);
        Put16(zip, at + 14, kDate);
        // The stamp is stored twice, in the directory record and in the entry's local header, so
        // both copies must be overwritten for the bytes to be reproducible.
        const std::size_t local = Get32(zip, at + 42);
        if (local + 30 > zip.size() || Get32(zip, local) != 0x04034b50u)
            throw std::runtime_error("zip library wrote an unexpected local header");
        Put16(zip, local + 10, kTime);
        Put16(zip, local + 12, kDate);
        // A record is 46 fixed bytes plus name, extra field and comment. With a 12-byte name and
        // neither of the others, the next record starts 58 bytes further on.
        at += 46 + Get16(zip, at + 28) + Get16(zip, at + 30) + Get16(zip, at + 32);
    }
}

std::string LibzipError(zip_t* za) {
    return za ? zip_strerror(za) : "zip library failure";
}

}  // namespace

void BundleWriter::Add(std::string path, std::span<const std::uint8_t> bytes, Compression compression) {
    entries_.push_back(
        Entry{std::move(path), std::vector<std::uint8_t>(bytes.begin(), bytes.end()), compression});
}

void BundleWriter::Add(std::string path, std::string_view text, Compression compression) {
    Add(std::move(path), std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
        compression);
}

std::vector<std::uint8_t> BundleWriter::ToBytes() const {
    zip_error_t err;
    zip_error_init(&err);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &err);
    if (!target) throw std::runtime_error(zip_error_strerror(&err));
    zip_t* za = zip_open_from_source(target, ZIP_TRUNCATE, &err);
    if (!za) {
        zip_source_free(target);
        throw std::runtime_error(zip_error_strerror(&err));
    }
    zip_error_fini(&err);
    zip_source_keep(target);  // the bytes are read back from it after zip_close

    auto fail = [&](const std::string& what) {
        // The text is copied first because zip_discard frees the archive that holds the error. The
        // second free drops the reference taken by zip_source_keep.
        const std::string text = what + ": " + LibzipError(za);
        zip_discard(za);
        zip_source_free(target);
        throw std::runtime_error(text);
    };
    for (const Entry& entry : entries_) {
        // The last argument 0 leaves the buffer ours: libzip reads it as late as zip_close, so
        // entries_ must stay unchanged until then.
        zip_source_t* data = zip_source_buffer(za, entry.bytes.data(), entry.bytes.size(), 0);
        if (!data) fail("cannot add '" + entry.path + "'");
        // On success the archive takes over `data`; on failure it is still ours to free. Without
        // ZIP_FL_OVERWRITE the library refuses a name it already has, so a path added twice throws
        // here.
        const zip_int64_t index = zip_file_add(za, entry.path.c_str(), data, ZIP_FL_ENC_GUESS);
        if (index < 0) {
            zip_source_free(data);
            fail("cannot add '" + entry.path + "'");
        }
        const auto i = static_cast<zip_uint64_t>(index);
        const bool store = entry.compression == Compression::Store;
        // The Unix file mode sits in the upper 16 bits of the external attributes, hence the
        // shift.
        if (zip_set_file_compression(za, i, store ? ZIP_CM_STORE : ZIP_CM_DEFLATE, store ? 0 : 9) != 0 ||
            zip_file_set_external_attributes(za, i, 0, ZIP_OPSYS_UNIX, 0100644u << 16) != 0)
            fail("cannot set up '" + entry.path + "'");
    }
    // Compression and writing happen here. A failed close leaves `za` alive for `fail` to discard;
    // a successful one frees it, so the error paths below release just `target`.
    if (zip_close(za) != 0) fail("cannot write the archive");

    std::vector<std::uint8_t> zipBytes;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_source_stat(target, &st) != 0 || zip_source_open(target) != 0) {
        zip_source_free(target);
        throw std::runtime_error("cannot read the written archive");
    }
    zipBytes.resize(static_cast<std::size_t>(st.size));
    const zip_int64_t got = zip_source_read(target, zipBytes.data(), zipBytes.size());
    zip_source_close(target);
    zip_source_free(target);
    if (got < 0 || static_cast<std::size_t>(got) != zipBytes.size())
        throw std::runtime_error("cannot read the written archive");
    // This must run before the header is added, because the offsets stored in the zip count from
    // its own first byte.
    FixTimes(zipBytes);

    // Sized up front: growing the vector by insert trips a false -Wstringop-overread in g++ 12 at -O2.
    const std::size_t headerSize = form_ == Form::Orv ? kOrvHeader.size() : 0;
    std::vector<std::uint8_t> out(headerSize + zipBytes.size());
    std::copy_n(kOrvHeader.begin(), headerSize, out.begin());
    std::copy(zipBytes.begin(), zipBytes.end(), out.begin() + static_cast<std::ptrdiff_t>(headerSize));
    return out;
}

bool BundleWriter::WriteFile(const std::string& path, std::string& error) const {
    std::vector<std::uint8_t> bytes;
    try {
        bytes = ToBytes();
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    return WriteFileAtomically(path, bytes, error);
}

bool WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error) {
    namespace stdfs = std::filesystem;
    const stdfs::path target(path);
    // The temporary file goes into the target's own folder, since rename cannot cross file
    // systems. For "out/level.orv" and process 42 it is "out/.level.orv.tmp.42".
    const stdfs::path folder = target.has_parent_path() ? target.parent_path() : stdfs::path(".");
    // Formatted, not joined with +: `"." + string&&` trips a false -Wrestrict in g++ 12 at -O3.
    const std::string temp =
        (folder / fmt::format(".{}.tmp.{}", target.filename().string(), ::getpid())).string();
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = fmt::format("write '{}': {}", path, std::strerror(errno));
        return false;
    }
    std::size_t done = 0;
    // write may take fewer bytes than offered, so the loop goes on from `done`; a call interrupted
    // by a signal is simply repeated.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = fmt::format("write '{}': {}", path, std::strerror(errno));
            ::close(fd);
            ::unlink(temp.c_str());
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        error = fmt::format("write '{}': {}", path, std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    // The target changes at this point and not before. The data was flushed first, so a crash
    // after the rename cannot leave the name on half-written content.
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        error = fmt::format("write '{}': {}", path, std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    // The rename itself reaches the disk only with the folder.
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    // Failing to open or sync the folder is not reported as an error, because the new file is
    // already in place.
    return true;
}

}  // namespace engine
