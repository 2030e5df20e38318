#pragma once
// Lum::ResHash: the content hash of the update manifests, in one place so a different manifest tool means
// changing one function. The manifest tool writes MD5 as lower-case hex; the digest is computed with
// libcrypto, streamed in 64 KiB blocks.
//
//   std::string digest = Lum::ResHash::OfBytes("abc");          // "900150983cd24fb0d6963f7d28e17f72"
//   Lum::ResHash::Check check = Lum::ResHash::VerifyFile(path, manifestHash);
//   if (!check.ok) fail(check.reason);                           // "unsupported hash", "hash differs", ...
#include <optional>
#include <string>
#include <string_view>

namespace Lum {

class ResHash {
  public:
    static constexpr std::size_t kBlockSize = 64 * 1024;

    struct Check {
        bool ok = false;
        std::string reason;  // "" when ok
    };

    static std::string OfBytes(std::string_view bytes);
    // None, with the reason in *error, when the file cannot be read.
    static std::optional<std::string> OfFile(const std::string& path, std::string* error = nullptr);

    // 32 hex digits, either case.
    static bool IsSupported(std::string_view hash);
    // Digests compare without regard to the letter case of the hex.
    static Check Verify(std::string_view digest, std::string_view expected);
    static Check VerifyFile(const std::string& path, std::string_view expected);
};

}  // namespace Lum
