#include "framework/core/data_reader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include <limits>
#include <sstream>

#include "tests/framework/core/byte_builder.h"

namespace {

using bytetest::ByteBuilder;

enum class Mood : std::int32_t { Calm = 0, Angry = 1 };

struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

void ExpectBoundError(const std::function<void()>& read, const std::string& text) {
    try {
        read();
        FAIL() << "no error, expected " << text;
    } catch (const DataReaderError& e) {
        EXPECT_EQ(std::string(e.what()), text);
    }
}

TEST(DataReader, ReadsEveryValueKindLittleEndian) {
    ByteBuilder b;
    b.Int32(-5)
        .Int64(std::numeric_limits<std::int64_t>::min())
        .UInt32(0xF0E0D0C0u)
        .UInt64(0x0102030405060708ull);
    b.Float(1.5f).Byte(0).Byte(7).String("héllo").Int32(1).Int32(9);
    DataReader r(b.bytes());
    EXPECT_EQ(r.BoundPos(), static_cast<std::int64_t>(b.size()));
    EXPECT_EQ(r.ReadInt32(), -5);
    EXPECT_EQ(r.ReadInt64(), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(r.ReadUInt32(), 0xF0E0D0C0u);
    EXPECT_EQ(r.ReadUInt64(), 0x0102030405060708ull);
    EXPECT_EQ(r.ReadFloat(), 1.5f);
    EXPECT_FALSE(r.ReadBool());
    EXPECT_TRUE(r.ReadBool());
    EXPECT_EQ(r.ReadString(), "héllo");
    EXPECT_EQ(r.ReadEnum<Mood>(), Mood::Angry);
    EXPECT_EQ(static_cast<std::int32_t>(r.ReadEnum<Mood>()), 9);  // a number without a name
    EXPECT_EQ(r.Position(), r.BoundPos());
}

TEST(DataReader, ReadsFromAStream) {
    ByteBuilder b;
    b.Header().Int32(42);
    std::istringstream stream(std::string(reinterpret_cast<const char*>(b.bytes().data()), b.size()));
    DataReader r(stream);
    EXPECT_EQ(r.BoundPos(), 11 + 4);
    EXPECT_TRUE(r.ReadHeader());
    EXPECT_EQ(r.ReadInt32(), 42);
    ExpectBoundError([&] { r.ReadInt32(); }, "Out of struct bound pos:15/15 need size:4");
}

TEST(DataReader, BoundErrorLeavesThePositionUnchanged) {
    ByteBuilder b;
    b.Int32(1).Byte(1).Byte(2);
    DataReader r(b.bytes());
    r.ReadInt32();
    ExpectBoundError([&] { r.ReadInt32(); }, "Out of struct bound pos:4/6 need size:4");
    EXPECT_EQ(r.Position(), 4);
    ExpectBoundError([&] { r.ReadInt64(); }, "Out of struct bound pos:4/6 need size:8");
    EXPECT_EQ(r.Position(), 4);
    EXPECT_TRUE(r.ReadBool());
}

TEST(DataReader, ReadTagAtTheBoundAndWithThreeBytesLeft) {
    ByteBuilder b;
    b.Int32(77).Byte(1).Byte(2).Byte(3);
    DataReader r(b.bytes());
    EXPECT_EQ(r.ReadTag(), 77);
    EXPECT_EQ(r.ReadTag(), -1);
    EXPECT_EQ(r.Position(), 4);
    r.ReadBool();
    r.ReadBool();
    r.ReadBool();
    EXPECT_EQ(r.ReadTag(), -1);
    EXPECT_EQ(r.Position(), 7);
}

TEST(DataReader, StringsAndArrays) {
    ByteBuilder b;
    b.String("").Int32(3).Int32(4).Int32(5).Int32(0).Int32(1).Int32(6).String("a").String("bc");
    DataReader r(b.bytes());
    EXPECT_EQ(r.ReadString(), "");
    EXPECT_EQ(r.Position(), 4);
    EXPECT_TRUE(r.ReadInt32Array(0).empty());
    EXPECT_EQ(r.Position(), 4);
    EXPECT_EQ(r.ReadInt32Array(3), (std::vector<std::int32_t>{3, 4, 5}));
    EXPECT_EQ(r.ReadInt32Array2(2), (std::vector<std::vector<std::int32_t>>{{}, {6}}));
    EXPECT_EQ(r.ReadStringArray(2), (std::vector<std::string>{"a", "bc"}));
}

TEST(DataReader, ArraysOfEachKind) {
    ByteBuilder b;
    b.Int64(-1).UInt32(2).UInt64(3).Float(0.25f).Byte(1).Byte(0);
    b.Int32(1).Int64(8).Int32(2).Byte(0).Byte(5).Int32(1).String("z");
    DataReader r(b.bytes());
    EXPECT_EQ(r.ReadInt64Array(1), std::vector<std::int64_t>{-1});
    EXPECT_EQ(r.ReadUInt32Array(1), std::vector<std::uint32_t>{2});
    EXPECT_EQ(r.ReadUInt64Array(1), std::vector<std::uint64_t>{3});
    EXPECT_EQ(r.ReadFloatArray(1), std::vector<float>{0.25f});
    EXPECT_EQ(r.ReadBoolArray(2), (std::vector<bool>{true, false}));
    EXPECT_EQ(r.ReadInt64Array2(1), std::vector<std::vector<std::int64_t>>{{8}});
    EXPECT_EQ(r.ReadBoolArray2(1), (std::vector<std::vector<bool>>{{false, true}}));
    EXPECT_EQ(r.ReadStringArray2(1), std::vector<std::vector<std::string>>{{"z"}});
}

TEST(DataReader, NegativeCountsAreErrors) {
    ByteBuilder b;
    b.Int32(-1).Int32(-3);
    {
        DataReader r(b.bytes());
        EXPECT_THROW(r.ReadString(), DataReaderError);
    }
    {
        DataReader r(b.bytes());
        EXPECT_THROW(r.ReadInt32Array(-1), DataReaderError);
        EXPECT_THROW(r.ReadStringArray(-2), DataReaderError);
        EXPECT_THROW(r.ReadInt32Array2(-1), DataReaderError);
        EXPECT_THROW(r.ReadStringArray2(-1), DataReaderError);
        EXPECT_THROW(r.ReadInt32Array2(1), DataReaderError);  // inner count -1
    }
}

TEST(DataReader, HugeCountsFailBeforeAllocating) {
    constexpr std::int32_t kHuge = std::numeric_limits<std::int32_t>::max();
    ByteBuilder b;
    b.Int32(kHuge).Int32(1);
    // Each would ask for gigabytes if the count were trusted before the bound check.
    const struct {
        std::function<void(DataReader&)> read;
        std::string error;
    } cases[] = {
        {[](DataReader& r) { r.ReadString(); }, "Out of struct bound pos:4/8 need size:2147483647"},
        {[](DataReader& r) { r.ReadInt64Array(kHuge); }, "Out of struct bound pos:0/8 need size:17179869176"},
        {[](DataReader& r) { r.ReadBoolArray(kHuge); }, "Out of struct bound pos:0/8 need size:2147483647"},
        {[](DataReader& r) { r.ReadStringArray(kHuge); }, "Out of struct bound pos:0/8 need size:8589934588"},
        {[](DataReader& r) { r.ReadStringArray2(kHuge); },
         "Out of struct bound pos:0/8 need size:8589934588"},
        {[](DataReader& r) { r.ReadBoolArray2(kHuge); }, "Out of struct bound pos:0/8 need size:8589934588"},
        {[](DataReader& r) { r.ReadInt32Array2(1); }, "Out of struct bound pos:4/8 need size:8589934588"},
    };
    for (const auto& c : cases) {
        DataReader r(b.bytes());
        ExpectBoundError([&] { c.read(r); }, c.error);
    }
}

TEST(DataReader, HeaderChecksMagicAndVersion) {
    {
        ByteBuilder b;
        b.Header(2);
        DataReader r(b.bytes());
        EXPECT_TRUE(r.ReadHeader());
    }
    {
        ByteBuilder b;
        b.Header(3);
        DataReader r(b.bytes());
        EXPECT_FALSE(r.ReadHeader());
        EXPECT_EQ(r.Position(), 11);
    }
    {
        ByteBuilder b;
        b.String("Wey").Int32(2);
        DataReader r(b.bytes());
        EXPECT_FALSE(r.ReadHeader());
        EXPECT_EQ(r.Position(), 7);  // the version is not read
    }
    {
        ByteBuilder b;
        b.Int32(100).Raw("Wex");
        DataReader r(b.bytes());
        ExpectBoundError([&] { r.ReadHeader(); }, "Out of struct bound pos:4/7 need size:100");
    }
}

DeserializeHandler<Point> ReadPoint() {
    return [](Point& p, DataReader& r) {
        p.x = r.ReadInt32();
        p.y = r.ReadInt32();
    };
}

TEST(DataReader, ReadStructBoundsTheHandlerAtTheRecordsEnd) {
    ByteBuilder point;
    point.Int32(3).Int32(4);
    ByteBuilder b;
    b.Struct(point).Int32(99);
    DataReader r(b.bytes());
    Point p = r.ReadStruct<Point>(ReadPoint());
    EXPECT_EQ(p.x, 3);
    EXPECT_EQ(p.y, 4);
    EXPECT_EQ(r.ReadInt32(), 99);
}

TEST(DataReader, AHandlerReadingPastItsRecordFailsAtTheFirstFieldPastTheEnd) {
    ByteBuilder half;
    half.Int32(3);
    ByteBuilder b;
    b.Struct(half).Int32(4);  // the next record's bytes follow
    DataReader r(b.bytes());
    ExpectBoundError([&] { r.ReadStruct<Point>(ReadPoint()); }, "Out of struct bound pos:8/8 need size:4");
}

TEST(DataReader, AHandlerStoppingAtATagLeavesThePositionThere) {
    ByteBuilder record;
    record.Int32(5).Byte(1);
    ByteBuilder b;
    b.Struct(record).Int32(6);
    DataReader r(b.bytes());
    Point p = r.ReadStruct<Point>([](Point& point, DataReader& nested) {
        point.x = nested.ReadTag();
        point.y = nested.ReadTag();
    });
    EXPECT_EQ(p.x, 5);
    EXPECT_EQ(p.y, -1);
    EXPECT_EQ(r.Position(), 8);
}

struct BadSize {
    const char* name;
    std::int32_t size;
    const char* error;
    friend void PrintTo(const BadSize& c, std::ostream* os) { *os << c.name; }
};

class ReadStructSizeTest : public ::testing::TestWithParam<BadSize> {};

TEST_P(ReadStructSizeTest, ASizeOutsideTheEnclosingRecordFailsBeforeTheHandler) {
    // An outer record of 12 bytes holding an inner record whose size is bad, then the next outer field.
    ByteBuilder inner;
    inner.Int32(1).Int32(2);
    ByteBuilder outer;
    outer.Struct(GetParam().size, inner);
    ByteBuilder b;
    b.Struct(outer).Int32(7).Int32(8);
    DataReader r(b.bytes());
    bool ran = false;
    ExpectBoundError(
        [&] {
            r.ReadStruct<Point>([&](Point&, DataReader& nested) {
                nested.ReadStruct<Point>([&](Point&, DataReader&) { ran = true; });
            });
        },
        GetParam().error);
    EXPECT_FALSE(ran);
    EXPECT_EQ(r.Position(), 8);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, ReadStructSizeTest,
    ::testing::Values(BadSize{"PastTheEnclosingRecord", 9, "Out of struct bound pos:8/16 need size:9"},
                      BadSize{"Negative", -4, "Out of struct bound pos:8/16 need size:-4"},
                      BadSize{"Huge", std::numeric_limits<std::int32_t>::max(),
                              "Out of struct bound pos:8/16 need size:2147483647"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DataReader, WellFormedNestedRecordsReadAsBefore) {
    ByteBuilder inner;
    inner.Int32(1).Int32(2);
    ByteBuilder outer;
    outer.Struct(inner);
    ByteBuilder b;
    b.Struct(outer).Int32(7);
    DataReader r(b.bytes());
    Point got;
    r.ReadStruct<Point>([&](Point&, DataReader& nested) { got = nested.ReadStruct<Point>(ReadPoint()); });
    EXPECT_EQ(got.x, 1);
    EXPECT_EQ(got.y, 2);
    EXPECT_EQ(r.ReadInt32(), 7);
}

struct Utf8Case {
    const char* name;
    std::string_view in;
    std::string_view out;
    friend void PrintTo(const Utf8Case& c, std::ostream* os) { *os << c.name; }
};

class DecodeUtf8Test : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(DecodeUtf8Test, OneReplacementPerMaximalInvalidSubpart) {
    EXPECT_EQ(DecodeUtf8(GetParam().in), GetParam().out);
    ByteBuilder b;
    b.String(GetParam().in);
    DataReader r(b.bytes());
    EXPECT_EQ(r.ReadString(), GetParam().out);
}

#define FFFD "\xEF\xBF\xBD"
INSTANTIATE_TEST_SUITE_P(Sequences, DecodeUtf8Test,
                         ::testing::Values(Utf8Case{"Valid", "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80",
                                                    "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80"},
                                           Utf8Case{"LoneContinuation", "a\x80z", "a" FFFD "z"},
                                           Utf8Case{"OverlongTwoByte", "\xC0\xAF", FFFD FFFD},
                                           Utf8Case{"OverlongThreeByte", "\xE0\x80\xAF", FFFD FFFD FFFD},
                                           Utf8Case{"Surrogate", "\xED\xA0\x80", FFFD FFFD FFFD},
                                           Utf8Case{"AboveMax", "\xF4\x90\x80\x80", FFFD FFFD FFFD FFFD},
                                           Utf8Case{"F5Lead", "\xF5\x80", FFFD FFFD},
                                           Utf8Case{"TruncatedThree", "\xE4\xB8z", FFFD "z"},
                                           Utf8Case{"TruncatedFourAtEnd", "\xF0\x9F\x98", FFFD},
                                           Utf8Case{"TwoTruncated", "\xE4\xB8\xE4\xB8", FFFD FFFD},
                                           Utf8Case{"FF", "\xFF", FFFD}),
                         [](const auto& info) { return std::string(info.param.name); });
#undef FFFD

}  // namespace
