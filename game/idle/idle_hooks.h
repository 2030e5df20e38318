#pragma once
// Calls from the economy out to the game's views and player record, which sit above this library. Their
// registrations fill them; an empty hook takes its default (closeLoading runs its completion at once,
// showUnlock drops the notice with an info line, setCurMoney sets GameData's balance), tests install
// recording fakes.
//
//   IdleHooks::Get().showUnlock = [](const UnlockInfo& info, std::function<void()> closed) { ... };
//   IdleHooks::CloseLoading([] { begun = true; });    // empty: runs the completion at once
#include <functional>
#include <gmpxx.h>

#include "game/idle/unlock_info.h"

struct IdleHooks {
    // Closes the loading view, then runs onClosed (at once when no loading view is open).
    std::function<void(std::function<void()> onClosed)> closeLoading;
    std::function<void()> showProductView;
    // Shows one unlock notice; onClosed runs when the player closes it.
    std::function<void(const UnlockInfo&, std::function<void()> onClosed)> showUnlock;
    // Sets the player's money balance; empty: GameData's.
    std::function<void(const mpz_class&)> setCurMoney;

    static IdleHooks& Get();
    static void ResetForTests();

    static void CloseLoading(std::function<void()> onClosed);
    static void ShowProductView();
    static void ShowUnlock(const UnlockInfo& info, std::function<void()> onClosed);
    static void SetCurMoney(const mpz_class& money);
};
