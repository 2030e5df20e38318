#include "framework/core/data_reader.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>

// The byte stream under a reader and its nested readers; they share one position.
struct DataReader::Source {
    virtual ~Source() = default;
    virtual std::int64_t Position() const = 0;
    virtual std::int64_t Length() const = 0;
    virtual void Read(void* out, std::int64_t size) = 0;
};

namespace {

class StreamSource final : public DataReader::Source {
  public:
    explicit StreamSource(std::istream& stream) : stream_(stream) {}
    std::int64_t Position() const override { return static_cast<std::int64_t>(stream_.tellg()); }
    std::int64_t Length() const override {
        const auto here = stream_.tellg();
        stream_.seekg(0, std::ios::end);
        const auto end = stream_.tellg();
        stream_.seekg(here);
        return static_cast<std::int64_t>(end);
    }
    void Read(void* out, std::int64_t size) override {
        stream_.read(static_cast<char*>(out), static_cast<std::streamsize>(size));
        if (stream_.gcount() != static_cast<std::streamsize>(size))
            throw DataReaderError(fmt::format("stream ended: read {} of {} bytes", stream_.gcount(), size));
    }

  private:
    std::istream& stream_;
};

class MemorySource final : public DataReader::Source {
  public:
    explicit MemorySource(std::span<const std::uint8_t> bytes) : bytes_(bytes.begin(), bytes.end()) {}
    std::int64_t Position() const override { return position_; }
    std::int64_t Length() const override { return static_cast<std::int64_t>(bytes_.size()); }
    void Read(void* out, std::int64_t size) override {
        if (size < 0 || size > Length() - position_)
            throw DataReaderError(fmt::format("memory ended: need {} bytes at {}", size, position_));
        if (size > 0) std::memcpy(out, bytes_.data() + position_, static_cast<std::size_t>(size));
        position_ += size;
    }

  private:
    std::vector<std::uint8_t> bytes_;
    std::int64_t position_ = 0;
};

}  // namespace

DataReader::DataReader(std::istream& stream) : _reader(std::make_shared<StreamSource>(stream)) {
    _boundPos = _reader->Length();
}

DataReader::DataReader(std::istream& stream, std::int64_t boundpos)
    : _reader(std::make_shared<StreamSource>(stream)), _boundPos(boundpos) {}

DataReader::DataReader(std::span<const std::uint8_t> bytes) : _reader(std::make_shared<MemorySource>(bytes)) {
    _boundPos = _reader->Length();
}

DataReader::DataReader(DataReader& reader, std::int64_t boundpos)
    : _reader(reader._reader), _boundPos(boundpos) {}

std::int64_t DataReader::Position() const {
    return _reader->Position();
}

bool DataReader::IsDataEnough(std::int64_t size) const {
    // Subtraction, so a huge size cannot overflow the sum.
    return size >= 0 && size <= _boundPos - Position();
}

void DataReader::ConsumeData(std::int64_t size) const {
    if (!IsDataEnough(size))
        throw DataReaderError(
            fmt::format("Out of struct bound pos:{0}/{1} need size:{2}", Position(), _boundPos, size));
}

void DataReader::ReadBytes(void* out, std::int64_t size) {
    ConsumeData(size);
    _reader->Read(out, size);
}

template <typename T>
T DataReader::ReadLittleEndian() {
    std::uint8_t bytes[sizeof(T)];
    ReadBytes(bytes, sizeof(T));
    using Bits = std::conditional_t<sizeof(T) == 8, std::uint64_t,
                                    std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint8_t>>;
    Bits bits = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i)
        bits |= static_cast<Bits>(static_cast<Bits>(bytes[i]) << (8 * i));
    return std::bit_cast<T>(bits);
}

std::int32_t DataReader::ReadInt32() {
    return ReadLittleEndian<std::int32_t>();
}
std::int64_t DataReader::ReadInt64() {
    return ReadLittleEndian<std::int64_t>();
}
std::uint32_t DataReader::ReadUInt32() {
    return ReadLittleEndian<std::uint32_t>();
}
std::uint64_t DataReader::ReadUInt64() {
    return ReadLittleEndian<std::uint64_t>();
}
float DataReader::ReadFloat() {
    return ReadLittleEndian<float>();
}

bool DataReader::ReadBool() {
    std::uint8_t byte = 0;
    ReadBytes(&byte, 1);
    return byte != 0;
}

std::int64_t DataReader::CheckedCount(std::int64_t count) const {
    if (count < 0) throw DataReaderError(fmt::format("Negative count {0} at pos:{1}", count, Position()));
    return count;
}

template <typename T>
std::vector<T> DataReader::ReadArray(int length) {
    const std::int64_t count = CheckedCount(length);
    constexpr std::int64_t size = std::is_same_v<T, bool> ? 1 : static_cast<std::int64_t>(sizeof(T));
    ConsumeData(count * size);
    std::vector<T> values;
    values.reserve(static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i < count; ++i) {
        if constexpr (std::is_same_v<T, bool>)
            values.push_back(ReadBool());
        else
            values.push_back(ReadLittleEndian<T>());
    }
    return values;
}

template <typename T>
std::vector<std::vector<T>> DataReader::ReadArray2(int length) {
    const std::int64_t count = CheckedCount(length);
    // Each inner array has at least its count.
    ConsumeData(count * sizeInt32);
    std::vector<std::vector<T>> values;
    values.reserve(static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i < count; ++i) values.push_back(ReadArray<T>(ReadInt32()));
    return values;
}

std::vector<std::int32_t> DataReader::ReadInt32Array(int length) {
    return ReadArray<std::int32_t>(length);
}
std::vector<std::int64_t> DataReader::ReadInt64Array(int length) {
    return ReadArray<std::int64_t>(length);
}
std::vector<std::uint32_t> DataReader::ReadUInt32Array(int length) {
    return ReadArray<std::uint32_t>(length);
}
std::vector<std::uint64_t> DataReader::ReadUInt64Array(int length) {
    return ReadArray<std::uint64_t>(length);
}
std::vector<float> DataReader::ReadFloatArray(int length) {
    return ReadArray<float>(length);
}
std::vector<bool> DataReader::ReadBoolArray(int length) {
    return ReadArray<bool>(length);
}
std::vector<std::vector<std::int32_t>> DataReader::ReadInt32Array2(int length) {
    return ReadArray2<std::int32_t>(length);
}
std::vector<std::vector<std::int64_t>> DataReader::ReadInt64Array2(int length) {
    return ReadArray2<std::int64_t>(length);
}
std::vector<std::vector<bool>> DataReader::ReadBoolArray2(int length) {
    return ReadArray2<bool>(length);
}

std::string DataReader::ReadString() {
    const std::int64_t count = CheckedCount(ReadInt32());
    ConsumeData(count);
    std::string bytes(static_cast<std::size_t>(count), '\0');
    _reader->Read(bytes.data(), count);
    return DecodeUtf8(bytes);
}

std::vector<std::string> DataReader::ReadStringArray(int length) {
    const std::int64_t count = CheckedCount(length);
    // Each string has at least its count.
    ConsumeData(count * sizeInt32);
    std::vector<std::string> values;
    values.reserve(static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i < count; ++i) values.push_back(ReadString());
    return values;
}

std::vector<std::vector<std::string>> DataReader::ReadStringArray2(int length) {
    const std::int64_t count = CheckedCount(length);
    ConsumeData(count * sizeInt32);
    std::vector<std::vector<std::string>> values;
    values.reserve(static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i < count; ++i) values.push_back(ReadStringArray(ReadInt32()));
    return values;
}

std::int64_t DataReader::StructEnd(std::int32_t size) const {
    // The record must lie inside the enclosing one, or its handler would read into the next record.
    if (size < 0 || !IsDataEnough(size))
        throw DataReaderError(
            fmt::format("Out of struct bound pos:{0}/{1} need size:{2}", Position(), _boundPos, size));
    return Position() + size;
}

int DataReader::ReadTag() {
    if (!IsDataEnough(sizeInt32)) return -1;
    return ReadInt32();
}

bool DataReader::ReadHeader() {
    if (ReadString() != "Wex") return false;
    return ReadInt32() == CombineFileVersion;
}

std::string DecodeUtf8(std::string_view bytes) {
    static constexpr char kReplacement[] = "\xEF\xBF\xBD";
    std::string out;
    out.reserve(bytes.size());
    const std::size_t n = bytes.size();
    std::size_t i = 0;
    while (i < n) {
        const auto b0 = static_cast<std::uint8_t>(bytes[i]);
        if (b0 < 0x80) {
            out.push_back(static_cast<char>(b0));
            ++i;
            continue;
        }
        // Length and the allowed range of the second byte, which rules out overlongs, surrogates and
        // values above U+10FFFF.
        int length = 0;
        std::uint8_t low = 0x80, high = 0xBF;
        if (b0 >= 0xC2 && b0 <= 0xDF) {
            length = 2;
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            length = 3;
            if (b0 == 0xE0) low = 0xA0;
            if (b0 == 0xED) high = 0x9F;
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            length = 4;
            if (b0 == 0xF0) low = 0x90;
            if (b0 == 0xF4) high = 0x8F;
        } else {
            out += kReplacement;
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        bool complete = true;
        for (int k = 1; k < length; ++k, ++j) {
            if (j >= n) {
                complete = false;
                break;
            }
            const auto b = static_cast<std::uint8_t>(bytes[j]);
            const std::uint8_t lo = k == 1 ? low : 0x80;
            const std::uint8_t hi = k == 1 ? high : 0xBF;
            if (b < lo || b > hi) {
                complete = false;
                break;
            }
        }
        if (complete)
            out.append(bytes.substr(i, static_cast<std::size_t>(length)));
        else
            out += kReplacement;
        i = j;
    }
    return out;
}
