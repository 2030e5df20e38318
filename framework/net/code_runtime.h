#pragma once
// Lum::ICodeRuntime: what would turn a code image (bytes) into a loaded module. This build has none: the
// installed runtime is Lum::NoCodeRuntime, which loads nothing and says so on Log::Error, because running
// native code delivered as bytes would hand it the whole process. Images reach a runtime only after the
// hot-update loader has checked their source (see HotfixApp).
//
//   std::shared_ptr<const Lum::CodeModule> module = Lum::CodeRuntime::Get().LoadModule(image, std::nullopt);
//   if (!module) ...;                                      // nothing loaded
//
// Tests install their own runtime with CodeRuntime::Set; Set(nullptr) puts NoCodeRuntime back.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "framework/net/code_modules.h"

namespace Lum {

class ICodeRuntime {
  public:
    virtual ~ICodeRuntime() = default;
    // The module the image holds, or null when nothing was loaded.
    virtual std::shared_ptr<const CodeModule> LoadModule(
        std::span<const std::uint8_t> image, std::optional<std::span<const std::uint8_t>> symbols) = 0;
};

class NoCodeRuntime : public ICodeRuntime {
  public:
    static constexpr const char* kError = "no code runtime: code images cannot be loaded in this build";
    std::shared_ptr<const CodeModule> LoadModule(std::span<const std::uint8_t> image,
                                                 std::optional<std::span<const std::uint8_t>> symbols) override;
};

class CodeRuntime {
  public:
    CodeRuntime() = delete;
    static ICodeRuntime& Get();
    static void Set(std::shared_ptr<ICodeRuntime> runtime);
};

}  // namespace Lum
