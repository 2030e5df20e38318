#pragma once
// CurrencyType: the player's currency record as stored under "curCurrency" ({"gold": n, "diamond": m}).
struct CurrencyType {
    int gold = 0;
    int diamond = 0;

    CurrencyType operator+(const CurrencyType& other) const { return {gold + other.gold, diamond + other.diamond}; }
};
