// The registry over scene objects: component factories, dynamic types and reference fields.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/all/register_types.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"

namespace regobjects {

// Where Employee notes its lifecycle calls. Null means nobody is listening, and then Note does
// nothing.
std::vector<std::string>* calls = nullptr;

// Plain data rather than a component, used as a nested record inside Waiter.
struct Tips {
    int total = 0;
};

class Employee : public engine::Component {
  public:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Note(const char* what) {
        // The name comes from the object's dynamic type, so a Waiter running these inherited
        // callbacks is noted under its own name and not as Employee.
        if (calls) calls->push_back(std::string(what) + " " + fullTypeName());
    }

    float speed = 1;
    engine::Ref<engine::SceneObject> home;
    engine::Ref<engine::Transform> seat;
    // This reference and the list below point at the class itself, so they can be checked to
    // accept an Employee or something derived from it, and nothing else.
    engine::Ref<Employee> buddy;
    std::vector<engine::Ref<Employee>> team;
};

class Waiter : public Employee {
  public:
    Tips tips;
};

class Customer : public engine::Component {};
// Left out of the registration although its base Waiter is in it, to show what happens to a type
// the registry does not know.
class Unregistered : public Waiter {};
// The pure virtual method means no factory can create one.
class Abstract : public engine::Component {
  public:
    virtual void Serve() = 0;
};
class NeedsTable : public engine::Component {
  public:
    // Declaring this constructor removes the implicit default one, which the factory would need.
    explicit NeedsTable(int) {}
};
// Does not derive from Component, so it can be registered but never added to an object.
class PlainView {};

// Unlike calls, this is written through without a null check, so it must point at a list before
// any frame runs with Late or Early in the world.
std::vector<std::string>* updates = nullptr;
class Late : public engine::Component {
  public:
    void Update() override { updates->push_back("Late"); }
};
class Early : public engine::Component {
  public:
    // A lower order runs earlier. Late declares none and so keeps the default.
    static constexpr int kExecutionOrder = -5;
    void Update() override { updates->push_back("Early"); }
};

}  // namespace regobjects

namespace {

using engine::FieldList;
using engine::FieldValue;
using engine::Ref;
using namespace regobjects;

void RegisterSample(engine::TypeRegistry& types) {
    // The engine's own types come first, then Tips and Employee ahead of Waiter, which refers to
    // both.
    engine::RegisterTypes(types);
    types.Record<Tips>("Game.Tips").Field("total", &Tips::total);
    types.Component<Employee>("Game.Employee")
        .Field("speed", &Employee::speed)
        .Field("home", &Employee::home)
        .Field("seat", &Employee::seat)
        .Field("buddy", &Employee::buddy)
        .Field("team", &Employee::team);
    // Linking the base is what makes Employee's fields reachable through Waiter; the registry is
    // told about the inheritance here explicitly.
    types.Component<Waiter>("Game.Waiter").Base<Employee>().Field("tips", &Waiter::tips);
    types.Component<Customer>("Game.Customer");
    types.Component<Abstract>("Game.Abstract");
    types.Component<NeedsTable>("Game.NeedsTable");
    types.Class<PlainView>("Lum.PlainView");
}

// Objects name themselves through the global registry, so the sample is registered there too.
class RegistryObjectsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        calls = &log;
        RegisterSample(types);
        // Runs again before each test, while the global registry lives as long as the process. The
        // registration therefore has to bear being repeated.
        RegisterSample(engine::TypeRegistry::Global());
    }
    // The pointer leads into this fixture, so it is cleared before the fixture dies. Components
    // that go down with the world afterwards note nothing.
    void TearDown() override { calls = nullptr; }

    // Looks in Waiter, which also finds the fields inherited from Employee. The result is
    // dereferenced unchecked, so the name must exist.
    const engine::FieldInfo& Field(const char* name) { return *types.Find("Game.Waiter")->FindField(name); }

    std::vector<std::string> log;
    engine::World world;
    engine::TypeRegistry types;
};

TEST_F(RegistryObjectsTest, CreateComponentOnRunsTheLifecycleInsideTheCall) {
    engine::SceneObject& obj = world.CreateObject("waiter");
    engine::Component* added = types.Find("Game.Waiter")->CreateComponentOn(obj);
    ASSERT_NE(added, nullptr);
    EXPECT_NE(dynamic_cast<Waiter*>(added), nullptr);
    EXPECT_EQ(obj.GetComponent<Waiter>(), added);
    // No step has run yet: both callbacks were made before CreateComponentOn returned.
    EXPECT_EQ(log, (std::vector<std::string>{"Awake Game.Waiter", "OnEnable Game.Waiter"}));
}

TEST_F(RegistryObjectsTest, FactoryMadeComponentsKeepTheirExecutionOrder) {
    types.Component<Late>("Late");
    types.Component<Early>("Early");
    std::vector<std::string> order;
    updates = &order;
    engine::SceneObject& obj = world.CreateObject("o");
    // Late is added first, so only the execution order can put Early ahead in the frame. A factory
    // that lost the order of the concrete class would give the reverse.
    types.Find("Late")->CreateComponentOn(obj);
    types.Find("Early")->CreateComponentOn(obj);
    world.Step(0.1);
    // The list is local to this test and ends before the world does, so the pointer must not
    // outlive it.
    updates = nullptr;
    EXPECT_EQ(order, (std::vector<std::string>{"Early", "Late"}));
}

TEST_F(RegistryObjectsTest, CreateComponentOnAnInactiveObjectWaitsForActivation) {
    engine::SceneObject& obj = world.CreateObject("waiter");
    obj.SetActive(false);
    // The component is created and returned at once, but its callbacks wait until the object is
    // switched on.
    ASSERT_NE(types.Find("Game.Employee")->CreateComponentOn(obj), nullptr);
    EXPECT_TRUE(log.empty());
    obj.SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"Awake Game.Employee", "OnEnable Game.Employee"}));
}

TEST_F(RegistryObjectsTest, CreateComponentOnRefusesWhatCannotBeAdded) {
    engine::SceneObject& obj = world.CreateObject("table");
    EXPECT_EQ(types.Find("Lum.PlainView")->CreateComponentOn(obj), nullptr);
    EXPECT_TRUE(world.console().Contains(engine::LogLevel::Error,
                                         "cannot add Lum.PlainView to table: it is not a component type"));
    // Each refusal returns null instead of throwing and explains itself on the console.
    EXPECT_EQ(types.Find("Game.Abstract")->CreateComponentOn(obj), nullptr);
    EXPECT_EQ(types.Find("Game.NeedsTable")->CreateComponentOn(obj), nullptr);
    EXPECT_TRUE(world.console().Contains(
        engine::LogLevel::Error, "cannot add Game.NeedsTable to table: it has no default constructor"));
    // A refused type leaves nothing half added behind.
    EXPECT_TRUE(obj.components().empty());
    // Making a component on its own is refused as well, even for a type that could be added,
    // because it would have no object to belong to.
    EXPECT_EQ(types.Find("Game.Waiter")->CreateAs<Employee>(), nullptr);
    EXPECT_TRUE(world.console().Contains(engine::LogLevel::Error, "components live on objects"));
}

TEST_F(RegistryObjectsTest, TypeOfIsTheExactDynamicType) {
    engine::SceneObject& obj = world.CreateObject("o");
    Waiter& waiter = obj.AddComponent<Waiter>();
    Unregistered& loose = obj.AddComponent<Unregistered>();
    // Held through the base class on purpose: the answer must come from the object itself and not
    // from the type of the reference.
    engine::Component& asComponent = waiter;
    EXPECT_EQ(types.TypeOf(asComponent), types.Of<Waiter>());
    // There is no falling back to the nearest registered base: Waiter is known, yet its
    // unregistered subclass gives null.
    EXPECT_EQ(types.TypeOf(loose), nullptr);
    // A type the registry does not know is named after its C++ name, with dots in place of the
    // double colons.
    EXPECT_EQ(types.FullTypeName(loose), "regobjects.Unregistered");
    EXPECT_EQ(types.FullTypeName(asComponent), "Game.Waiter");
    EXPECT_TRUE(types.Of<Waiter>()->IsA(*types.Of<Employee>()));
    EXPECT_EQ(types.TypeOf(obj), types.Find("engine.SceneObject"));
    EXPECT_EQ(types.TypeOf(obj.transform()), types.Find("engine.Transform"));
}

TEST_F(RegistryObjectsTest, ObjectsNameTheirTypeThroughTheGlobalRegistry) {
    engine::RegisterTypes(engine::TypeRegistry::Global());
    engine::RegisterTypes(engine::TypeRegistry::Global());  // again: no-op
    engine::SceneObject& obj = world.CreateObject("o");
    EXPECT_EQ(obj.fullTypeName(), "engine.SceneObject");
    EXPECT_EQ(obj.AddComponent<Customer>().fullTypeName(), "Game.Customer");
    EXPECT_EQ(obj.AddComponent<Unregistered>().fullTypeName(), "regobjects.Unregistered");
}

TEST_F(RegistryObjectsTest, FieldsOfComponentsComeBaseFirst) {
    std::vector<std::string> names;
    for (const engine::FieldInfo* field : types.Of<Waiter>()->Fields()) names.push_back(field->name());
    // Employee's five fields in the order they were registered, followed by Waiter's own.
    EXPECT_EQ(names, (std::vector<std::string>{"speed", "home", "seat", "buddy", "team", "tips"}));
    // References to objects, transforms and components are three separate kinds, and a component
    // reference also carries the class it accepts, as its kind name shows.
    EXPECT_EQ(Field("home").kind(), engine::FieldKind::kObjectRef);
    EXPECT_EQ(Field("seat").kind(), engine::FieldKind::kTransformRef);
    EXPECT_EQ(Field("buddy").kind(), engine::FieldKind::kComponentRef);
    EXPECT_EQ(Field("buddy").KindName(), "Ref<Game.Employee>");
    EXPECT_EQ(Field("team").KindName(), "list<Ref<Game.Employee>>");
}

TEST_F(RegistryObjectsTest, GetAndSetThroughTheDynamicType) {
    engine::SceneObject& obj = world.CreateObject("o");
    engine::Component& waiter = obj.AddComponent<Waiter>();
    // The whole number is converted to the field's type, so reading it back gives the float 3.0.
    EXPECT_TRUE(Field("speed").Set(waiter, 3).ok());
    EXPECT_EQ(Field("speed").Get(waiter), FieldValue(3.0f));
    // A nested record is set from named values, here reaching tips.total.
    EXPECT_TRUE(types.Of<Waiter>()->SetField(waiter, "tips", engine::FieldRecord{{{"total", 7}}}).ok());
    EXPECT_EQ(static_cast<Waiter&>(waiter).tips.total, 7);
    // An unknown field name may come from data, so it is answered with a status that names the
    // type and the field. Using a field on the wrong class of object, below, throws instead.
    EXPECT_EQ(types.Of<Waiter>()->SetField(waiter, "tipz", 1).message(), "Game.Waiter.tipz: no such field");
    // Employee's field on a Customer is a programming error.
    Customer& customer = obj.AddComponent<Customer>();
    EXPECT_THROW(Field("speed").Get(customer), std::invalid_argument);
    EXPECT_THROW((void)Field("speed").Set(customer, 1.0f), std::invalid_argument);
}

TEST_F(RegistryObjectsTest, ReferenceFieldsTakeTheirKindOnly) {
    engine::SceneObject& obj = world.CreateObject("o");
    engine::SceneObject& other = world.CreateObject("other");
    Waiter& waiter = obj.AddComponent<Waiter>();
    Waiter& friendly = other.AddComponent<Waiter>();
    Customer& customer = other.AddComponent<Customer>();

    EXPECT_TRUE(Field("home").Set(waiter, Ref<engine::SceneObject>(other)).ok());
    EXPECT_EQ(waiter.home.Get(), &other);
    EXPECT_EQ(Field("home").Get(waiter), FieldValue(Ref<engine::SceneObject>(other)));
    // The message names Game.Employee, where the field was registered, although the object is a
    // Waiter.
    EXPECT_EQ(Field("home").Set(waiter, Ref<engine::Transform>(other.transform())).message(),
              "Game.Employee.home: expected Ref<SceneObject>, given Ref<Transform>");
    EXPECT_TRUE(Field("seat").Set(waiter, Ref<engine::Transform>(other.transform())).ok());
    EXPECT_EQ(waiter.seat.Get(), &other.transform());

    // The value is typed only as a component. It is accepted because the object behind it is a
    // Waiter, and a Waiter is an Employee.
    EXPECT_TRUE(Field("buddy").Set(waiter, Ref<engine::Component>(friendly)).ok());
    EXPECT_EQ(waiter.buddy.Get(), &friendly);
    EXPECT_EQ(Field("buddy").Get(waiter), FieldValue(Ref<engine::Component>(friendly)));
    // The same static type as before but a Customer behind it, so the check has to look at the
    // actual object.
    engine::Status refused = Field("buddy").Set(waiter, Ref<engine::Component>(customer));
    EXPECT_EQ(refused.message(),
              "Game.Employee.buddy: expected Ref<Game.Employee>, given Ref<Game.Customer>");
    EXPECT_EQ(waiter.buddy.Get(), &friendly) << "unchanged";
    EXPECT_EQ(Field("buddy").Set(waiter, Ref<engine::SceneObject>(other)).message(),
              "Game.Employee.buddy: expected Ref<Game.Employee>, given Ref<SceneObject>");

    // An empty value inside a list becomes a null reference that keeps its place, so the list
    // still has two entries.
    EXPECT_TRUE(Field("team").Set(waiter, FieldList{Ref<engine::Component>(friendly), FieldValue()}).ok());
    ASSERT_EQ(waiter.team.size(), 2u);
    EXPECT_EQ(waiter.team[0].Get(), &friendly);
    EXPECT_EQ(waiter.team[1], nullptr);
    // For lists the message also gives the index of the element at fault.
    EXPECT_EQ(Field("team").Set(waiter, FieldList{Ref<engine::Component>(customer)}).message(),
              "Game.Employee.team[0]: expected Ref<Game.Employee>, given Ref<Game.Customer>");

    // None clears; a destroyed target reads (and sets) as null.
    EXPECT_TRUE(Field("buddy").Set(waiter, FieldValue()).ok());
    EXPECT_EQ(waiter.buddy, nullptr);
    // Taken while the target is still alive, so it can be used below as a reference whose object
    // has gone.
    Ref<engine::Component> gone(friendly);
    engine::DestroyImmediate(Ref<engine::Object>(friendly));
    EXPECT_TRUE(Field("buddy").Set(waiter, gone).ok());
    EXPECT_EQ(waiter.buddy, nullptr);
    // With the object gone its real class can no longer be asked for, so only the general
    // component type is named.
    EXPECT_EQ(engine::Describe(gone), "null Ref<Component>");
}

TEST_F(RegistryObjectsTest, ValuesMadeFromObjectsAreRefs) {
    engine::SceneObject& obj = world.CreateObject("o");
    Waiter& waiter = obj.AddComponent<Waiter>();
    EXPECT_TRUE(FieldValue(obj).Is<Ref<engine::SceneObject>>());
    EXPECT_TRUE(FieldValue(obj.transform()).Is<Ref<engine::Transform>>());
    // A reference to any component class is stored as a plain component reference. Describe below
    // still finds Game.Waiter by asking the live object.
    EXPECT_TRUE(FieldValue(Ref<Waiter>(waiter)).Is<Ref<engine::Component>>());
    // By the language's own rules a string literal converts to bool more readily than to
    // std::string, so this makes sure that text stays text.
    EXPECT_TRUE(FieldValue("text").Is<std::string>());
    EXPECT_EQ(engine::Describe(FieldValue(Ref<Waiter>(waiter))), "Ref<Game.Waiter>");
    EXPECT_EQ(engine::Describe(FieldValue(Ref<engine::SceneObject>())), "null Ref<SceneObject>");
}

TEST_F(RegistryObjectsTest, EngineTypesAreRegistered) {
    for (const char* name : {"engine.SceneObject", "engine.Transform", "engine.Component"})
        EXPECT_NE(types.Find(name), nullptr) << name;
    // The base class counts as a component type itself, not as a plain class.
    EXPECT_EQ(types.Find("engine.Component")->kind(), engine::TypeKind::kComponent);
}

}  // namespace
