/*
 * Checks how a drinks table gathers its chairs and how a locked table is sold. The chair tests
 * build a table, then read its chairs, their counters and the shared list of occupied chairs. The
 * purchase tests mostly follow one order: set the money, step once so each table enters its
 * initial state, begin the bar so that saved or free tables unlock and one locked table is
 * offered, then step again so its button shows. A click is then judged by its traces in the
 * balance, saved data, sound, effects and table state.
 */
#include "game/floor/drinks_table.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/ui.h"
#include "game/floor/drinks_table_lock.h"
#include "tests/game/floor/purchase_fixture.h"

namespace {

class DrinksTableTest : public ServeFixture {};

TEST_F(DrinksTableTest, ChairsAreTheActiveOnesInOrderEachWithItsOwnHiddenCounter) {
    engine::SceneObject& object = Make("Table");
    engine::SceneObject& model = Make("Model", &object.transform());
    // With points set to false the chair lacks both customerPoint and waiterPoint. Such a chair is
    // left out of the table and reported by name in an error.
    auto addChair = [&](const std::string& name, engine::Transform& parent, bool points = true) -> engine::SceneObject& {
        engine::SceneObject& chairObject = Make(name, &parent);
        auto& chair = chairObject.AddComponent<DrinksChair>();
        if (points) {
            chair.customerPoint = engine::Ref<engine::Transform>(&Make("c", &chairObject.transform()).transform());
            chair.waiterPoint = engine::Ref<engine::Transform>(&Make("w", &chairObject.transform()).transform());
        }
        return chairObject;
    };
    // Chair "a" sits inside a group and "b" directly under the model, so the test covers both
    // nested chairs and the order of the hierarchy.
    engine::SceneObject& group = Make("group", &model.transform());
    addChair("a", group.transform());
    addChair("hidden", model.transform()).SetActive(false);
    addChair("nopoints", model.transform(), false);
    addChair("b", model.transform());
    engine::SceneObject& holder = Make("ui", &object.transform());
    engine::SceneObject& templ = Make("timeCounter", &holder.transform(), {0, 2, 0});
    // A scale other than 1 shows that the counters made for the chairs keep the template's scale.
    templ.transform().SetLocalScale({2, 2, 2});
    auto& attributes = object.AddComponent<DrinksTableAttributes>();
    attributes.modelPoint = engine::Ref<engine::Transform>(&model.transform());
    attributes._timeCounter = engine::Ref<TimeCounter>(&templ.AddComponent<TimeCounter>());
    attributes.moneyHeap = engine::Ref<MoneyHeap>(&Make("heap", &object.transform()).AddComponent<MoneyHeap>());
    // Added last, when the model, counter template and heap are already set. No frame runs before
    // the checks, so the chairs must be there as soon as the table is.
    DrinksTable& made = object.AddComponent<DrinksTable>();

    // Four chairs were added; the inactive one and the one without points drop out, which leaves
    // "a" and "b" at indexes 0 and 1.
    ASSERT_EQ(attributes.GetChairCount(), 2);
    EXPECT_EQ(attributes.GetDrinksChiar(0)->name(), "a");
    EXPECT_EQ(attributes.GetDrinksChiar(1)->name(), "b");
    // An index outside 0 to 1 gives null on either side, so callers can probe without checking the
    // count first.
    EXPECT_EQ(attributes.GetDrinksChiar(-1), nullptr);
    EXPECT_EQ(attributes.GetDrinksChiar(2), nullptr);
    EXPECT_TRUE(console().Contains(engine::LogLevel::Error, "nopoints"));
    EXPECT_FALSE(templ.activeSelf());
    TimeCounter* first = attributes.GetDrinksChiar(0)->TimeCounter.Get();
    TimeCounter* second = attributes.GetDrinksChiar(1)->TimeCounter.Get();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->transform().parent(), &holder.transform());
    EXPECT_EQ(first->transform().localScale(), engine::Vector3(2, 2, 2));
    EXPECT_FALSE(first->object().activeSelf());
    EXPECT_EQ(attributes.GetDrinksChiar(0)->DrinksTable.Get(), &made);
}

TEST_F(DrinksTableTest, ATableWithoutModelOrCounterOffersNoChairs) {
    engine::SceneObject& object = Make("Bare");
    // Both modelPoint and _timeCounter stay unset. The table must survive that with zero chairs
    // and an error that carries its name.
    object.AddComponent<DrinksTableAttributes>();
    DrinksTable& made = object.AddComponent<DrinksTable>();
    EXPECT_EQ(made.Attributes()->GetChairCount(), 0);
    EXPECT_TRUE(console().Contains(engine::LogLevel::Error, "Bare"));
}

TEST_F(DrinksTableTest, SeatingPutsTheChairIntoTheActiveListAndFreeingTakesItOut) {
    MakeTable();
    DrinksChair* chair = Seat(1);
    EXPECT_EQ(BuildingMgr::Instance()->DrinkingChairs().size(), 1u);
    // Chair 1 is taken, so the search for a free chair gives chair 0.
    EXPECT_EQ(table->Attributes()->FindChairInIdle(), table->Attributes()->GetDrinksChiar(0));
    // A null customer is the way to free a chair; it also takes the chair off the shared list and
    // hides its counter.
    chair->SetDrinkCustomer(nullptr);
    EXPECT_TRUE(BuildingMgr::Instance()->DrinkingChairs().empty());
    EXPECT_FALSE(chair->TimeCounter->object().activeSelf());
}

// A locked table for sale, with its overhead UI, purchase button and label, and an appearance animation.
class TablePurchaseTest : public PurchaseFixture {
  protected:
    // Gives the table its id and price, the button with its label, and a "show" animation for the
    // moment of unlocking. The table starts in Lock.
    DrinksTable& MakeShopTable(int id, int price) {
        DrinksTable& made = MakeTable(2, [&](DrinksTableAttributes& attributes) {
            attributes._id = id;
            attributes.unlockMoney = price;
            engine::Transform& self = attributes.transform();
            engine::SceneObject& view = Make("viewPoint", &self);
            attributes.viewPoint = engine::Ref<engine::Transform>(&view.transform());
            engine::SceneObject& button = Make("btnUnlock", &view.transform());
            attributes.btnUnlock = engine::Ref<engine::Button>(&button.AddComponent<engine::Button>());
            attributes.txtUnlockMoney =
                engine::Ref<engine::Text>(&Make("txtUnlockMoney", &button.transform()).AddComponent<engine::Text>());
            auto& animator = Make("show", &self).AddComponent<engine::Animator>();
            // A failed assertion here leaves only the callback, so the table would still be
            // returned, but without its showAnimator.
            ASSERT_TRUE(showController.Parse(R"({"states":[{"name":"idle"},{"name":"show","length":0.5}]})").ok());
            // The tables share the fixture's controller by reference, so it must not be a local of
            // this method.
            animator.SetController(engine::Ref<engine::AnimatorController>(&showController));
            attributes.showAnimator = engine::Ref<engine::Animator>(&animator);
        });
        // Read at the first step, so a test may still replace it before then, as the last one
        // does.
        made.initState = EDrinksTableState::Lock;
        return made;
    }
    static DrinksTableAttributes& Of(DrinksTable& t) { return *t.Attributes(); }
    static bool ModelShown(DrinksTable& t) { return Of(t).modelPoint->object().activeSelf(); }
    static bool ButtonShown(DrinksTable& t) { return Of(t).btnUnlock->object().activeSelf(); }
    static EDrinksTableState State(DrinksTable& t) { return t.AI()->GetCurrentState(); }

    engine::AnimatorController showController;
};

TEST_F(TablePurchaseTest, BeginUnlocksBySavedRecordOrFreePriceAndRefillsTheHeap) {
    struct Case {
        const char* name;
        bool saved;
        std::int64_t savedMoney;
        int price;
        EDrinksTableState state;
    };
    const Case cases[] = {
        {"saved", true, 250, 150, EDrinksTableState::Idle},
        {"free", false, 0, 0, EDrinksTableState::Idle},
        {"for sale", false, 0, 150, EDrinksTableState::Lock},
    };
    // Set before the bar begins, because each heap is later expected to report this value as its
    // unit.
    configuration->_unitMoney = 25;
    int id = 1;
    std::vector<DrinksTable*> tables;
    for (const Case& c : cases) {
        // The record has to be there before the bar begins, as that is when a saved table is
        // unlocked and its heap gets the 250 back.
        if (c.saved) idle->Data->SetOwnDrinksTable(id, c.savedMoney);
        tables.push_back(&MakeShopTable(id++, c.price));
    }
    Step();  // Lock entered from the scene's initState
    BeginBar();
    Step();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        DrinksTable& t = *tables[i];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(State(t), c.state);
        EXPECT_EQ(Of(t).IsUnlocked, c.state == EDrinksTableState::Idle);
        EXPECT_EQ(ModelShown(t), c.state == EDrinksTableState::Idle);
        EXPECT_EQ(Of(t).moneyHeap->TableID(), Of(t).ID());
        EXPECT_EQ(Of(t).moneyHeap->TotalPrice(), c.savedMoney);
        EXPECT_EQ(Of(t).moneyHeap->Unit(), 25);
    }
    // Three tables enter Lock once each in the first step. A fourth message would mean that
    // beginning the bar had entered the state again.
    EXPECT_EQ(console().Count(engine::LogLevel::Info, "Table Enter Lock State"), 3u)
        << "Begin leaves the table for sale in the Lock it entered first";
    EXPECT_TRUE(Of(*tables[2]).IsShowUI) << "the only locked table is offered";
    EXPECT_TRUE(ButtonShown(*tables[2]));
    EXPECT_EQ(Of(*tables[2]).txtUnlockMoney->text(), "$150");
    EXPECT_FALSE(ButtonShown(*tables[0]));
}

TEST_F(TablePurchaseTest, BuyingWithExactlyThePriceUnlocksAndOffersTheNextTable) {
    DrinksTable& first = MakeShopTable(2, 150);
    DrinksTable& next = MakeShopTable(3, 400);
    // Exactly the price of the first table: 150 - 150 leaves 0, so a balance equal to the price
    // must be accepted.
    SetMoney(150);
    Step();
    BeginBar();
    Step();
    ASSERT_TRUE(ButtonShown(first));
    // Only one locked table is offered at a time; the second waits until the first is bought.
    EXPECT_FALSE(ButtonShown(next));
    Of(first).btnUnlock->SimulateClick();

    EXPECT_EQ(Money(), 0);
    // The new balance is stored as text during the click itself, with no step in between.
    EXPECT_EQ(engine::Preferences::GetString("curMoney"), "0");
    EXPECT_EQ(LastSound(), "UseMoneyUnlock");
    EXPECT_EQ(Effects(), 1u);
    EXPECT_TRUE(Of(first).IsUnlocked);
    EXPECT_TRUE(idle->Data->GetOwnDrinksTable(2));
    EXPECT_EQ(State(first), EDrinksTableState::Idle);
    EXPECT_TRUE(ModelShown(first));
    EXPECT_FALSE(ButtonShown(first));
    // The click handler is removed on purchase, so the button can no longer reach this table.
    EXPECT_FALSE(first.HasUnlockHandler());
    ASSERT_FALSE(Of(first).showAnimator->calls().empty());
    const engine::AnimatorCall& shown = Of(first).showAnimator->calls().back();
    EXPECT_EQ(shown.name, "show");
    EXPECT_GE(shown.value, 0.0f);
    EXPECT_LE(shown.value, 1.0f);
    // The offer passes to the next table within the click, but its button and price label are
    // checked only after another step.
    EXPECT_TRUE(Of(next).IsShowUI);
    Step();
    EXPECT_TRUE(ButtonShown(next));
    EXPECT_EQ(Of(next).txtUnlockMoney->text(), "$400");
}

TEST_F(TablePurchaseTest, BuyingShortPlaysOnlyTheRefusal) {
    DrinksTable& t = MakeShopTable(2, 150);
    // One short of the price. The refusal must leave the balance, saved data and state as they
    // were, with the button still up for another try.
    SetMoney(149);
    Step();
    BeginBar();
    Step();
    Of(t).btnUnlock->SimulateClick();
    EXPECT_EQ(LastSound(), "NoEnoughMoney");
    EXPECT_EQ(Money(), 149);
    EXPECT_EQ(Effects(), 0u);
    EXPECT_EQ(State(t), EDrinksTableState::Lock);
    EXPECT_FALSE(Of(t).IsUnlocked);
    EXPECT_FALSE(idle->Data->GetOwnDrinksTable(2));
    EXPECT_TRUE(ButtonShown(t));
}

TEST_F(TablePurchaseTest, ASecondClickAfterThePurchaseTakesNothing) {
    DrinksTable& bought = MakeShopTable(2, 150);
    SetMoney(150);
    Step();
    BeginBar();
    Step();
    // Called directly, since the button loses its handler after a purchase and a simulated click
    // would not reach the method's own check.
    bought.OnClickUnlock();
    ASSERT_EQ(Money(), 0);
    // Enough for several purchases at 150, so a lack of money cannot be what stops the second
    // call.
    SetMoney(1000);
    // Forgets the sound of the first purchase, so the check below speaks for the second call
    // alone.
    ClearSound();
    bought.OnClickUnlock();
    EXPECT_EQ(Money(), 1000);
    EXPECT_EQ(LastSound(), "");
    EXPECT_EQ(Effects(), 1u);
}

TEST_F(TablePurchaseTest, ALockedTableAuthoredIdleShowsItsButtonButTakesNothing) {
    DrinksTable& misauthored = MakeShopTable(3, 150);
    // Replaces Lock before the first step, so the table enters Idle although it was never
    // unlocked.
    misauthored.initState = EDrinksTableState::Idle;
    SetMoney(1000);
    Step();
    ASSERT_TRUE(ButtonShown(misauthored));
    Of(misauthored).btnUnlock->SimulateClick();
    // The balance of 1000 covers the price of 150, so it is the state that blocks the sale.
    // Neither the purchase sound nor the refusal is played.
    EXPECT_EQ(Money(), 1000);
    EXPECT_EQ(LastSound(), "");
    EXPECT_EQ(Effects(), 0u);
    EXPECT_FALSE(Of(misauthored).IsUnlocked);
}

}  // namespace
