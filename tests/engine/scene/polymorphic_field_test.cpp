// Owned polymorphic field values: the registry's Get/Set, copies, files and Instantiate.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/all/register_types.h"
#include "engine/core/polymorphic.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/scene_document.h"

namespace {

using engine::Ref;
using engine::SceneObject;

// The virtual destructor is needed twice over: values are owned and deleted through this base, and
// the actual type has to be recognisable at run time.
struct Act {
    virtual ~Act() = default;
    std::string name = "act";
    int runs = 0;  // run-time state, never registered
};
// Adds fields to the base, among them a reference, so that resolving and remapping must reach
// inside an owned value.
struct Move : Act {
    float speed = 1;
    Ref<SceneObject> target;
};
// The pure virtual function makes it impossible to construct, yet it is registered below: its name
// is known and fits the field, and creation is what fails.
struct Abstract : Act {
    virtual void Go() = 0;
};
// Registered but not derived from Act, for the case of a known type that does not fit.
struct Other {
    virtual ~Other() = default;
};

class Script : public engine::Component {
  public:
    std::vector<engine::Polymorphic<Act>> acts;
};
// A component type, to show that being registered is not enough to be a value of this field.
class Holder : public engine::Component {};

class PolymorphicFieldTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        engine::TypeRegistry& types = engine::TypeRegistry::Global();
        engine::RegisterTypes(types);
        types.Class<Act>("poly.Act").Field("name", &Act::name);
        // Base<Act>() is what lets a Move be stored where an Act is expected, and it brings in the
        // base's fields: a Move has name, speed and target.
        types.Class<Move>("poly.Move").Base<Act>().Field("speed", &Move::speed).Field("target", &Move::target);
        types.Class<Abstract>("poly.Abstract").Base<Act>();
        types.Class<Other>("poly.Other");
        types.Component<Holder>("poly.Holder");
        types.Component<Script>("poly.Script").Field("acts", &Script::acts);
    }
    // Pastes the text in as the whole value of "acts", so it has to be a complete JSON array. The
    // Goal child is there to be referred to as "Root/Goal".
    static std::string Tree(const std::string& acts) {
        return R"({"format":1,"root":{"name":"Root","components":[{"type":"poly.Script","fields":{"acts":)" + acts +
               R"(}}],"children":[{"name":"Goal"}]}})";
    }
    static std::shared_ptr<const engine::SceneDocument> Parse(const std::string& text,
                                                              engine::ContentProblem& problem) {
        return engine::SceneDocument::Parse(text, engine::ContentKind::kTemplate, &engine::TypeRegistry::Global(),
                                            problem);
    }
    engine::World world;
};

TEST_F(PolymorphicFieldTest, FileToObjectsAndBackThroughTheRegistry) {
    engine::ContentProblem problem;
    // Three kinds of entry: a derived type with some of its fields, an empty slot, and the base
    // type with no fields at all.
    auto doc = Parse(Tree(R"([{"type":"poly.Move","fields":{"name":"go","target":{"ref":"Root/Goal"}}},
                               null, {"type":"poly.Act"}])"),
                     problem);
    ASSERT_NE(doc, nullptr) << problem.Text();
    auto roots = engine::BuildDocument(*doc, &world.prototypeRoot(), {"test", "script.template"});
    ASSERT_EQ(roots.size(), 1u);
    Script& script = *roots.front()->GetComponent<Script>();
    ASSERT_EQ(script.acts.size(), 3u);
    // As gives null when the value is of another type, so this also proves that the entry became a
    // real Move; the plain Act at index 2 gives null below.
    Move* move = script.acts[0].As<Move>();
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->name, "go");
    EXPECT_EQ(move->speed, 1) << "fields left out keep their defaults";
    EXPECT_EQ(move->target.Get(), &roots.front()->transform().GetChild(0).object());
    // A null in the file stays in the list as an empty value, so later entries keep their index.
    EXPECT_FALSE(script.acts[1]);
    EXPECT_EQ(script.acts[2]->name, "act");
    EXPECT_EQ(script.acts[2].As<Move>(), nullptr);

    // Get names the type and gives every registered field; Set builds that type again.
    const engine::FieldInfo* field = engine::TypeRegistry::Global().Find("poly.Script")->FindField("acts");
    EXPECT_EQ(field->kind(), engine::FieldKind::kList);
    EXPECT_EQ(field->KindName(), "list<poly<poly.Act>>");
    const engine::FieldValue value = field->Get(script);
    const auto& list = *value.TryGet<engine::FieldList>();
    const auto& first = *list[0].TryGet<engine::FieldRecord>();
    EXPECT_EQ(first.type, "poly.Move");
    // Name from the base plus speed and target. Speed was not in the file, so Get reports current
    // values and not just the authored ones.
    ASSERT_EQ(first.members.size(), 3u);
    EXPECT_TRUE(list[1].IsNone());
    // A second, unrelated script starts with an empty list, so what it holds afterwards can come
    // only from Set.
    auto& other = world.CreateObject("Other").AddComponent<Script>();
    ASSERT_TRUE(field->Set(other, value));
    ASSERT_NE(other.acts[0].As<Move>(), nullptr);
    EXPECT_EQ(other.acts[0]->name, "go");
    // Reading the value back must give an equal one, which shows that the type name, the empty
    // entry and the fields all survive the round trip.
    EXPECT_EQ(field->Get(other), value);
}

TEST_F(PolymorphicFieldTest, RefusedTypesInFilesAndInSet) {
    struct Case {
        const char* acts;
        const char* pointer;
        const char* words;
    };
    // The pointer goes as deep as the problem: to the type when that is refused, into fields for a
    // bad member, and to the entry itself when "type" is missing and there is nothing deeper to
    // point to. "runs" exists in the struct but is not registered, so to a file it is unknown.
    const Case cases[] = {
        {R"([{"type":"poly.Nope"}])", "/root/components/0/fields/acts/0/type", "unknown type 'poly.Nope'"},
        {R"([{"type":"poly.Other"}])", "/root/components/0/fields/acts/0/type", "does not fit poly<poly.Act>"},
        {R"([{"type":"poly.Abstract"}])", "/root/components/0/fields/acts/0/type", "cannot be created"},
        {R"([{"type":"poly.Holder"}])", "/root/components/0/fields/acts/0/type", "does not fit"},
        {R"([{"type":"poly.Move","fields":{"speed":"fast"}}])", "/root/components/0/fields/acts/0/fields/speed",
         "expected float"},
        {R"([{"type":"poly.Move","fields":{"runs":2}}])", "/root/components/0/fields/acts/0/fields/runs",
         "unknown field 'runs'"},
        {R"([{"fields":{}}])", "/root/components/0/fields/acts/0", "missing \"type\""},
        {R"([{"type":"poly.Act","extra":1}])", "/root/components/0/fields/acts/0/extra", "unknown key"},
        {R"([5])", "/root/components/0/fields/acts/0", "expected poly<poly.Act>"},
    };
    for (const Case& c : cases) {
        engine::ContentProblem problem;
        EXPECT_EQ(Parse(Tree(c.acts), problem), nullptr) << c.acts;
        EXPECT_EQ(problem.pointer, c.pointer) << c.acts;
        EXPECT_NE(problem.message.find(c.words), std::string::npos) << problem.message;
    }

    const engine::FieldInfo* field = engine::TypeRegistry::Global().Find("poly.Script")->FindField("acts");
    auto& script = world.CreateObject("S").AddComponent<Script>();
    // A known value to lose: Set has to work out the whole new list before replacing the old one,
    // or a refusal would leave the script half changed.
    script.acts.push_back(engine::Polymorphic<Act>::Make<Move>());
    for (const char* type : {"", "poly.Nope", "poly.Other", "poly.Abstract"}) {
        engine::FieldRecord record;
        record.type = type;
        const engine::Status s = field->Set(script, engine::FieldValue(engine::FieldList{engine::FieldValue(record)}));
        EXPECT_FALSE(s) << type;
        // The refused list has one entry too, so the size alone cannot tell old from new; the Move
        // check below does. Stopping here on a wrong size also protects the index.
        ASSERT_EQ(script.acts.size(), 1u) << "left unchanged";
        EXPECT_NE(script.acts[0].As<Move>(), nullptr);
    }
}

TEST_F(PolymorphicFieldTest, CopiesCarryRegisteredFieldsOnlyAndInstantiateRemapsInside) {
    engine::Polymorphic<Act> original = engine::Polymorphic<Act>::Make<Move>();
    // One registered and one unregistered member are changed, so the copy below can show which of
    // them travels.
    original.As<Move>()->speed = 4;
    original->runs = 7;
    // Copying through the base type must still create a Move, in an object of its own; sharing or
    // slicing would fail the next checks.
    engine::Polymorphic<Act> copy = original;
    ASSERT_NE(copy.As<Move>(), nullptr);
    EXPECT_NE(copy.get(), original.get());
    EXPECT_EQ(copy.As<Move>()->speed, 4);
    EXPECT_EQ(copy->runs, 0) << "run-time state stays behind";
    // A move hands over the owned object and leaves the source empty, unlike the copy above, which
    // left the original intact.
    engine::Polymorphic<Act> moved = std::move(copy);
    EXPECT_FALSE(copy);  // NOLINT: moved from
    EXPECT_EQ(moved.As<Move>()->speed, 4);

    SceneObject& root = world.CreateObject("Root");
    // Goal is a child of Root and so belongs to the tree being copied, which makes the reference
    // to it an internal one.
    SceneObject& goal = world.CreateObject("Goal", &root.transform());
    auto& script = root.AddComponent<Script>();
    script.acts.push_back(engine::Polymorphic<Act>::Make<Move>());
    script.acts.back().As<Move>()->target = Ref<SceneObject>(goal);
    // An empty entry at the end, to check that cloning keeps it instead of dropping it or creating
    // an Act.
    script.acts.emplace_back();
    Ref<SceneObject> clone = engine::Instantiate(Ref<SceneObject>(root));
    ASSERT_TRUE(clone);
    const Script& cloned = *clone->GetComponent<Script>();
    ASSERT_EQ(cloned.acts.size(), 2u);
    EXPECT_FALSE(cloned.acts[1]);
    // The original Goal is also a first child with the same name, so the address is compared: the
    // reference inside the owned Move must lead to the clone's Goal.
    EXPECT_EQ(cloned.acts[0].As<Move>()->target.Get(), &clone->transform().GetChild(0).object());
}

}  // namespace
