#include "game/floor/drinks_table.h"

#include <gtest/gtest.h>

#include "tests/game/floor/serve_fixture.h"

namespace {

class DrinksTableTest : public ServeFixture {};

TEST_F(DrinksTableTest, ChairsAreTheActiveOnesInOrderEachWithItsOwnHiddenCounter) {
    engine::SceneObject& object = Make("Table");
    engine::SceneObject& model = Make("Model", &object.transform());
    auto addChair = [&](const std::string& name, engine::Transform& parent, bool points = true) -> engine::SceneObject& {
        engine::SceneObject& chairObject = Make(name, &parent);
        auto& chair = chairObject.AddComponent<DrinksChair>();
        if (points) {
            chair.customerPoint = engine::Ref<engine::Transform>(&Make("c", &chairObject.transform()).transform());
            chair.waiterPoint = engine::Ref<engine::Transform>(&Make("w", &chairObject.transform()).transform());
        }
        return chairObject;
    };
    engine::SceneObject& group = Make("group", &model.transform());
    addChair("a", group.transform());
    addChair("hidden", model.transform()).SetActive(false);
    addChair("nopoints", model.transform(), false);
    addChair("b", model.transform());
    engine::SceneObject& holder = Make("ui", &object.transform());
    engine::SceneObject& templ = Make("timeCounter", &holder.transform(), {0, 2, 0});
    templ.transform().SetLocalScale({2, 2, 2});
    auto& attributes = object.AddComponent<DrinksTableAttributes>();
    attributes.modelPoint = engine::Ref<engine::Transform>(&model.transform());
    attributes._timeCounter = engine::Ref<TimeCounter>(&templ.AddComponent<TimeCounter>());
    DrinksTable& made = object.AddComponent<DrinksTable>();

    ASSERT_EQ(attributes.GetChairCount(), 2);
    EXPECT_EQ(attributes.GetDrinksChiar(0)->name(), "a");
    EXPECT_EQ(attributes.GetDrinksChiar(1)->name(), "b");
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
    object.AddComponent<DrinksTableAttributes>();
    DrinksTable& made = object.AddComponent<DrinksTable>();
    EXPECT_EQ(made.Attributes()->GetChairCount(), 0);
    EXPECT_TRUE(console().Contains(engine::LogLevel::Error, "Bare"));
}

TEST_F(DrinksTableTest, SeatingPutsTheChairIntoTheActiveListAndFreeingTakesItOut) {
    MakeTable();
    DrinksChair* chair = Seat(1);
    EXPECT_EQ(BuildingMgr::Instance()->DrinkingChairs().size(), 1u);
    EXPECT_EQ(table->Attributes()->FindChairInIdle(), table->Attributes()->GetDrinksChiar(0));
    chair->SetDrinkCustomer(nullptr);
    EXPECT_TRUE(BuildingMgr::Instance()->DrinkingChairs().empty());
    EXPECT_FALSE(chair->TimeCounter->object().activeSelf());
}

}  // namespace
