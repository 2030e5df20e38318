#pragma once
// SignInManager: the 30-slot daily sign-in record under the preference key "SignIn". A slot is "0" until
// signed, then the local date of the sign-in as "MM/dd/yyyy"; slots fill from the first.
//
//   SignInManager* signIn = SignInManager::Instance();       // loads, or writes a fresh record
//   if (!signIn->IsSignIn()) signIn->DoSignIn();
//   int row = signIn->GetBeginID();                          // the row of six slots holding the next one
//
// The record is read once, when the instance is made; DoSignIn writes it at once but leaves SignIns() as
// loaded. Dates come from the current World's clock (local fields).
#include <string>
#include <vector>

#include "framework/core/singleton.h"

class SignInManager : public Singleton<SignInManager> {
  public:
    static constexpr const char* kKey = "SignIn";
    static constexpr int kSlots = 30;
    static constexpr int kRow = 6;

    void Init() override { InitSignInData(); }

    const std::string& SignIns() const { return m_signIns; }
    // Stores the text and writes it under the key; the slots are not split again.
    void SignIns(const std::string& value);

    // True when data contains today's date text.
    bool CheckDay(const std::string& data) const;
    bool IsSignInAll() const;
    bool IsSignIn() const;
    // 0 not signed, 1 signed today, 2 signed on another day; 0 with an error line outside the slots.
    int IsSignIn(int index) const;
    // Today's date into the first "0" slot, then the whole record written (again unchanged when full).
    void DoSignIn();
    // The first "0" slot, or 0 when every slot is signed.
    int GetLastID() const;
    int GetBeginID() const { return GetLastID() / kRow; }

    const std::vector<std::string>& days() const { return m_days; }
    // Today's local date as the slots hold it.
    static std::string Today();

  private:
    friend class Singleton<SignInManager>;
    SignInManager() = default;

    void InitSignInData();

    std::string m_signIns;
    std::vector<std::string> m_days;
};
