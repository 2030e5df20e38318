/*
 * Copies the given bytes unchanged into a string, so embedded NULs survive.
 */
#include "engine/bundles/text_asset.h"

namespace engine {

TextAsset::TextAsset(std::string name, std::span<const std::uint8_t> bytes)
    : Object(std::move(name)), text_(reinterpret_cast<const char*>(bytes.data()), bytes.size()) {}

}  // namespace engine
