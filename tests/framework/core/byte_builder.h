/*
 * Appends values to one growing byte vector through calls that return the builder, so a whole
 * table can be written as a chain. Records are built in a builder of their own and then inserted
 * behind their size.
 */
#pragma once
// Builds binary table bytes for DataReader tests: little-endian values, counted strings, sized records.
#include <bit>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace bytetest {

class ByteBuilder {
  public:
    ByteBuilder& Int32(std::int32_t v) { return Little(static_cast<std::uint32_t>(v), 4); }
    ByteBuilder& Int64(std::int64_t v) { return Little(static_cast<std::uint64_t>(v), 8); }
    ByteBuilder& UInt32(std::uint32_t v) { return Little(v, 4); }
    ByteBuilder& UInt64(std::uint64_t v) { return Little(v, 8); }
    // The float's bit pattern is written unchanged; a plain cast would store the rounded number
    // instead.
    ByteBuilder& Float(float v) { return Little(std::bit_cast<std::uint32_t>(v), 4); }
    ByteBuilder& Byte(std::uint8_t v) {
        bytes_.push_back(v);
        return *this;
    }
    // Writes neither a count nor a terminating zero.
    ByteBuilder& Raw(std::string_view text) {
        for (char c : text) bytes_.push_back(static_cast<std::uint8_t>(c));
        return *this;
    }
    // int32 byte count, then the bytes.
    ByteBuilder& String(std::string_view text) {
        return Int32(static_cast<std::int32_t>(text.size())).Raw(text);
    }
    // Eleven bytes: a count of 3, the three letters, then the version.
    ByteBuilder& Header(std::int32_t version = 2) { return String("Wex").Int32(version); }
    // int32 size (the record's bytes unless given), then the record.
    ByteBuilder& Struct(const ByteBuilder& record) {
        return Int32(static_cast<std::int32_t>(record.size())).Append(record);
    }
    // The stated size is not checked against the record, so a test can write one that is too large
    // or too small.
    ByteBuilder& Struct(std::int32_t size, const ByteBuilder& record) { return Int32(size).Append(record); }
    ByteBuilder& Append(const ByteBuilder& other) {
        bytes_.insert(bytes_.end(), other.bytes_.begin(), other.bytes_.end());
        return *this;
    }
    std::size_t size() const { return bytes_.size(); }
    // A view into the builder: it ends with the builder, and appending more may invalidate it.
    std::span<const std::uint8_t> bytes() const { return bytes_; }

  private:
    ByteBuilder& Little(std::uint64_t v, int count) {
        // Lowest byte first: 0x0102 with a count of 4 gives 02 01 00 00.
        for (int i = 0; i < count; ++i) bytes_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        return *this;
    }
    std::vector<std::uint8_t> bytes_;
};

}  // namespace bytetest
