#pragma once
// ItemData: one level item's record (not the economy's IdleData::ItemData).
#include <string>

#include "game/app/e_item_type.h"

struct ItemData {
    EItemType itemType = EItemType::None;
    int index = 0;
    std::string value;
    std::string belong;
};
