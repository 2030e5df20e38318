// Event lists in files: reading and checking them, building them, and copying them with Instantiate.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/all/register_types.h"
#include "engine/core/authored_event.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/scene_document.h"

namespace {

using engine::Ref;
using engine::SceneObject;

// Shared log of the calls that reach Door, in order. Being a function-local static, it is built on
// first use and outlives each test, which is why SetUp clears it.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// The receiving end of the events. Its two methods differ in signature, so each fits just one kind
// of list: OnRoleEnter takes the object that ObjectEvent passes on, Open takes nothing and suits
// VoidEvent. Both log the name of the door's own object, which shows whether the template's door
// or the copy's was called.
class Door : public engine::Component {
  public:
    void OnRoleEnter(Ref<SceneObject> who) { Calls().push_back(object().name() + "<-" + who->name()); }
    void Open() { Calls().push_back(object().name() + ".open"); }
};

class Area : public engine::Component {
  public:
    engine::ObjectEvent OnAreaEnter;
};

class Typist : public engine::Component {
  public:
    engine::VoidEvent customEvt;
};

class EventContentTest : public ::testing::Test {
  protected:
    // Runs once before the first test of the suite. The names given here are the ones the JSON
    // uses for types, fields and methods, so a rename has to be made in the documents and in the
    // expected messages as well.
    static void SetUpTestSuite() {
        engine::TypeRegistry& types = engine::TypeRegistry::Global();
        engine::RegisterTypes(types);
        types.Component<Door>("evtdoc.Door").Method("OnRoleEnter", &Door::OnRoleEnter).Method("Open", &Door::Open);
        types.Component<Area>("evtdoc.Area").Field("OnAreaEnter", &Area::OnAreaEnter);
        types.Component<Typist>("evtdoc.Typist").Field("customEvt", &Typist::customEvt);
    }
    void SetUp() override { Calls().clear(); }

    // Pastes the listeners into the document as raw JSON, so a test can also pass a wrong shape,
    // such as an object where the array belongs. The Area sits on Root and the Door on its child,
    // which gives the reference "Root/Door" and the pointer /root/components/0/fields/OnAreaEnter.
    static std::string Tree(const std::string& listeners) {
        return R"({"format":1,"root":{"name":"Root","components":[{"type":"evtdoc.Area","fields":{"OnAreaEnter":)" +
               listeners + R"(}}],"children":[{"name":"Door","components":[{"type":"evtdoc.Door"}]}]}})";
    }
    // Returns null for a refused document and describes the reason in problem. The registry is
    // passed in because listeners are checked against the registered methods during parsing.
    std::shared_ptr<const engine::SceneDocument> Parse(const std::string& text, engine::ContentProblem& problem) {
        return engine::SceneDocument::Parse(text, engine::ContentKind::kTemplate, &engine::TypeRegistry::Global(),
                                            problem);
    }

    engine::World world;
};

// The second listener has a null target on purpose: it must load and be copied as a list entry,
// yet add no call when the event is invoked.
const char* kWired = R"([{"target":{"ref":"Root/Door","component":"evtdoc.Door"},"method":"OnRoleEnter"},
                         {"target":null,"method":"OnRoleEnter"}])";

TEST_F(EventContentTest, ListenersLoadFromJsonAndRemapOnInstantiate) {
    engine::ContentProblem problem;
    auto doc = Parse(Tree(kWired), problem);
    ASSERT_NE(doc, nullptr) << problem.Text();
    // Building below prototypeRoot makes the tree a template, which the test then copies with
    // Instantiate.
    auto roots = engine::BuildDocument(*doc, &world.prototypeRoot(), {"test", "area.template"});
    ASSERT_EQ(roots.size(), 1u);
    Ref<SceneObject> proto = roots.front();
    const Area& protoArea = *proto->GetComponent<Area>();
    ASSERT_EQ(protoArea.OnAreaEnter.listeners().size(), 2u);
    EXPECT_EQ(protoArea.OnAreaEnter.listeners()[0].method, "OnRoleEnter");

    Ref<SceneObject> copy = engine::Instantiate(proto);
    ASSERT_TRUE(copy);
    copy->SetName("Copy");
    const Area& area = *copy->GetComponent<Area>();
    ASSERT_EQ(area.OnAreaEnter.listeners().size(), 2u);
    // The door is looked up by name, so this must come before the rename to "CopyDoor" below.
    Door* copiedDoor = copy->transform().Find("Door")->object().GetComponent<Door>();
    EXPECT_EQ(area.OnAreaEnter.listeners()[0].target.Get(), copiedDoor);  // into the copy, not the template
    copy->transform().Find("Door")->object().SetName("CopyDoor");
    SceneObject& guest = world.CreateObject("Guest");
    area.OnAreaEnter.Invoke(Ref<SceneObject>(guest));
    // Exactly one call is expected from two listeners, as the null target is skipped. Had the
    // reference still led to the template, the entry would read "Door<-Guest".
    EXPECT_EQ(Calls(), std::vector<std::string>{"CopyDoor<-Guest"});
}

TEST_F(EventContentTest, BadListenersFailTheFileAtTheirPointer) {
    // The pointer must match in full, while the message need only contain the given text.
    struct Case {
        std::string listeners;
        std::string pointer;
        std::string message;
    };
    // A method whose arguments do not fit counts as unknown, which is why Open is refused here
    // although Door has it. That row also leaves out the component, and the message still names
    // evtdoc.Door, found through the referenced object. A missing key is reported at the listener
    // that lacks it, an extra key at the key itself.
    const std::vector<Case> cases = {
        {R"([{"target":{"ref":"Root/Door","component":"evtdoc.Door"},"method":"Missing"}])",
         "/root/components/0/fields/OnAreaEnter/0/method",
         "unknown method 'Missing' of evtdoc.Door taking (Ref<SceneObject>)"},
        {R"([{"target":{"ref":"Root/Door"},"method":"Open"}])", "/root/components/0/fields/OnAreaEnter/0/method",
         "unknown method 'Open' of evtdoc.Door taking (Ref<SceneObject>)"},
        {R"([{"target":{"ref":"Root/Nowhere"},"method":"OnRoleEnter"}])",
         "/root/components/0/fields/OnAreaEnter/0/target/ref", "reference 'Root/Nowhere' resolves to nothing"},
        {R"([{"target":{"ref":"Root/Door"}}])", "/root/components/0/fields/OnAreaEnter/0", "missing \"method\""},
        {R"([{"target":{"ref":"Root/Door"},"method":"OnRoleEnter","extra":1}])",
         "/root/components/0/fields/OnAreaEnter/0/extra", "unknown key \"extra\""},
        {R"({"target":{"ref":"Root/Door"}})", "/root/components/0/fields/OnAreaEnter", "an array of listeners"},
    };
    for (const Case& c : cases) {
        // A fresh problem for each case, so nothing from an earlier row can satisfy the checks.
        engine::ContentProblem problem;
        EXPECT_EQ(Parse(Tree(c.listeners), problem), nullptr) << c.listeners;
        EXPECT_EQ(problem.pointer, c.pointer) << c.listeners;
        EXPECT_NE(problem.message.find(c.message), std::string::npos) << problem.Text();
    }
}

// The list without arguments: void() members only, read, checked and remapped like the others.
TEST_F(EventContentTest, VoidListenersLoadRemapAndRefuseMethodsWithArguments) {
    // Only the method name varies: the same document is accepted with Open and refused with
    // OnRoleEnter, so the signature alone decides.
    const auto tree = [](const std::string& method) {
        return R"({"format":1,"root":{"name":"Root","components":[{"type":"evtdoc.Typist","fields":{"customEvt":)"
               R"([{"target":{"ref":"Root/Door","component":"evtdoc.Door"},"method":")" +
               method + R"("}]}}],"children":[{"name":"Door","components":[{"type":"evtdoc.Door"}]}]}})";
    };
    engine::ContentProblem problem;
    auto doc = Parse(tree("Open"), problem);
    ASSERT_NE(doc, nullptr) << problem.Text();
    auto roots = engine::BuildDocument(*doc, &world.prototypeRoot(), {"test", "typist.template"});
    ASSERT_EQ(roots.size(), 1u);
    Ref<SceneObject> copy = engine::Instantiate(roots.front());
    ASSERT_TRUE(copy);
    copy->transform().Find("Door")->object().SetName("CopyDoor");
    copy->GetComponent<Typist>()->customEvt.Invoke();
    EXPECT_EQ(Calls(), std::vector<std::string>{"CopyDoor.open"});

    EXPECT_EQ(Parse(tree("OnRoleEnter"), problem), nullptr);
    // The same problem object served the successful parse above, so it is read only after this
    // parse has returned null.
    EXPECT_EQ(problem.pointer, "/root/components/0/fields/customEvt/0/method");
    EXPECT_NE(problem.message.find("unknown method 'OnRoleEnter' of evtdoc.Door taking ()"), std::string::npos)
        << problem.Text();
}

}  // namespace
