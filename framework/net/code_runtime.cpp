#include "framework/net/code_runtime.h"

#include "framework/core/log.h"

namespace Lum {

namespace {

std::shared_ptr<ICodeRuntime>& Installed() {
    static std::shared_ptr<ICodeRuntime> runtime = std::make_shared<NoCodeRuntime>();
    return runtime;
}

}  // namespace

std::shared_ptr<const CodeModule> NoCodeRuntime::LoadModule(std::span<const std::uint8_t>,
                                                            std::optional<std::span<const std::uint8_t>>) {
    Log::Error(kError);
    return nullptr;
}

ICodeRuntime& CodeRuntime::Get() {
    return *Installed();
}

void CodeRuntime::Set(std::shared_ptr<ICodeRuntime> runtime) {
    Installed() = runtime ? std::move(runtime) : std::make_shared<NoCodeRuntime>();
}

}  // namespace Lum
