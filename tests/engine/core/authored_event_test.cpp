// Authored event lists and the registry's methods: lookup through bases, kind checks, the invoke rules.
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

std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

class Door : public engine::Component {
  public:
    void OnRoleEnter(Ref<SceneObject> who) { Calls().push_back(name() + ".enter " + (who ? who->name() : "none")); }
    void Throw(Ref<SceneObject>) { throw std::runtime_error("door stuck"); }
    void Open() { Calls().push_back(name() + ".open"); }
    bool IsOpen() const { return open; }
    void SetOpen(bool v) { open = v; }
    int Count(int) { return 0; }
    bool open = true;
};

class SlidingDoor : public Door {
  public:
    void Slide(const Ref<SceneObject>& who) { Calls().push_back(name() + ".slide " + who->name()); }
};

class MethodRegistryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Calls().clear();
        types.Component<engine::Component>("engine.Component");
        types.Component<Door>("evt.Door")
            .Method("OnRoleEnter", &Door::OnRoleEnter)
            .Method("Throw", &Door::Throw)
            .Method("Open", &Door::Open)
            .Method("Count", &Door::Count)
            .Property("isOpen", &Door::IsOpen, &Door::SetOpen);
        types.Component<SlidingDoor>("evt.SlidingDoor").Base<Door>().Method("Slide", &SlidingDoor::Slide);
    }
    engine::TypeRegistry types;
    engine::World world;
};

TEST_F(MethodRegistryTest, MethodsRecordTheirShapeAndAreFoundThroughBases) {
    const engine::TypeInfo& door = *types.Find("evt.Door");
    const engine::TypeInfo& sliding = *types.Find("evt.SlidingDoor");
    const engine::MethodInfo* enter = door.FindDeclaredMethod("OnRoleEnter");
    ASSERT_NE(enter, nullptr);
    EXPECT_EQ(enter->result(), engine::MethodResult::kNone);
    EXPECT_EQ(enter->ParameterKinds(), std::vector<std::string>{"Ref<SceneObject>"});
    EXPECT_TRUE(enter->Takes<Ref<SceneObject>>());
    EXPECT_FALSE(enter->Takes<>());
    EXPECT_EQ(door.FindDeclaredMethod("get_isOpen")->result(), engine::MethodResult::kBool);
    EXPECT_TRUE(door.FindDeclaredMethod("get_isOpen")->isAccessor());
    EXPECT_EQ(door.FindDeclaredMethod("set_isOpen")->parameterCount(), 1u);
    EXPECT_EQ(door.FindDeclaredMethod("Count")->result(), engine::MethodResult::kOther);
    // Declared lookups stay on the type; FindMethod climbs the bases.
    EXPECT_EQ(sliding.FindDeclaredMethod("OnRoleEnter"), nullptr);
    EXPECT_EQ(sliding.FindMethod("OnRoleEnter"), enter);
    EXPECT_EQ(sliding.FindMethod("Slide")->ParameterKinds(), std::vector<std::string>{"Ref<SceneObject>"});
    // A name twice is refused; the same registration again is not.
    EXPECT_THROW(types.Component<SlidingDoor>("evt.SlidingDoor").Method("Slide", &SlidingDoor::Open),
                 std::logic_error);
    EXPECT_NO_THROW(types.Component<SlidingDoor>("evt.SlidingDoor").Base<Door>().Method("Slide", &SlidingDoor::Slide));
}

TEST_F(MethodRegistryTest, CallsCheckTheirKinds) {
    SlidingDoor& door = world.CreateObject("Side").AddComponent<SlidingDoor>();
    const engine::TypeInfo& type = *types.Find("evt.Door");
    EXPECT_TRUE(type.FindMethod("Open")->CallVoid(door).ok());
    bool open = false;
    EXPECT_TRUE(type.FindMethod("get_isOpen")->CallBool(door, open).ok());
    EXPECT_TRUE(open);
    EXPECT_TRUE(type.FindMethod("set_isOpen")->Call(door, false).ok());
    EXPECT_FALSE(door.open);
    EXPECT_FALSE(type.FindMethod("OnRoleEnter")->CallVoid(door).ok());
    EXPECT_FALSE(type.FindMethod("Open")->CallBool(door, open).ok());
    EXPECT_FALSE(type.FindMethod("OnRoleEnter")->Call(door, 3).ok());
    // An object of another type is refused, not cast.
    engine::Component& plain = world.CreateObject("Plain").AddComponent<engine::Component>();
    engine::Status wrong = type.FindMethod("Open")->CallVoid(plain);
    EXPECT_FALSE(wrong.ok());
    EXPECT_NE(wrong.message().find("evt.Door.Open called on a"), std::string::npos);
    EXPECT_EQ(Calls(), std::vector<std::string>{"Side.open"});
}

class AuthoredEventTest : public MethodRegistryTest {};

TEST_F(AuthoredEventTest, ListenersMustTakeTheEventsArguments) {
    Door& door = world.CreateObject("Door").AddComponent<Door>();
    engine::ObjectEvent event;
    EXPECT_TRUE(event.AddListener(Ref<engine::Component>(door), "OnRoleEnter", types).ok());
    engine::Status unknown = event.AddListener(Ref<engine::Component>(door), "Missing", types);
    EXPECT_EQ(unknown.message(), "[1].method: evt.Door has no method 'Missing' taking (Ref<SceneObject>)");
    EXPECT_FALSE(event.AddListener(Ref<engine::Component>(door), "Open", types).ok());  // takes nothing
    EXPECT_EQ(event.listeners().size(), 1u);
    // A listener without a target is kept and never called.
    EXPECT_TRUE(event.AddListener(Ref<engine::Component>(), "Anything", types).ok());
    EXPECT_EQ(event.listeners().size(), 2u);
    EXPECT_EQ(engine::detail::FieldCodec<engine::ObjectEvent>::KindName(types), "event<Ref<SceneObject>>");
    EXPECT_EQ(engine::detail::FieldCodec<engine::AuthoredEvent<>>::KindName(types), "event<>");
}

TEST_F(AuthoredEventTest, InvokeWalksASnapshotSkipsDeadTargetsAndGuardsEachCall) {
    SceneObject& guest = world.CreateObject("Guest");
    Door& first = world.CreateObject("First").AddComponent<Door>();
    Door& gone = world.CreateObject("Gone").AddComponent<Door>();
    SlidingDoor& last = world.CreateObject("Last").AddComponent<SlidingDoor>();
    engine::ObjectEvent event;
    ASSERT_TRUE(event.SetListeners({{Ref<engine::Component>(first), "OnRoleEnter"},
                                    {Ref<engine::Component>(gone), "OnRoleEnter"},
                                    {Ref<engine::Component>(first), "Throw"},
                                    {Ref<engine::Component>(last), "Slide"}},
                                   types)
                    .ok());
    engine::CallbackToken second;
    engine::CallbackToken self = event.Add([&](Ref<SceneObject> who) {
        Calls().push_back("code1 " + who->name());
        event.Remove(second);                                            // still called this time
        event.Add([](Ref<SceneObject>) { Calls().push_back("late"); });  // not called this time
    });
    second = event.Add([](Ref<SceneObject> who) { Calls().push_back("code2 " + who->name()); });
    engine::DestroyImmediate(gone.object());
    event.Invoke(Ref<SceneObject>(guest));
    EXPECT_EQ(Calls(), (std::vector<std::string>{"First.enter Guest", "Last.slide Guest", "code1 Guest",
                                                 "code2 Guest"}));
    EXPECT_TRUE(world.console().Contains(engine::LogLevel::Error, "door stuck"));
    Calls().clear();
    event.Remove(self);
    event.Invoke(Ref<SceneObject>(guest));
    EXPECT_EQ(Calls(), (std::vector<std::string>{"First.enter Guest", "Last.slide Guest", "late"}));
}

TEST_F(AuthoredEventTest, FieldValuesRoundTripAndRefuseBadListeners) {
    Door& door = world.CreateObject("Door").AddComponent<Door>();
    using Codec = engine::detail::FieldCodec<engine::ObjectEvent>;
    engine::ObjectEvent event;
    ASSERT_TRUE(event.AddListener(Ref<engine::Component>(door), "OnRoleEnter", types).ok());
    const engine::FieldValue value = Codec::Get(event, types);
    engine::ObjectEvent copy;
    ASSERT_TRUE(Codec::Set(copy, value, types).ok());
    EXPECT_EQ(copy.listeners(), event.listeners());
    engine::FieldList bad{engine::FieldRecord({{"target", engine::FieldValue(Ref<engine::Component>(door))},
                                               {"method", engine::FieldValue("Open")}})};
    EXPECT_FALSE(Codec::Set(copy, engine::FieldValue(bad), types).ok());
    EXPECT_EQ(copy.listeners(), event.listeners());  // unchanged
    EXPECT_FALSE(Codec::Set(copy, engine::FieldValue(3), types).ok());
}

}  // namespace
