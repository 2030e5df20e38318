/*
 * Charges a price against the player's money, with sound and effect, and tells the caller whether
 * to go on.
 */
#include "game/floor/floor_purchase.h"

#include <cfloat>

#include <gmpxx.h>

#include "game/app/game_data.h"
#include "game/app/game_sound_mgr.h"
#include "game/idle/idle_mgr.h"

bool FloorPurchase::TryPay(std::int64_t price, const engine::Vector3& effectAt) {
    GameData& data = GameData::Instance();
    const mpz_class cost(static_cast<long>(price));
    // Having exactly the price is enough: 150 pays for 150, while 149 only plays the refusal
    // sound.
    if (data.GetCurMoney() < cost) {
        PlaySound(AudioType::NoEnoughMoney);
        return false;
    }
    IdleMgr::PlayCameraEffect("fx_star", effectAt, -1, 2);
    PlaySound(AudioType::UseMoneyUnlock);
    data.AddCurMoney(-cost);
    return true;
}

void FloorPurchase::PlaySound(AudioType type) {
    if (GameSoundMgr* sounds = GameSoundMgr::Instance()) sounds->PlayAudio(type, 1, false, FLT_MAX);
}
