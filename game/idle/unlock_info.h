#pragma once
// UnlockInfo: one queued unlock notice: a drink, or a free extra shelf slot (addMax), never both. It holds a
// copy of the drink record, so a notice stays valid when the unlock view outlives the bar.
#include <optional>

#include "game/idle/product_info.h"

struct UnlockInfo {
    std::optional<ProductInfo> unlockProduct;
    bool addMax = false;
};
