#pragma once
// GameData: the player's saved progress. The balance lives in the preference "curMoney" as decimal text
// and is read on first use.
//
//   GameData::Instance().AddCurMoney(-price);   // saves, publishes "moneyChangeNotify"
//   if (GameData::Instance().GetCurMoney() >= price) ...
//
// No lower bound is kept: callers check affordability before spending. Main thread only.
#include <optional>

#include <gmpxx.h>

class GameData {
  public:
    static GameData& Instance();
    // Forgets the balance read so far (the next read goes to the preferences again). Test fixtures only.
    static void ResetForTests();

    const mpz_class& GetCurMoney();
    // Sets the balance, writes "curMoney", publishes "moneyChangeNotify" (no body); returns the balance.
    mpz_class SetCurMoney(const mpz_class& money);
    // A negative amount spends.
    mpz_class AddCurMoney(const mpz_class& money);

  private:
    std::optional<mpz_class> _curMoney;
};
