/*
 * Exercises the Facade singleton: registering mediators, proxies and commands, and delivering
 * notifications to them. Recorder and CountingCommand write what happens to them into one shared
 * trace, which the fixture owns and exposes through g_trace. A test registers its parts, clears
 * the trace to drop the registration entries, sends a notification and compares the exact
 * sequence. That sequence shows the delivery rules: the command runs first, then mediators from
 * newest to oldest, and changes made by a handler take effect in the middle of a walk.
 */
#include "framework/app/facade.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "framework/app/command.h"
#include "framework/app/mediator.h"
#include "framework/app/proxy.h"

namespace {

using engine::LogLevel;

// Points at the trace of the running FacadeTest and is null outside one. The recorders dereference
// it unchecked, so they may only be called while that fixture lives.
std::vector<std::string>* g_trace = nullptr;

// Logs its registration, removal and deliveries under its mediator name, and lets a test inject
// behaviour into delivery through onHandle.
class Recorder : public Mediator {
  public:
    Recorder(std::string name, std::vector<std::string> interests)
        : Mediator(std::move(name)), interests_(std::move(interests)) {}
    std::vector<std::string> ListNotificationInterests() override { return interests_; }
    void HandleNotification(const std::string& n, const std::any& body, const std::string&) override {
        g_trace->push_back(MediatorName() + ":" + n);
        // The pointer form of any_cast yields null on a type mismatch, so a body of another type
        // or an empty one leaves lastInt unchanged.
        if (const int* v = std::any_cast<int>(&body)) lastInt = *v;
        // Runs after the trace entry, so whatever the hook causes appears behind it, as in "B:x",
        // "rem B".
        if (onHandle) onHandle();
    }
    void OnRegister() override { g_trace->push_back("reg " + MediatorName()); }
    void OnRemove() override { g_trace->push_back("rem " + MediatorName()); }

    std::function<void()> onHandle;
    int lastInt = -1;

  private:
    std::vector<std::string> interests_;
};

class CountingCommand : public Command {
  public:
    void Execute(const std::string& n, const std::any&, const std::string&) override {
        ++count;
        g_trace->push_back("cmd:" + n);
        // Sends a second notification from inside the first. The name check keeps the nested one
        // from sending again if the command is also registered for it.
        if (n == "x") SendNotification("nested");
    }
    int count = 0;
};

class FacadeTest : public AppFixture {
  protected:
    FacadeTest() { g_trace = &trace; }
    // The trace is a member and is destroyed right after this body, so the global pointer must be
    // cleared here.
    ~FacadeTest() override { g_trace = nullptr; }

    // Registering writes "reg" plus the name to the trace, which is why tests clear the trace
    // before they send.
    std::shared_ptr<Recorder> Add(const std::string& name, std::vector<std::string> interests = {"x"}) {
        auto m = std::make_shared<Recorder>(name, std::move(interests));
        facade().RegisterMediator(m);
        return m;
    }
    Facade& facade() { return Facade::Instance(); }

    std::vector<std::string> trace;
};

TEST_F(FacadeTest, PlainInstanceInitialisesOnce) {
    Facade& first = Facade::Instance();
    EXPECT_EQ(&first, &Facade::Instance());
    // One warning after two Instance calls: the initialisation ran for the first call and was not
    // repeated.
    EXPECT_EQ(console().Count(LogLevel::Warning, "InitializeFacade"), 1u);
}

TEST_F(FacadeTest, NothingRegisteredDoesNothing) {
    facade().SendNotification("none");
    EXPECT_TRUE(trace.empty());
}

TEST_F(FacadeTest, NewestMediatorFirst) {
    Add("A");
    Add("B");
    Add("C");
    trace.clear();
    facade().SendNotification("x");
    EXPECT_EQ(trace, (std::vector<std::string>{"C:x", "B:x", "A:x"}));
}

TEST_F(FacadeTest, CommandAndItsSendsBeforeMediators) {
    auto cmd = std::make_shared<CountingCommand>();
    facade().RegisterCommand("x", cmd);
    Add("A", {"x", "nested"});
    trace.clear();
    facade().SendNotification("x");
    // Execute sends "nested" before it returns, so A receives that in full before "x" itself
    // reaches the mediators.
    EXPECT_EQ(trace, (std::vector<std::string>{"cmd:x", "A:nested", "A:x"}));
    facade().SendNotification("x");
    EXPECT_EQ(cmd->count, 2);  // the same instance every time
}

TEST_F(FacadeTest, BodyReachesHandlersOfItsType) {
    auto a = Add("A");
    facade().SendNotification("x", 7);
    EXPECT_EQ(a->lastInt, 7);
    facade().SendNotification("x", std::string("text"));
    // The string body reaches the handler too, but it does not cast to int, so 7 stays from the
    // send before.
    EXPECT_EQ(a->lastInt, 7);
}

TEST_F(FacadeTest, SelfRemovalLetsOthersReceive) {
    Add("A");
    auto b = Add("B");
    Add("C");
    b->onHandle = [this] { facade().RemoveMediator("B"); };
    trace.clear();
    facade().SendNotification("x");
    // Newest first gives C, B, A. B leaves while it is handling, and A, next in the walk, is
    // neither skipped nor served twice.
    EXPECT_EQ(trace, (std::vector<std::string>{"C:x", "B:x", "rem B", "A:x"}));
}

// The index walk re-read the list: removing one below made the current handler receive twice, two removals
// ran off the end.
TEST_F(FacadeTest, RemovingMediatorsBelowSkipsThemAndNoneReceivesTwice) {
    Add("A");
    Add("B");
    auto c = Add("C");
    auto d = Add("D");
    d->onHandle = [this] {
        facade().RemoveMediator("B");
        facade().RemoveMediator("A");
    };
    trace.clear();
    facade().SendNotification("x");
    // D goes first and removes B and A before their turn. C, which sits between D and the removed
    // ones, still receives exactly once.
    EXPECT_EQ(trace, (std::vector<std::string>{"D:x", "rem B", "rem A", "C:x"}));
    (void)c;
}

TEST_F(FacadeTest, RemovingEveryoneMidWalkEndsCleanly) {
    Add("A");
    auto b = Add("B");
    b->onHandle = [this] {
        facade().RemoveMediator("A");
        facade().RemoveMediator("B");
    };
    trace.clear();
    facade().SendNotification("x");
    EXPECT_EQ(trace, (std::vector<std::string>{"B:x", "rem A", "rem B"}));
    // With its last mediator gone, the name itself is dropped, even though that happened during
    // its own delivery.
    EXPECT_FALSE(facade().HasInterest("x"));
}

TEST_F(FacadeTest, MediatorRegisteredDuringDeliveryWaits) {
    auto a = Add("A");
    a->onHandle = [this] {
        // Without this check the second send would try to register "late" again and be refused
        // with an error.
        if (!facade().HasMediator("late")) Add("late");
    };
    trace.clear();
    facade().SendNotification("x");
    // The newcomer is registered at once but does not get the "x" in progress; on the next send it
    // comes first as the newest.
    EXPECT_EQ(trace, (std::vector<std::string>{"A:x", "reg late"}));
    trace.clear();
    facade().SendNotification("x");
    EXPECT_EQ(trace, (std::vector<std::string>{"late:x", "A:x"}));
}

// A taken name used to append the mediator again and rerun OnRegister; removal then left one copy.
TEST_F(FacadeTest, DuplicateMediatorNameIsRefused) {
    auto first = Add("A");
    // Carries the extra interest "y", so the test can see that a refused mediator leaves no part
    // of itself behind.
    auto second = std::make_shared<Recorder>("A", std::vector<std::string>{"x", "y"});
    EXPECT_FALSE(facade().RegisterMediator(second));
    EXPECT_TRUE(console().Contains(LogLevel::Error, "A"));
    EXPECT_EQ(facade().RetrieveMediator("A"), first);
    EXPECT_EQ(facade().InterestCount("x"), 1u);
    EXPECT_FALSE(facade().HasInterest("y"));
    // A single entry shows that OnRegister did not run for the refused mediator.
    EXPECT_EQ(trace, (std::vector<std::string>{"reg A"}));
    facade().RemoveMediator("A");
    trace.clear();
    facade().SendNotification("x");
    EXPECT_TRUE(trace.empty());
}

TEST_F(FacadeTest, SameInstanceTwiceIsRefused) {
    auto a = Add("A");
    EXPECT_FALSE(facade().RegisterMediator(a));
    trace.clear();
    facade().SendNotification("x");
    EXPECT_EQ(trace, (std::vector<std::string>{"A:x"}));
}

TEST_F(FacadeTest, LastInterestedRemovalDropsTheName) {
    Add("A", {"x", "y"});
    Add("B", {"y"});
    EXPECT_NE(facade().RemoveMediator("A"), nullptr);
    // A alone wanted "x", so that name disappears; "y" drops from two interested mediators to one.
    EXPECT_FALSE(facade().HasInterest("x"));
    EXPECT_EQ(facade().InterestCount("y"), 1u);
    trace.clear();
    facade().SendNotification("x");
    facade().SendNotification("y");
    EXPECT_EQ(trace, (std::vector<std::string>{"B:y"}));
}

TEST_F(FacadeTest, RemovalNeverTakesAnotherMediator) {
    Add("A");
    Add("B");
    facade().RemoveMediator("B");
    EXPECT_EQ(facade().InterestCount("x"), 1u);
    EXPECT_TRUE(facade().HasMediator("A"));
}

TEST_F(FacadeTest, UnknownNamesWriteErrorsAndChangeNothing) {
    Add("A");
    EXPECT_EQ(facade().RemoveMediator("nope"), nullptr);
    EXPECT_EQ(facade().RetrieveProxy("nope"), nullptr);
    EXPECT_EQ(facade().RemoveProxy("nope"), nullptr);
    EXPECT_EQ(facade().RetrieveMediator("nope"), nullptr);
    // Four calls with unknown names but three errors: one of them misses without an error.
    // RemoveCommand comes after the count and is not covered by it.
    EXPECT_EQ(console().Count(LogLevel::Error), 3u);
    facade().RemoveCommand("nope");
    EXPECT_EQ(facade().MediatorCount(), 1u);
}

class NamedProxy : public Proxy {
  public:
    using Proxy::Proxy;
    void OnRegister() override { ++registered; }
    void OnRemove() override { ++removed; }
    int registered = 0, removed = 0;
};

TEST_F(FacadeTest, ProxiesAndCommandsKeepTheFirstRegistration) {
    auto p1 = std::make_shared<NamedProxy>("P", 1);
    auto p2 = std::make_shared<NamedProxy>("P", 2);
    EXPECT_TRUE(facade().RegisterProxy(p1));
    EXPECT_FALSE(facade().RegisterProxy(p2));
    // The refused proxy must not see OnRegister; the name P keeps the first instance.
    EXPECT_EQ(p2->registered, 0);
    EXPECT_EQ(facade().RetrieveProxy("P"), p1);
    auto c1 = std::make_shared<CountingCommand>();
    EXPECT_TRUE(facade().RegisterCommand("n", c1));
    EXPECT_FALSE(facade().RegisterCommand("n", std::make_shared<CountingCommand>()));
    EXPECT_EQ(console().Count(LogLevel::Error), 2u);
    EXPECT_EQ(facade().RemoveProxy("P"), p1);
    EXPECT_EQ(p1->removed, 1);
    EXPECT_FALSE(facade().HasProxy("P"));
}

TEST_F(FacadeTest, HandlerExceptionLeavesFacadeConsistent) {
    auto a = Add("A");
    Add("B");
    a->onHandle = [] { throw std::runtime_error("boom"); };
    // B receives first, then A throws, and the exception passes through SendNotification to the
    // caller.
    EXPECT_THROW(facade().SendNotification("x"), std::runtime_error);
    // Disarms the handler so that the next send can complete; both mediators then receive once, in
    // the usual order.
    a->onHandle = nullptr;
    trace.clear();
    facade().SendNotification("x");
    EXPECT_EQ(trace, (std::vector<std::string>{"B:x", "A:x"}));
}

TEST_F(FacadeTest, ObserverSeesEveryNameBeforeDelivery) {
    std::vector<std::string> seen;
    Facade::SetObserver([&](const std::string& n) { seen.push_back(n); });
    facade().RegisterCommand("x", std::make_shared<CountingCommand>());
    facade().SendNotification("x");
    // Nobody is registered for "nested", yet it is observed: the observer sees names that have no
    // receiver as well.
    EXPECT_EQ(seen, (std::vector<std::string>{"x", "nested"}));
}

}  // namespace
