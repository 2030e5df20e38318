/*
 * Lists the entries of a zip and opens them as streams, leaving decisions about names and kinds to
 * the caller. Both open calls get a source and the raw names from the helpers ZipArchive also
 * uses, and Finish turns them into the entry list. Unlike ZipArchive, it keeps folders, so a
 * position in the list is also libzip's index, which Open relies on.
 */
#include "engine/bundles/zip_reader.h"

#include <sys/stat.h>
#include <zip.h>

#include <algorithm>

#include "engine/bundles/zip_archive.h"

namespace engine {

namespace {

std::string ZipErrorText(zip_error_t* e) {
    std::string text = zip_error_strerror(e);
    zip_error_fini(e);
    return text;
}

}  // namespace

bool ZipReader::Entry::IsSymbolicLink() const {
    // An entry without a Unix mode is never a link. For mode 0xA1FF the mask leaves 0xA000, which
    // is S_IFLNK.
    return unixMode && (*unixMode & S_IFMT) == S_IFLNK;
}

ZipReader::Stream::~Stream() {
    if (file_ != nullptr) zip_fclose(static_cast<zip_file_t*>(file_));
}

// Returns the bytes delivered, possibly fewer than asked, 0 at the end of the entry, or -1 with
// the cause. Callers loop until 0.
long ZipReader::Stream::Read(std::span<std::uint8_t> into, std::string& error) {
    auto* file = static_cast<zip_file_t*>(file_);
    const zip_int64_t got = zip_fread(file, into.data(), into.size());
    if (got < 0) {
        error = zip_file_strerror(file);
        return -1;
    }
    return static_cast<long>(got);
}

ZipReader::~ZipReader() {
    if (zip_ != nullptr) zip_discard(static_cast<zip_t*>(zip_));
}

std::unique_ptr<ZipReader> ZipReader::OpenFile(const std::string& path, std::string& error) {
    std::vector<std::string> rawNames;
    void* source = detail::ZipFileSource(path, 0, rawNames, error);
    if (source == nullptr) {
        // Turns a cause such as "no such file" into "no such file: <path>". Errors from Finish
        // carry no path.
        error += ": " + path;
        return nullptr;
    }
    return Finish(std::unique_ptr<ZipReader>(new ZipReader()), source, rawNames, error);
}

std::unique_ptr<ZipReader> ZipReader::OpenMemory(std::span<const std::uint8_t> bytes, std::string& error) {
    auto reader = std::unique_ptr<ZipReader>(new ZipReader());
    // The source borrows its bytes, so it is built over the reader's own copy, which lives as long
    // as the reader.
    reader->memory_.assign(bytes.begin(), bytes.end());
    std::vector<std::string> rawNames;
    void* source = detail::ZipMemorySource(reader->memory_, rawNames, error);
    if (source == nullptr) return nullptr;
    return Finish(std::move(reader), source, rawNames, error);
}

std::unique_ptr<ZipReader> ZipReader::Finish(std::unique_ptr<ZipReader> reader, void* sourcePtr,
                                             const std::vector<std::string>& rawNames, std::string& error) {
    auto* source = static_cast<zip_source_t*>(sourcePtr);
    if (rawNames.size() > ZipArchive::kMaxEntries) {
        // No zip owns the source yet, so it must be freed here.
        zip_source_free(source);
        error = "more than " + std::to_string(ZipArchive::kMaxEntries) + " entries";
        return nullptr;
    }
    zip_error_t zerr;
    zip_error_init(&zerr);
    zip_t* zip = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &zerr);
    if (zip == nullptr) {
        zip_source_free(source);
        error = ZipErrorText(&zerr);
        return nullptr;
    }
    zip_error_fini(&zerr);
    // From here on the reader's destructor closes the zip, also on the error returns below.
    reader->zip_ = zip;
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    if (count < 0 || static_cast<std::uint64_t>(count) != rawNames.size()) {
        error = "corrupt central directory";
        return nullptr;
    }
    reader->entries_.reserve(rawNames.size());
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(zip, i, ZIP_FL_UNCHANGED, &st) != 0) {
            error = "corrupt central directory";
            return nullptr;
        }
        Entry entry;
        // Takes the raw name, since libzip's C string would end at a NUL.
        entry.name = rawNames[i];
        entry.folder = !entry.name.empty() && entry.name.back() == '/';
        entry.size = (st.valid & ZIP_STAT_SIZE) ? st.size : 0;
        entry.compressedSize = (st.valid & ZIP_STAT_COMP_SIZE) ? st.comp_size : 0;
        entry.method = (st.valid & ZIP_STAT_COMP_METHOD) ? st.comp_method : 0;
        entry.encrypted = (st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE;
        zip_uint8_t opsys = 0;
        zip_uint32_t attributes = 0;
        // Unix archivers put the file mode in the upper 16 bits: 0xA1FF0000 gives 0xA1FF. For
        // other systems unixMode is left unset, as those bits need not be a mode.
        if (zip_file_get_external_attributes(zip, i, ZIP_FL_UNCHANGED, &opsys, &attributes) == 0 &&
            opsys == ZIP_OPSYS_UNIX)
            entry.unixMode = attributes >> 16;
        reader->entries_.push_back(std::move(entry));
    }
    return reader;
}

// Compares exact bytes, case included, and returns the first of several equal names. A folder is
// found only with its slash: "assets" does not find "assets/".
std::optional<std::size_t> ZipReader::Find(std::string_view name) const {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].name == name) return i;
    return std::nullopt;
}

std::unique_ptr<ZipReader::Stream> ZipReader::Open(std::size_t i, std::string& error) const {
    if (i >= entries_.size()) {
        error = "no such entry";
        return nullptr;
    }
    auto* zip = static_cast<zip_t*>(zip_);
    // Needs no translation of i, because Finish adds one entry per libzip index, in order.
    zip_file_t* file = zip_fopen_index(zip, i, 0);
    if (file == nullptr) {
        error = zip_strerror(zip);
        return nullptr;
    }
    // The stream closes the file itself but reads through this reader's zip, so the reader must
    // stay alive while it is read.
    return std::unique_ptr<Stream>(new Stream(file));
}

}  // namespace engine
