#pragma once
// FloorPurchase: how the bar floor's buttons spend the player's money (a table, a waiter).
//
//   if (FloorPurchase::TryPay(price, transform().position())) handler();
//
// Not enough money: only the "not enough money" sound. Otherwise the star effect at `effectAt`, the unlock
// sound, then the payment.
#include <cstdint>

#include "engine/math/vector3.h"
#include "game/app/audio_type.h"

class FloorPurchase {
  public:
    static bool TryPay(std::int64_t price, const engine::Vector3& effectAt);
    static void PlaySound(AudioType type);
};
