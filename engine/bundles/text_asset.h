#pragma once
// engine::TextAsset: an entry kept exactly as stored (no byte-order mark or newline changes). Every entry
// whose kind nobody registered loads as one.
//
//   engine::Ref<engine::TextAsset> list = bundle->Load<engine::TextAsset>("Manifest.txt");
//   for (std::string_view line : Lines(list->text())) ...

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class TextAsset : public Object {
  public:
    TextAsset(std::string name, std::span<const std::uint8_t> bytes);

    // The stored bytes as text (not checked for UTF-8) and as bytes: the same bytes.
    const std::string& text() const { return text_; }
    std::span<const std::uint8_t> bytes() const {
        return {reinterpret_cast<const std::uint8_t*>(text_.data()), text_.size()};
    }

  private:
    std::string text_;
};

}  // namespace engine
