/*
 * Computes MD5 digests as lower-case hex and compares them with expected ones. Memory and file
 * input share one path: a fresh context from NewContext, one update per block, then Finish.
 * Inside, an empty string or a null context stands for a libcrypto failure, which the file
 * functions turn into a reason text. Each call owns its context, so nothing is shared between
 * calls.
 */
#include "framework/net/res_hash.h"

#include <openssl/evp.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace Lum {

namespace {

struct ContextDeleter {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};
using Context = std::unique_ptr<EVP_MD_CTX, ContextDeleter>;

// Null covers both a failed allocation and MD5 being refused by the library; in the second case
// the unique_ptr frees the context.
Context NewContext() {
    Context context(EVP_MD_CTX_new());
    if (!context || EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1) return nullptr;
    return context;
}

std::string Finish(EVP_MD_CTX* context) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(context, digest.data(), &length) != 1) return "";
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // High half first, so the byte 0x0f becomes "0f" and the 16 bytes of an MD5 always give 32
        // characters.
        hex.push_back(kHex[digest[i] >> 4]);
        hex.push_back(kHex[digest[i] & 15]);
    }
    return hex;
}

}  // namespace

std::string ResHash::OfBytes(std::string_view bytes) {
    Context context = NewContext();
    if (!context) return "";
    // 100,000 bytes go in as 65,536 and then 34,464. Empty input skips the loop and still yields
    // the valid digest of no data.
    for (std::size_t at = 0; at < bytes.size(); at += kBlockSize) {
        const std::size_t length = std::min(kBlockSize, bytes.size() - at);
        if (EVP_DigestUpdate(context.get(), bytes.data() + at, length) != 1) return "";
    }
    return Finish(context.get());
}

std::optional<std::string> ResHash::OfFile(const std::string& path, std::string* error) {
    const auto fail = [&](const std::string& why) -> std::optional<std::string> {
        if (error) *error = why;
        return std::nullopt;
    };
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) return fail("open '" + path + "': " + std::strerror(errno));
    Context context = NewContext();
    if (!context) return fail("hash: no MD5 in libcrypto");
    std::vector<unsigned char> block(kBlockSize);
    for (;;) {
        const std::size_t read = std::fread(block.data(), 1, block.size(), file.get());
        if (read > 0 && EVP_DigestUpdate(context.get(), block.data(), read) != 1) return fail("hash: update failed");
        // A short read means end of file or an error, and only ferror tells them apart. A file of
        // exactly 64 KiB needs a second read, which returns 0 and ends the loop.
        if (read < block.size()) {
            if (std::ferror(file.get())) return fail("read '" + path + "': " + std::strerror(errno));
            break;
        }
    }
    std::string digest = Finish(context.get());
    // A real digest is never empty, so empty can only mean that Finish failed.
    if (digest.empty()) return fail("hash: final failed");
    return digest;
}

bool ResHash::IsSupported(std::string_view hash) {
    if (hash.size() != 32) return false;
    for (unsigned char c : hash) {
        if (!std::isxdigit(c)) return false;
    }
    return true;
}

ResHash::Check ResHash::Verify(std::string_view digest, std::string_view expected) {
    // Only expected is checked for form; a malformed digest simply fails the comparison.
    if (!IsSupported(expected)) return {false, "unsupported hash"};
    if (digest.size() != expected.size()) return {false, "hash differs"};
    for (std::size_t i = 0; i < digest.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(digest[i])) != std::tolower(static_cast<unsigned char>(expected[i]))) {
            return {false, "hash differs"};
        }
    }
    return {true, ""};
}

ResHash::Check ResHash::VerifyFile(const std::string& path, std::string_view expected) {
    // Tested before the file is opened, so an unusable hash costs no reading.
    if (!IsSupported(expected)) return {false, "unsupported hash"};
    std::string error;
    const std::optional<std::string> digest = OfFile(path, &error);
    if (!digest) return {false, error};
    return Verify(*digest, expected);
}

}  // namespace Lum
