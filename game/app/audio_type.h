#pragma once
// The game's sound kinds; a value is the position of the kind's row in the sound table.
#include <cstdint>

enum class AudioType : std::int32_t {
    ClickBtn1 = 0,
    ClickBtn2,
    ClickBtn3,
    ResultMenu,
    ResultMoney,
    UnlockMenu,
    UseMoneyUnlock,  // 6
    NoEnoughMoney,   // 7
    ClickProductBtn,
    ClickShopBtn,
    PutProductPoint,
    ProductMaking,
    PickProduct,
    DropMoney,  // 13
    PickMoney,
    ProductMakeFinish,  // 15
};
