#pragma once
// The bounded reader of binary table files: little-endian values, UTF-8 strings with an int32 byte count,
// and records (int32 size, then the fields) read through a nested reader bounded at the record's end.
//
//   std::ifstream file("table.bytes", std::ios::binary);
//   DataReader reader(file);
//   if (reader.ReadHeader()) auto table = I18nConfig::Deserialize(reader);
//
// Every read checks the bound first and fails with "Out of struct bound pos:{0}/{1} need size:{2}",
// leaving the position unchanged; nothing is allocated for a count before its bytes are known to be there.
#include <bit>
#include <cstdint>
#include <functional>
#include <istream>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

// A malformed table file: a read past the bound, or a negative count.
class DataReaderError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class DataReader;

template <typename T>
using DeserializeHandler = std::function<void(T& record, DataReader& reader)>;

class DataReader {
  public:
    static constexpr int CombineFileVersion = 2;
    static constexpr int sizeUInt32 = 4;
    static constexpr int sizeUInt64 = 8;
    static constexpr int sizeInt32 = 4;
    static constexpr int sizeInt64 = 8;
    static constexpr int sizeFloat = 4;
    static constexpr int sizeBool = 1;
    static constexpr int sizeByte = 1;

    // Bound = the stream's length. The stream must outlive the reader and its nested readers.
    explicit DataReader(std::istream& stream);
    DataReader(std::istream& stream, std::int64_t boundpos);
    // Over bytes held in memory (copied).
    explicit DataReader(std::span<const std::uint8_t> bytes);
    // Shares `reader`'s position, with its own bound.
    DataReader(DataReader& reader, std::int64_t boundpos);

    std::int64_t Position() const;
    std::int64_t BoundPos() const { return _boundPos; }

    bool IsDataEnough(std::int64_t size) const;
    void ConsumeData(std::int64_t size) const;

    std::int32_t ReadInt32();
    std::int64_t ReadInt64();
    std::uint32_t ReadUInt32();
    std::uint64_t ReadUInt64();
    float ReadFloat();
    bool ReadBool();

    std::vector<std::int32_t> ReadInt32Array(int length);
    std::vector<std::int64_t> ReadInt64Array(int length);
    std::vector<std::uint32_t> ReadUInt32Array(int length);
    std::vector<std::uint64_t> ReadUInt64Array(int length);
    std::vector<float> ReadFloatArray(int length);
    std::vector<bool> ReadBoolArray(int length);

    std::vector<std::vector<std::int32_t>> ReadInt32Array2(int length);
    std::vector<std::vector<std::int64_t>> ReadInt64Array2(int length);
    std::vector<std::vector<bool>> ReadBoolArray2(int length);

    std::string ReadString();
    std::vector<std::string> ReadStringArray(int length);
    std::vector<std::vector<std::string>> ReadStringArray2(int length);

    // Numbers without a name in the enumeration are returned as they are.
    template <typename T>
    requires std::is_enum_v<T> && std::is_same_v<std::underlying_type_t<T>, std::int32_t> T ReadEnum() {
        return static_cast<T>(ReadInt32());
    }

    // An int32 size s, then a T filled by `handler` through a reader bounded at the record's end. A size
    // below 0 or past the bytes left fails before the handler runs. The position stays where the handler
    // stopped.
    template <typename T>
    T ReadStruct(const DeserializeHandler<T>& handler) {
        const std::int64_t end = StructEnd(ReadInt32());
        T record{};
        DataReader nested(*this, end);
        handler(record, nested);
        return record;
    }

    // An int32 when at least 4 bytes remain before the bound, else -1 without reading.
    int ReadTag();
    // "Wex" then version 2. Another magic text leaves the version unread.
    bool ReadHeader();

    struct Source;

  private:
    // The bound check, then `size` raw bytes.
    void ReadBytes(void* out, std::int64_t size);
    template <typename T>
    T ReadLittleEndian();
    template <typename T>
    std::vector<T> ReadArray(int length);
    template <typename T>
    std::vector<std::vector<T>> ReadArray2(int length);
    std::int64_t CheckedCount(std::int64_t count) const;
    std::int64_t StructEnd(std::int32_t size) const;

    std::shared_ptr<Source> _reader;
    std::int64_t _boundPos = -1;
};

// Decodes UTF-8 with one U+FFFD for each maximal invalid subpart (overlong forms, surrogates, values above
// U+10FFFF and truncated sequences alike).
std::string DecodeUtf8(std::string_view bytes);
