#pragma once
// Lum::ByteStream: the body of a received message: shared, immutable bytes with a read position. Copies
// share the bytes and keep their own position, so a stream travels cheaply in a std::any.
//
//   Lum::ByteStream body(std::move(bytes));
//   std::array<std::uint8_t, 4> head;
//   body.Read(head);                 // the count read; the position advances
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace Lum {

class ByteStream {
  public:
    ByteStream() : bytes_(Empty()) {}
    explicit ByteStream(std::vector<std::uint8_t> bytes)
        : bytes_(std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes))) {}

    std::size_t Length() const { return bytes_->size(); }
    std::size_t Position() const { return position_; }
    void SetPosition(std::size_t position) { position_ = std::min(position, Length()); }
    // Copies up to into.size() bytes from the position on; the count copied.
    std::size_t Read(std::span<std::uint8_t> into) {
        const std::size_t n = std::min(into.size(), Length() - position_);
        std::copy_n(bytes_->begin() + static_cast<std::ptrdiff_t>(position_), n, into.begin());
        position_ += n;
        return n;
    }
    const std::vector<std::uint8_t>& Bytes() const { return *bytes_; }

  private:
    static const std::shared_ptr<const std::vector<std::uint8_t>>& Empty() {
        static const auto empty = std::make_shared<const std::vector<std::uint8_t>>();
        return empty;
    }
    std::shared_ptr<const std::vector<std::uint8_t>> bytes_;
    std::size_t position_ = 0;
};

}  // namespace Lum
