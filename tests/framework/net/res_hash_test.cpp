/*
 * Checks MD5 digests of bytes in memory against known values, then uses those digests as the
 * reference for files read block by block, and last verifies files against an expected hash. The
 * file tests write their input into a folder of their own, which the fixture creates before the
 * test and removes after it.
 */
#include "framework/net/res_hash.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// RFC 1321's test suite.
TEST(ResHash, BytesDigestAsLowerCaseHex) {
    struct Case {
        std::string bytes;
        const char* digest;
    };
    for (const Case& c : std::vector<Case>{
             {"", "d41d8cd98f00b204e9800998ecf8427e"},
             {"a", "0cc175b9c0f1b6a831c399e269772661"},
             {"abc", "900150983cd24fb0d6963f7d28e17f72"},
             {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
             {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
              "57edf4a22be3c955ac49da2e2107b67a"},
         }) {
        EXPECT_EQ(Lum::ResHash::OfBytes(c.bytes), c.digest) << c.bytes;
    }
}

class ResHashFileTest : public ::testing::Test {
  protected:
    ResHashFileTest() {
        // The running test's name is part of the folder name, so tests of one run do not share
        // files.
        folder = std::filesystem::temp_directory_path() /
                 ("nightbar-reshash-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
    }
    ~ResHashFileTest() override { std::filesystem::remove_all(folder); }
    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = (folder / name).string();
        // Binary mode keeps the bytes unchanged. The temporary stream closes at the end of the
        // statement, so the file is complete before its path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    std::filesystem::path folder;
};

TEST_F(ResHashFileTest, AFileAcrossSeveralBlocksHashesLikeItsBytes) {
    std::string bytes;
    // Two full blocks and a rest of 123 bytes, so the digest must carry over between reads and
    // take in a short last one.
    for (std::size_t i = 0; i < Lum::ResHash::kBlockSize * 2 + 123; ++i) bytes.push_back(static_cast<char>(i * 31));
    const std::string path = Write("big.bin", bytes);
    EXPECT_EQ(Lum::ResHash::OfFile(path), Lum::ResHash::OfBytes(bytes));
    // A file of exactly one block is the edge case: no partial block follows it.
    const std::string exact = Write("exact.bin", std::string(Lum::ResHash::kBlockSize, 'x'));
    EXPECT_EQ(Lum::ResHash::OfFile(exact), Lum::ResHash::OfBytes(std::string(Lum::ResHash::kBlockSize, 'x')));
    std::string error;
    EXPECT_FALSE(Lum::ResHash::OfFile((folder / "missing").string(), &error));
    EXPECT_NE(error.find("open '"), std::string::npos);
}

TEST_F(ResHashFileTest, VerificationIgnoresCaseAndRefusesOtherHashes) {
    const std::string path = Write("abc.txt", "abc");
    struct Case {
        const char* expected;
        bool ok;
        const char* reason;
    };
    // Only a well-formed hash of 32 hex digits gets as far as a comparison: a changed last digit
    // gives "hash differs", while 31 digits, 40 digits, a non-hex letter or no text are refused
    // for their form.
    for (const Case& c : std::vector<Case>{
             {"900150983cd24fb0d6963f7d28e17f72", true, ""},
             {"900150983CD24FB0D6963F7D28E17F72", true, ""},
             {"900150983cd24fb0d6963f7d28e17f73", false, "hash differs"},
             {"900150983cd24fb0d6963f7d28e17f7", false, "unsupported hash"},
             {"a9993e364706816aba3e25717850c26c9cd0d89d", false, "unsupported hash"},  // a SHA-1
             {"900150983cd24fb0d6963f7d28e17fzz", false, "unsupported hash"},
             {"", false, "unsupported hash"},
         }) {
        SCOPED_TRACE(c.expected);
        const Lum::ResHash::Check check = Lum::ResHash::VerifyFile(path, c.expected);
        EXPECT_EQ(check.ok, c.ok);
        EXPECT_EQ(check.reason, c.reason);
    }
    EXPECT_FALSE(Lum::ResHash::VerifyFile((folder / "missing").string(), "900150983cd24fb0d6963f7d28e17f72").ok);
}

}  // namespace
