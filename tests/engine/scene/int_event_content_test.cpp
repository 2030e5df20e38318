// The one-int event list: listeners taking an int load from a file, are refused otherwise, and follow the
// copy on Instantiate.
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

// Listeners are components created by the loader and have no way to reach the fixture, so they log
// into this function-local static. It lives as long as the process, hence the clear in SetUp.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// Its three methods differ in parameters so that one fits an int event and the others do not. Show
// logs the object's name along with the value, which tells the copy's listener from the
// prototype's.
class Counter : public engine::Component {
  public:
    void Show(int value) { Calls().push_back(object().name() + "=" + std::to_string(value)); }
    void ShowFloat(float) {}
    void Reset() {}
};

class Source : public engine::Component {
  public:
    engine::IntEvent changed;
};

class IntEventContentTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        engine::TypeRegistry& types = engine::TypeRegistry::Global();
        engine::RegisterTypes(types);
        // Documents refer to methods by these strings. ShowFloat and Reset are registered too, so
        // that refusing them tests the signature and not just an unknown name.
        types.Component<Counter>("intevt.Counter")
            .Method("Show", &Counter::Show)
            .Method("ShowFloat", &Counter::ShowFloat)
            .Method("Reset", &Counter::Reset);
        types.Component<Source>("intevt.Source").Field("changed", &Source::changed);
    }
    void SetUp() override { Calls().clear(); }
    // A root with a Source whose one listener is the Counter on its child. The method name is
    // pasted in unescaped, so pass plain identifiers.
    static std::string Tree(const std::string& method) {
        return R"({"format":1,"root":{"name":"Root","components":[{"type":"intevt.Source","fields":{"changed":[)"
               R"({"target":{"ref":"Root/Counter","component":"intevt.Counter"},"method":")" +
               method + R"("}]}}],"children":[{"name":"Counter","components":[{"type":"intevt.Counter"}]}]}})";
    }
    // The registry is handed to the parser, so a listener's method is checked while parsing,
    // before an object is built.
    std::shared_ptr<const engine::SceneDocument> Parse(const std::string& text, engine::ContentProblem& problem) {
        return engine::SceneDocument::Parse(text, engine::ContentKind::kTemplate, &engine::TypeRegistry::Global(),
                                            problem);
    }
    engine::World world;
};

TEST_F(IntEventContentTest, IntListenersLoadAndFollowTheCopy) {
    EXPECT_EQ(engine::detail::FieldCodec<engine::IntEvent>::KindName(engine::TypeRegistry::Global()), "event<int32>");
    engine::ContentProblem problem;
    auto doc = Parse(Tree("Show"), problem);
    ASSERT_NE(doc, nullptr) << problem.Text();
    auto roots = engine::BuildDocument(*doc, &world.prototypeRoot(), {"test", "source.template"});
    ASSERT_EQ(roots.size(), 1u);
    Ref<SceneObject> copy = engine::Instantiate(roots.front());
    ASSERT_TRUE(copy);
    // Renaming just the copy makes the two Counters distinguishable in the log. It also shows that
    // the listener holds the object itself, since the path it was loaded from no longer matches.
    copy->transform().Find("Counter")->object().SetName("CopyCounter");
    Source& source = *copy->GetComponent<Source>();
    // Added after loading, so it runs after the listener from the file: "CopyCounter=7" comes
    // first, then "code=7".
    engine::CallbackToken token = source.changed.Add([](int v) { Calls().push_back("code=" + std::to_string(v)); });
    source.changed.Invoke(7);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"CopyCounter=7", "code=7"}));
    EXPECT_TRUE(source.changed.Remove(token));
    // The prototype's event still calls its own Counter. Had copying redirected the source's
    // listener, this would log "CopyCounter=3".
    roots.front()->GetComponent<Source>()->changed.Invoke(3);
    EXPECT_EQ(Calls().back(), "Counter=3");
}

TEST_F(IntEventContentTest, MethodsOfAnotherSignatureFailTheFile) {
    // A wrong parameter type, no parameter at all and a name that is not registered end in the
    // same kind of message, which names the expected parameter list.
    for (const char* method : {"ShowFloat", "Reset", "Missing"}) {
        engine::ContentProblem problem;
        EXPECT_EQ(Parse(Tree(method), problem), nullptr) << method;
        // The pointer leads to the method of the first listener, so an author can find the faulty
        // entry and not merely the faulty component.
        EXPECT_EQ(problem.pointer, "/root/components/0/fields/changed/0/method") << method;
        EXPECT_NE(problem.message.find("taking (int32)"), std::string::npos) << problem.Text();
    }
}

}  // namespace
