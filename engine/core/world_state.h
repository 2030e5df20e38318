#pragma once
// engine::PerWorld<T>: process-wide state that belongs to the current World and starts again, as T(),
// when another World becomes current (input, gestures, the cursor, render targets).
//
//   engine::PerWorld<CursorState> cursor;         // a function-local static
//   cursor.Get().visible = false;                 // a new World reads a fresh CursorState
#include <cstdint>

#include "engine/core/ref.h"

namespace engine {

template <typename T>
class PerWorld {
  public:
    T& Get() {
        // The object table's serial names the World; the old World's Refs are dead with it.
        const std::uint32_t world = detail::currentObjects ? detail::currentObjects->serial : 0;
        if (world_ != world) {
            value_ = T();
            world_ = world;
        }
        return value_;
    }

  private:
    T value_{};
    std::uint32_t world_ = 0;
};

}  // namespace engine
