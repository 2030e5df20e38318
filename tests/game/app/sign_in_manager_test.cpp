/*
 * Checks the sign-in record, a row of slots joined by "|" and stored under the preference key
 * "SignIn", where "0" is a free slot and a signed one holds its date as month/day/year. Each test
 * sets a manual clock, signs in through the singleton, and then looks at the live instance or
 * drops it and lets a new one load the stored text. The date decides everything: a slot counts as
 * today's only when its text equals the current local date. Because the instance loads the record
 * when it is made, stored text and clock have to be in place before it is first used.
 */
#include "game/app/sign_in_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/clock.h"
#include "engine/platform/preferences.h"
#include "framework/core/core_testing.h"
#include "tests/framework/app/app_fixture.h"

namespace {

class SignInManagerTest : public AppFixture {
  protected:
    // Preferences and instance are both reset, since a manager left from an earlier test would
    // keep its loaded slots whatever the preferences hold. The destructor does the same for the
    // tests that follow.
    SignInManagerTest() {
        engine::Preferences::Install(nullptr);
        Lum::CoreTesting::ResetSingleton<SignInManager>();
        SetLocalDay(2024, 3, 1);
    }
    ~SignInManagerTest() override {
        Lum::CoreTesting::ResetSingleton<SignInManager>();
        engine::Preferences::Install(nullptr);
    }

    // Local noon of that day, two hours east of UTC.
    void SetLocalDay(int year, int month, int day) {
        engine::ManualClock& clock = *world->manualClock();
        // The offset is in minutes: 10:00 UTC plus 120 minutes is 12:00 local, far enough from
        // midnight that the local and UTC dates agree.
        clock.SetLocalOffset(120);
        clock.SetUtcNow(engine::FromUtcFields({year, month, day, 10, 0, 0, 0}));
    }
    static SignInManager& signIn() { return *SignInManager::Instance(); }
    // The record as stored, read back by a new instance.
    static SignInManager& Reloaded() {
        Lum::CoreTesting::ResetSingleton<SignInManager>();
        return signIn();
    }
};

TEST_F(SignInManagerTest, AFreshRecordIsThirtyZeroSlotsWrittenAtFirstLoad) {
    EXPECT_FALSE(engine::Preferences::HasKey("SignIn"));
    SignInManager& s = signIn();
    std::string fresh = "0";
    // Starts at 1 because the first "0" is already there, giving 30 zeros with 29 separators and
    // none at the end.
    for (int i = 1; i < 30; ++i) fresh += "|0";
    EXPECT_EQ(engine::Preferences::GetString("SignIn"), fresh);
    EXPECT_EQ(s.SignIns(), fresh);
    EXPECT_EQ(s.days().size(), 30u);
    EXPECT_EQ(s.GetLastID(), 0);
    EXPECT_EQ(s.GetBeginID(), 0);
    EXPECT_FALSE(s.IsSignIn());
    EXPECT_FALSE(s.IsSignInAll());
    // With an index the answer is a number, not a yes or no: 0 for a free slot, 1 for one signed
    // today, 2 for one signed on another date.
    EXPECT_EQ(s.IsSignIn(0), 0);
}

TEST_F(SignInManagerTest, TodayIsTheLocalDateMonthFirst) {
    // 23:30 UTC on the 31st of January is the 1st of February two hours east.
    engine::ManualClock& clock = *world->manualClock();
    clock.SetLocalOffset(120);
    clock.SetUtcNow(engine::FromUtcFields({2024, 1, 31, 23, 30, 0, 0}));
    EXPECT_EQ(SignInManager::Today(), "02/01/2024");
}

TEST_F(SignInManagerTest, SevenSignInsOnSevenDays) {
    for (int day = 1; day <= 7; ++day) {
        SetLocalDay(2024, 3, day);
        // A new instance each day, so every sign-in has to find the next free slot from the stored
        // text alone.
        SignInManager& s = Reloaded();
        ASSERT_FALSE(s.IsSignIn()) << day;
        s.DoSignIn();
    }
    SignInManager& s = Reloaded();
    EXPECT_EQ(s.days()[0], "03/01/2024");
    EXPECT_EQ(s.days()[6], "03/07/2024");
    // The last ID counts from one while slots count from zero: seven filled slots, 0 to 6, give 7.
    // Slot 6 holds today's date and so reads 1, slot 0 an earlier date and reads 2, and slot 7 is
    // still free and reads 0.
    EXPECT_EQ(s.GetLastID(), 7);
    EXPECT_EQ(s.GetBeginID(), 1);
    EXPECT_TRUE(s.IsSignIn());
    EXPECT_EQ(s.IsSignIn(6), 1);
    EXPECT_EQ(s.IsSignIn(0), 2);
    EXPECT_EQ(s.IsSignIn(7), 0);
}

TEST_F(SignInManagerTest, DoSignInWritesAtOnceButLeavesTheLoadedText) {
    SignInManager& s = signIn();
    const std::string loaded = s.SignIns();
    s.DoSignIn();
    // SignIns returns the text as it was loaded, so after a sign-in it lags behind both the slots
    // and the stored preference until the next load.
    EXPECT_EQ(s.SignIns(), loaded);
    // Eleven characters are the ten of the date plus the separator, which shows that the date
    // replaced the "0" of the first slot.
    EXPECT_EQ(engine::Preferences::GetString("SignIn").substr(0, 11), "03/01/2024|");
    EXPECT_EQ(s.GetLastID(), 1);
    // Two on one day fill two slots: callers ask IsSignIn first.
    s.DoSignIn();
    EXPECT_EQ(s.days()[1], "03/01/2024");
    EXPECT_EQ(s.GetLastID(), 2);
}

TEST_F(SignInManagerTest, AFullRecordGivesLastIdZeroAndStaysUnchanged) {
    SignInManager& s = signIn();
    for (int i = 0; i < 30; ++i) {
        // April has 30 days, so each of the 30 slots gets a valid date of its own.
        SetLocalDay(2024, 4, 1 + i);
        s.DoSignIn();
    }
    EXPECT_TRUE(s.IsSignInAll());
    // A full record gives the same 0 for both IDs as an empty one. Only IsSignInAll tells the two
    // apart.
    EXPECT_EQ(s.GetLastID(), 0);
    EXPECT_EQ(s.GetBeginID(), 0);
    const std::string full = engine::Preferences::GetString("SignIn");
    // A date not yet in the record, so the sign-in is turned down because no slot is free and not
    // because today is already signed.
    SetLocalDay(2024, 5, 15);
    s.DoSignIn();
    EXPECT_EQ(engine::Preferences::GetString("SignIn"), full);
    EXPECT_TRUE(Reloaded().IsSignInAll());
}

TEST_F(SignInManagerTest, TheFirstAndTheEleventhOfAMonthAreToldApart) {
    // The later date is stored first and the clock then goes back. Slot 0 holds "03/11/2024" while
    // today is "03/01/2024", so it reads 2: dates are compared for equality, not for order, and a
    // match on part of the text is not enough.
    SetLocalDay(2024, 3, 11);
    signIn().DoSignIn();
    SetLocalDay(2024, 3, 1);
    SignInManager& s = Reloaded();
    EXPECT_FALSE(s.IsSignIn());
    EXPECT_EQ(s.IsSignIn(0), 2);
    EXPECT_FALSE(s.CheckDay("03/11/2024"));
    EXPECT_TRUE(s.CheckDay("03/01/2024"));
}

TEST_F(SignInManagerTest, SignInsSetWritesTheTextWithoutSplittingIt) {
    SignInManager& s = signIn();
    // The setter changes the stored text only. The live instance keeps its 30 free slots, and the
    // two-slot record appears after a reload, which also shows that the slot count follows the
    // text and is not fixed at 30.
    s.SignIns("03/01/2024|0");
    EXPECT_EQ(engine::Preferences::GetString("SignIn"), "03/01/2024|0");
    EXPECT_EQ(s.days().size(), 30u);
    EXPECT_EQ(s.GetLastID(), 0);
    SignInManager& again = Reloaded();
    EXPECT_EQ(again.days().size(), 2u);
    EXPECT_EQ(again.GetLastID(), 1);
}

TEST_F(SignInManagerTest, ASlotOutsideTheRecordIsZeroWithAnError) {
    SignInManager& s = signIn();
    // One below the first slot, one past the last (29), and one far beyond. Each gives a single
    // error and the same 0 as a free slot.
    for (int index : {-1, 30, 1000}) {
        console().Clear();
        EXPECT_EQ(s.IsSignIn(index), 0) << index;
        EXPECT_EQ(console().Count(engine::LogLevel::Error, "no sign-in slot"), 1u) << index;
    }
}

}  // namespace
