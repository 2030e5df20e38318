// Methods and properties on the registry: declared against inherited lookup, kinds, accessors, calls.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/all/register_types.h"
#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"

namespace regmethods {

class Door : public engine::Component {
  public:
    void Open() { ++opened; }
    bool IsOpen() const { return opened > 0; }
    int Count() const { return opened; }
    void Enter(engine::Ref<engine::SceneObject> who) { visitors.push_back(who ? who->name() : "none"); }
    void Knock(const std::string& who, int times) { knocks += who + std::to_string(times); }
    void Fail() { throw std::runtime_error("stuck"); }
    float width() const { return width_; }
    void set_width(float w) { width_ = w; }

    int opened = 0;
    std::vector<std::string> visitors;
    std::string knocks;
    float width_ = 1;
};

class SlidingDoor : public Door {
  public:
    void Slide() { ++slides; }
    int slides = 0;
};

class Wall : public engine::Component {};

}  // namespace regmethods

namespace {

using namespace regmethods;
using engine::MethodResult;

void RegisterSample(engine::TypeRegistry& types) {
    engine::RegisterTypes(types);
    types.Component<Door>("Game.Door")
        .Method("Open", &Door::Open)
        .Method("IsOpen", &Door::IsOpen)
        .Method("Count", &Door::Count)
        .Method("Enter", &Door::Enter)
        .Method("Knock", &Door::Knock)
        .Method("Fail", &Door::Fail)
        .Property("width", &Door::width, &Door::set_width);
    types.Component<SlidingDoor>("Game.SlidingDoor").Base<Door>().Method("Slide", &SlidingDoor::Slide);
    types.Component<Wall>("Game.Wall");
}

class RegistryMethodsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterSample(types);
        RegisterSample(engine::TypeRegistry::Global());
    }
    const engine::TypeInfo& Type(const char* name) { return *types.Find(name); }

    engine::World world;
    engine::TypeRegistry types;
};

TEST_F(RegistryMethodsTest, DeclaredLookupSkipsBasesAndFullLookupWalksThem) {
    const engine::TypeInfo& sliding = Type("Game.SlidingDoor");
    EXPECT_NE(sliding.FindDeclaredMethod("Slide"), nullptr);
    EXPECT_EQ(sliding.FindDeclaredMethod("Open"), nullptr);
    const engine::MethodInfo* open = sliding.FindMethod("Open");
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(&open->owner(), &Type("Game.Door"));
    EXPECT_EQ(sliding.FindMethod("Missing"), nullptr);
    EXPECT_EQ(Type("Game.Door").FindMethod("Slide"), nullptr);
}

TEST_F(RegistryMethodsTest, KindsParametersAndAccessorsAreRecorded) {
    struct Case {
        const char* name;
        MethodResult result;
        std::size_t parameters;
        bool accessor;
        const char* signature;
    };
    const Case cases[] = {
        {"Open", MethodResult::kNone, 0, false, "void()"},
        {"IsOpen", MethodResult::kBool, 0, false, "bool()"},
        {"Count", MethodResult::kOther, 0, false, "int()"},
        {"Enter", MethodResult::kNone, 1, false, "void(engine.Ref<engine.SceneObject>)"},
        {"Knock", MethodResult::kNone, 2, false, nullptr},
        {"get_width", MethodResult::kOther, 0, true, "float()"},
        {"set_width", MethodResult::kNone, 1, true, "void(float)"},
    };
    const engine::TypeInfo& door = Type("Game.Door");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::MethodInfo* method = door.FindDeclaredMethod(c.name);
        ASSERT_NE(method, nullptr);
        EXPECT_EQ(method->result(), c.result);
        EXPECT_EQ(method->parameterCount(), c.parameters);
        EXPECT_EQ(method->isAccessor(), c.accessor);
        if (c.signature) {
            EXPECT_EQ(method->Signature(), c.signature);
        }
    }
    const engine::MethodInfo& knock = *door.FindDeclaredMethod("Knock");
    EXPECT_TRUE((knock.Is<void, std::string, int>()));
    EXPECT_FALSE((knock.Is<void, std::string>()));
    EXPECT_EQ(*knock.parameters()[0], typeid(std::string));
    EXPECT_EQ(door.FindDeclaredMethod("width"), nullptr);
}

TEST_F(RegistryMethodsTest, CallsReachTheInstanceThroughItsDynamicType) {
    engine::SceneObject& obj = world.CreateObject("door");
    SlidingDoor& door = obj.AddComponent<SlidingDoor>();
    engine::Component& asComponent = door;
    const engine::TypeInfo& sliding = Type("Game.SlidingDoor");

    EXPECT_FALSE(sliding.FindMethod("IsOpen")->CallBool(asComponent));
    sliding.FindMethod("Open")->CallVoid(asComponent);
    sliding.FindMethod("Slide")->CallVoid(asComponent);
    EXPECT_TRUE(sliding.FindMethod("IsOpen")->CallBool(asComponent));
    EXPECT_EQ(door.slides, 1);
    EXPECT_EQ(sliding.FindMethod("Count")->Call<int>(asComponent), 1);

    engine::SceneObject& guest = world.CreateObject("guest");
    sliding.FindMethod("Enter")->CallWithObject(asComponent, engine::Ref<engine::SceneObject>(&guest));
    sliding.FindMethod("Enter")->CallWithObject(asComponent, {});
    EXPECT_EQ(door.visitors, (std::vector<std::string>{"guest", "none"}));
    sliding.FindMethod("Knock")->Call<void, std::string, int>(asComponent, "ann", 3);
    EXPECT_EQ(door.knocks, "ann3");

    sliding.FindMethod("set_width")->Call<void, float>(asComponent, 2.5f);
    EXPECT_EQ(sliding.FindMethod("get_width")->Call<float>(asComponent), 2.5f);
}

TEST_F(RegistryMethodsTest, WrongSignatureOrInstanceIsRefusedAndThrowsPassThrough) {
    engine::SceneObject& obj = world.CreateObject("door");
    Door& door = obj.AddComponent<Door>();
    Wall& wall = obj.AddComponent<Wall>();
    const engine::TypeInfo& type = Type("Game.Door");
    try {
        type.FindMethod("Count")->CallBool(door);
        FAIL() << "a non-bool method was called as bool";
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(std::string(e.what()), "method Game.Door.Count is int(), called as bool()");
    }
    EXPECT_THROW(type.FindMethod("Enter")->CallVoid(door), std::invalid_argument);
    EXPECT_THROW(type.FindMethod("Open")->CallVoid(wall), std::invalid_argument);
    EXPECT_EQ(door.opened, 0);
    EXPECT_THROW(type.FindMethod("Fail")->CallVoid(door), std::runtime_error);
}

TEST_F(RegistryMethodsTest, NamesAreUniquePerTypeAndRepeatRegistrationIsANoOp) {
    EXPECT_NO_THROW(RegisterSample(types));
    EXPECT_EQ(Type("Game.Door").OwnMethods().size(), 8u);
    struct Twice : engine::Component {
        void A() {}
        bool B() const { return true; }
    };
    auto twice = types.Component<Twice>("Game.Twice");
    twice.Method("A", &Twice::A);
    EXPECT_THROW(twice.Method("A", &Twice::B), std::logic_error);
    EXPECT_THROW(types.Component<Twice>("Game.Twice").Method("B", &Twice::B), std::logic_error);
    // A derived type may declare a name its base has; lookup takes the nearest.
    EXPECT_NO_THROW(types.Component<SlidingDoor>("Game.SlidingDoor").Base<Door>().Method("Slide", &SlidingDoor::Slide));
}

TEST_F(RegistryMethodsTest, EngineAudioSourceRegistersPlayStopAndIsPlaying) {
    engine::SceneObject& obj = world.CreateObject("speaker");
    engine::AudioSource& source = obj.AddComponent<engine::AudioSource>();
    engine::AudioClip clip("click", 2);
    world.RegisterOwned(clip);
    source.clip = clip;
    const engine::TypeInfo& type = Type("engine.AudioSource");
    ASSERT_NE(type.FindDeclaredMethod("Play"), nullptr);
    ASSERT_NE(type.FindDeclaredMethod("Stop"), nullptr);
    const engine::MethodInfo* playing = type.FindDeclaredMethod("get_isPlaying");
    ASSERT_NE(playing, nullptr);
    EXPECT_TRUE(playing->isAccessor());
    type.FindDeclaredMethod("Play")->CallVoid(source);
    EXPECT_TRUE(playing->CallBool(source));
    type.FindDeclaredMethod("Stop")->CallVoid(source);
    EXPECT_FALSE(playing->CallBool(source));
    world.ReleaseOwned(clip);
}

}  // namespace
