// libFuzzer target for bundle bytes (built with -DNIGHTBAR_FUZZ=ON under clang; see docs/formats/bundles.md).
#include <cstddef>
#include <cstdint>

#include "tools/fuzz/fuzz_bundle.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fuzz_bundle::FuzzOne(data, size);
}
