// Authored event lists: listeners that fit, the invoke rules, their field values.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/authored_event.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"

namespace {

using engine::Ref;
using engine::SceneObject;

// The log that listeners and callbacks write to, in call order. It is one static vector for all
// tests, so SetUp empties it.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// A target with methods of different shapes: some fit an event that passes an object, some fit one
// without arguments, and two throw after recording nothing.
class Door : public engine::Component {
  public:
    // An empty reference is logged as "none", so it is never dereferenced.
    void OnRoleEnter(Ref<SceneObject> who) { Calls().push_back(name() + ".enter " + (who ? who->name() : "none")); }
    void Throw(Ref<SceneObject>) { throw std::runtime_error("door stuck"); }
    void Open() { Calls().push_back(name() + ".open"); }
    void Jam() { throw std::runtime_error("door jammed"); }
    bool IsOpen() const { return open; }
    void SetOpen(bool v) { open = v; }
    int Count(int) { return 0; }
    bool open = true;
};

class SlidingDoor : public Door {
  public:
    // Takes its argument by const reference, while Door's methods take it by value; both must fit
    // the same event.
    void Slide(const Ref<SceneObject>& who) { Calls().push_back(name() + ".slide " + who->name()); }
};

// Uses its own registry instead of the global one, so the "evt." names stay local to the test.
// That is why each listener and codec call is handed types.
class EventTypesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Calls().clear();
        types.Component<engine::Component>("engine.Component");
        types.Component<Door>("evt.Door")
            .Method("OnRoleEnter", &Door::OnRoleEnter)
            .Method("Throw", &Door::Throw)
            .Method("Open", &Door::Open)
            .Method("Jam", &Door::Jam)
            .Method("Count", &Door::Count)
            .Property("isOpen", &Door::IsOpen, &Door::SetOpen);
        types.Component<SlidingDoor>("evt.SlidingDoor").Base<Door>().Method("Slide", &SlidingDoor::Slide);
    }
    engine::TypeRegistry types;
    engine::World world;
};

class AuthoredEventTest : public EventTypesTest {};

TEST_F(AuthoredEventTest, ListenersMustTakeTheEventsArguments) {
    Door& door = world.CreateObject("Door").AddComponent<Door>();
    engine::ObjectEvent event;
    EXPECT_TRUE(event.AddListener(Ref<engine::Component>(door), "OnRoleEnter", types).ok());
    engine::Status unknown = event.AddListener(Ref<engine::Component>(door), "Missing", types);
    // The index is the place the refused listener would have had: one was accepted at [0], so this
    // one is [1].
    EXPECT_EQ(unknown.message(), "[1].method: evt.Door has no method 'Missing' taking (Ref<SceneObject>)");
    EXPECT_FALSE(event.AddListener(Ref<engine::Component>(door), "Open", types).ok());  // takes nothing
    // Both refused listeners left the list as it was, with only the first one in it.
    EXPECT_EQ(event.listeners().size(), 1u);
    // A listener without a target is kept and never called.
    EXPECT_TRUE(event.AddListener(Ref<engine::Component>(), "Anything", types).ok());
    EXPECT_EQ(event.listeners().size(), 2u);
    // The kind name spells out the argument types, so events with different arguments have
    // different kinds.
    EXPECT_EQ(engine::detail::FieldCodec<engine::ObjectEvent>::KindName(types), "event<Ref<SceneObject>>");
    EXPECT_EQ(engine::detail::FieldCodec<engine::AuthoredEvent<>>::KindName(types), "event<>");
}

TEST_F(AuthoredEventTest, InvokeWalksASnapshotSkipsDeadTargetsAndGuardsEachCall) {
    SceneObject& guest = world.CreateObject("Guest");
    Door& first = world.CreateObject("First").AddComponent<Door>();
    Door& gone = world.CreateObject("Gone").AddComponent<Door>();
    SlidingDoor& last = world.CreateObject("Last").AddComponent<SlidingDoor>();
    engine::ObjectEvent event;
    // The list mixes a good target, one destroyed before the call, one that throws and one of a
    // derived type, so the last entry is reached only if the two before it do no harm.
    ASSERT_TRUE(event.SetListeners({{Ref<engine::Component>(first), "OnRoleEnter"},
                                    {Ref<engine::Component>(gone), "OnRoleEnter"},
                                    {Ref<engine::Component>(first), "Throw"},
                                    {Ref<engine::Component>(last), "Slide"}},
                                   types)
                    .ok());
    // Declared before the first callback because that lambda captures it by reference; it gets its
    // value below, before Invoke runs.
    engine::CallbackToken second;
    engine::CallbackToken self = event.Add([&](Ref<SceneObject> who) {
        Calls().push_back("code1 " + who->name());
        event.Remove(second);                                            // still called this time
        event.Add([](Ref<SceneObject>) { Calls().push_back("late"); });  // not called this time
    });
    second = event.Add([](Ref<SceneObject> who) { Calls().push_back("code2 " + who->name()); });
    // Destroys the object at once, so its listener is still in the list but its target is dead
    // when Invoke reaches it.
    engine::DestroyImmediate(gone.object());
    event.Invoke(Ref<SceneObject>(guest));
    // Authored listeners run first, in list order, then callbacks added from code in the order
    // they were added. The dead target and the throwing method leave no entry, and "code2" still
    // runs although "code1" has just removed it.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"First.enter Guest", "Last.slide Guest", "code1 Guest",
                                                 "code2 Guest"}));
    // The exception is caught around the single call and logged as an error, so it does not reach
    // the caller of Invoke.
    EXPECT_TRUE(world.console().Contains(engine::LogLevel::Error, "door stuck"));
    Calls().clear();
    event.Remove(self);
    event.Invoke(Ref<SceneObject>(guest));
    // The changes made during the first call now show: "code2" is gone and "late" runs. It runs
    // once, because the callback that adds it ran once and has since been removed.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"First.enter Guest", "Last.slide Guest", "late"}));
}

TEST_F(AuthoredEventTest, FieldValuesRoundTripAndRefuseBadListeners) {
    Door& door = world.CreateObject("Door").AddComponent<Door>();
    using Codec = engine::detail::FieldCodec<engine::ObjectEvent>;
    engine::ObjectEvent event;
    ASSERT_TRUE(event.AddListener(Ref<engine::Component>(door), "OnRoleEnter", types).ok());
    // Get turns the listeners into a field value and Set rebuilds them from it, checking them
    // against the registry again.
    const engine::FieldValue value = Codec::Get(event, types);
    engine::ObjectEvent copy;
    ASSERT_TRUE(Codec::Set(copy, value, types).ok());
    EXPECT_EQ(copy.listeners(), event.listeners());
    // Well formed as a record, but Open takes no argument and so does not fit an ObjectEvent.
    engine::FieldList bad{engine::FieldRecord({{"target", engine::FieldValue(Ref<engine::Component>(door))},
                                               {"method", engine::FieldValue("Open")}})};
    EXPECT_FALSE(Codec::Set(copy, engine::FieldValue(bad), types).ok());
    EXPECT_EQ(copy.listeners(), event.listeners());  // unchanged
    // A number is not a list of listeners at all, so it is refused as well.
    EXPECT_FALSE(Codec::Set(copy, engine::FieldValue(3), types).ok());
}

TEST_F(AuthoredEventTest, TheListWithoutArgumentsKeepsTheSameRules) {
    Door& first = world.CreateObject("First").AddComponent<Door>();
    Door& gone = world.CreateObject("Gone").AddComponent<Door>();
    engine::VoidEvent event;
    EXPECT_FALSE(event.AddListener(Ref<engine::Component>(first), "OnRoleEnter", types).ok());  // takes one
    // Jam comes first and the dead target second, so "First.open" appears only if Invoke carries
    // on past both.
    ASSERT_TRUE(event.SetListeners({{Ref<engine::Component>(first), "Jam"},
                                    {Ref<engine::Component>(gone), "Open"},
                                    {Ref<engine::Component>(first), "Open"}},
                                   types)
                    .ok());
    const engine::CallbackToken code = event.Add([] { Calls().push_back("code"); });
    engine::DestroyImmediate(gone.object());
    event.Invoke();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"First.open", "code"}));
    EXPECT_TRUE(world.console().Contains(engine::LogLevel::Error, "door jammed"));
    Calls().clear();
    event.Remove(code);
    event.Invoke();
    // Removing the code callback does not touch the authored listeners.
    EXPECT_EQ(Calls(), std::vector<std::string>{"First.open"});
}

}  // namespace
