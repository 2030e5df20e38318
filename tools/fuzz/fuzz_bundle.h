#pragma once
// The fuzz entry point for bundle bytes: open from memory, list, load every entry, unload; and the same
// bytes as the content of a bundle's JSON entries. It must never crash, leak or hang on any input.
//
//   fuzz_bundle::FuzzOne(data, size);   // from LLVMFuzzerTestOneInput, and from the corpus test

#include <cstddef>
#include <cstdint>

namespace fuzz_bundle {

int FuzzOne(const std::uint8_t* data, std::size_t size);

}  // namespace fuzz_bundle
