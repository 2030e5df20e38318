#include "framework/core/fsm_machine.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core_fixture.h"

namespace {

enum class Id { A, B, C, Unregistered };

struct Owner {
    std::vector<std::string> calls;
    FSMMachine<Owner*, Id>* fsm = nullptr;
    bool bChangesToC = false;
};

class Recording : public FSMState<Owner*, Id> {
  public:
    Recording(Id id, std::string name) : id_(id), name_(std::move(name)) {}
    Id StateID() const override { return id_; }
    void Enter() override {
        FSMState::Enter();
        entity->calls.push_back("Enter " + name_);
        if (id_ == Id::B && entity->bChangesToC) entity->fsm->ChangeState(Id::C);
    }
    void Exit() override {
        FSMState::Exit();
        entity->calls.push_back("Exit " + name_);
    }

  private:
    Id id_;
    std::string name_;
};

class NoId : public FSMState<Owner*, Id> {};

class FsmTest : public CoreFixture {
  protected:
    FsmTest() : fsm(&owner) {
        owner.fsm = &fsm;
        a = fsm.RegisterState(std::make_unique<Recording>(Id::A, "A"));
        b = fsm.RegisterState(std::make_unique<Recording>(Id::B, "B"));
        c = fsm.RegisterState(std::make_unique<Recording>(Id::C, "C"));
    }
    Owner owner;
    FSMMachine<Owner*, Id> fsm;
    FSMState<Owner*, Id>* a = nullptr;
    FSMState<Owner*, Id>* b = nullptr;
    FSMState<Owner*, Id>* c = nullptr;
};

TEST_F(FsmTest, NestedChangeFromEnter) {
    fsm.ChangeState(Id::A);
    owner.bChangesToC = true;
    owner.calls.clear();
    fsm.ChangeState(Id::B);
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"Exit A", "Enter B", "Exit B", "Enter C"}));
    EXPECT_EQ(fsm.GetCurrentState(), Id::C);
}

TEST_F(FsmTest, ChangeToTheSameStateDoesNothing) {
    fsm.ChangeState(Id::A);
    Step(1);
    fsm.FSMUpdate();
    owner.calls.clear();
    EXPECT_EQ(fsm.ChangeState(Id::A), a);
    EXPECT_TRUE(owner.calls.empty());
    EXPECT_FLOAT_EQ(a->_curTime, 0.02f);
}

TEST_F(FsmTest, UnknownIdThrowsWithoutExit) {
    fsm.ChangeState(Id::A);
    owner.calls.clear();
    try {
        fsm.ChangeState(Id::Unregistered);
        FAIL();
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "There is no State assiciated with that definition");
    }
    EXPECT_TRUE(owner.calls.empty());
    EXPECT_EQ(fsm.GetCurrentState(), Id::A);
}

TEST_F(FsmTest, TimeInStateCountsScaledDeltaAndRestarts) {
    EXPECT_EQ(fsm.GetCurrentState(), Id::A);  // the default id with no state
    fsm.ChangeState(Id::B);
    for (int i = 0; i < 3; ++i) {
        Step(1, 0.02);
        fsm.FSMUpdate();
    }
    EXPECT_NEAR(b->_curTime, 0.06f, 1e-6f);
    fsm.ChangeState(Id::A);
    fsm.ChangeState(Id::B);
    EXPECT_EQ(b->_curTime, 0.0f);
}

TEST_F(FsmTest, ChangeToNullLeavesNoState) {
    fsm.ChangeState(Id::B);
    owner.calls.clear();
    fsm.ChangeState(nullptr);
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"Exit B"}));
    EXPECT_EQ(fsm.CurrentState(), nullptr);
    fsm.FSMUpdate();  // nothing to step
    EXPECT_EQ(owner.calls.size(), 1u);
}

TEST_F(FsmTest, RegistrationFailures) {
    EXPECT_EQ(fsm.RegisterState(nullptr), nullptr);
    auto duplicate = std::make_unique<Recording>(Id::A, "A2");
    auto* raw = duplicate.get();
    (void)raw;
    EXPECT_THROW(fsm.RegisterState(std::move(duplicate)), std::invalid_argument);
    EXPECT_EQ(fsm.GetState(Id::A), a);  // the first registration stays
    try {
        fsm.RegisterState(std::make_unique<NoId>());
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "State ID not spicified in child class");
    }
}

}  // namespace
