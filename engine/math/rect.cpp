/*
 * Formats a rectangle as text; fmt's fixed notation ignores the global locale.
 */
#include "engine/math/rect.h"

#include <fmt/format.h>

namespace engine {

std::string Rect::ToString() const {
    return fmt::format("(x:{:.2f}, y:{:.2f}, width:{:.2f}, height:{:.2f})", x, y, width, height);
}

}  // namespace engine
