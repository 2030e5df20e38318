/*
 * Gives each outgoing call one static entry that runs the installed hook or, when it is empty, a
 * default. All of them read the single object from Get, so a hook set there takes effect at the
 * next call.
 */
#include "game/idle/idle_hooks.h"

#include "engine/core/console.h"
#include "game/app/game_data.h"

IdleHooks& IdleHooks::Get() {
    static IdleHooks hooks;
    return hooks;
}

// Assigns over the one object, so references obtained from Get stay valid and see empty hooks.
void IdleHooks::ResetForTests() { Get() = IdleHooks{}; }

void IdleHooks::CloseLoading(std::function<void()> onClosed) {
    if (Get().closeLoading) {
        Get().closeLoading(std::move(onClosed));
        return;
    }
    if (onClosed) onClosed();
}

void IdleHooks::ShowProductView() {
    if (Get().showProductView) Get().showProductView();
}

void IdleHooks::ShowUnlock(const UnlockInfo& info, std::function<void()> onClosed) {
    if (Get().showUnlock) {
        Get().showUnlock(info, std::move(onClosed));
        return;
    }
    engine::Console().Info(info.unlockProduct ? "unlock notice dropped (no unlock view): drink " +
                                                    std::to_string(info.unlockProduct->Index)
                                              : std::string("unlock notice dropped (no unlock view): extra slot"));
}

void IdleHooks::SetCurMoney(const mpz_class& money) {
    if (Get().setCurMoney) {
        Get().setCurMoney(money);
        return;
    }
    GameData::Instance().SetCurMoney(money);
}
