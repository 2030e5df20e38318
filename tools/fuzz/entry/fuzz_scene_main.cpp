// libFuzzer target for scene and template JSON (built with -DNIGHTBAR_FUZZ=ON under clang; see
// docs/formats/scenes-and-templates.md).
#include <cstddef>
#include <cstdint>

#include "tools/fuzz/fuzz_scene.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fuzz_scene::FuzzOne(data, size);
}
