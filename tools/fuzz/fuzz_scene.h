#pragma once
// The fuzz entry point for scene, template and data-asset JSON: check it as each kind, then build what
// passes in a scratch World (a scene load, a template prototype and two copies of it, a data asset). The
// scratch engine registers one component and one data asset with a field of every kind, so field decoding,
// references and copying are all reached. It must never crash, leak or hang on any input.
//
//   fuzz_scene::FuzzOne(data, size);   // from LLVMFuzzerTestOneInput, and from the corpus test
#include <cstddef>
#include <cstdint>

namespace fuzz_scene {

int FuzzOne(const std::uint8_t* data, std::size_t size);

}  // namespace fuzz_scene
