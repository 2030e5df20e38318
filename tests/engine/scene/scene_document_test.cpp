// Reading and checking scene, template and data-asset files: the bad-input table, limits and encodings.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/scene_document.h"
#include "tests/engine/scene_test_types.h"

namespace {

using engine::ContentKind;
using engine::ContentProblem;
using engine::SceneDocument;

// The helpers are static and keep no state, so a test's outcome rests on the text it passes in and
// on the type registry.
class SceneDocumentTest : public ::testing::Test {
  protected:
    // Runs once, before the first test of the suite. The documents name types such as Test.Node,
    // which Parse looks up in the global registry; without this step valid texts would fail as
    // unknown types.
    static void SetUpTestSuite() { scene_test::RegisterTypes(); }

    // Folds both outcomes into one string: "ok" when a document comes back, the problem's text
    // when the pointer is null. Success and failure can then be compared in the same way.
    static std::string Problem(const std::string& text, ContentKind kind = ContentKind::kScene) {
        ContentProblem problem;
        auto doc = SceneDocument::Parse(text, kind, &engine::TypeRegistry::Global(), problem);
        return doc ? std::string("ok") : problem.Text();
    }
    // `objects` is pasted between the brackets as it is, so the caller supplies the commas between
    // several objects. The first of them is /objects/0 in a problem's path.
    static std::string Scene(const std::string& objects) {
        return R"({"format":1,"objects":[)" + objects + "]}";
    }
    // Puts `fields` into a Test.Node on object A, so a fault in them is placed under
    // /objects/0/components/0/fields. B and its child C serve as reference targets: "B/C"
    // resolves, "B/X" does not, and C carries a Test.Other but no Test.Node, which the component
    // reference rows depend on.
    static std::string WithNode(const std::string& fields) {
        return Scene(R"({"name":"A","components":[{"type":"Test.Node","fields":{)" + fields + "}}]}," +
                     R"({"name":"B","children":[{"name":"C","components":[{"type":"Test.Other"}]}]})");
    }
};

struct BadCase {
    // Used only to name the row in a failure message.
    const char* what;
    std::string text;
    ContentKind kind;
    const char* expected;  // the problem text starts with this
};

// Two forms of place are expected. Text refused as JSON gives line:column, counted from 1: in the
// first row the stray } is character 24, in the second the repeated key starts at character 13,
// and of 600 opening brackets the 513th is refused, so 512 pass. A readable document that breaks
// the schema gives a path with indexes from 0. A missing key is placed at the object that lacks
// it, so at the top level the text begins with "missing".
TEST_F(SceneDocumentTest, BadInputGivesOnePlacedProblem) {
    // Each piece leaves its object open and the second loop closes them from the inside out. The
    // outer object plus kMaxObjectDepth nested ones is one level more than the limit allows.
    std::string deepObjects = R"({"name":"n")";
    for (int i = 0; i < engine::kMaxObjectDepth; ++i) deepObjects += R"(,"children":[{"name":"n")";
    for (int i = 0; i < engine::kMaxObjectDepth; ++i) deepObjects += "}]";
    deepObjects += "}";
    // The range rows pass their type's limit: 3000000000 is above int32's 2147483647, 1e20 above
    // int64's roughly 9.2e18, 1e300 above a float's roughly 3.4e38. For the field `other`, which
    // refers to a Node, a "component" key naming Test.Other is refused by type; without the key,
    // the field's own type is sought on B/C and not found. The object depth row expects a path,
    // not line:column, so the object limit must trip there and not the JSON nesting limit.
    const BadCase cases[] = {
        {"malformed JSON", R"({"format":1,"objects":[})", ContentKind::kScene, "1:24: "},
        {"duplicate key", R"({"format":1,"format":1,"objects":[]})", ContentKind::kScene, "1:13: "},
        {"nesting bomb", std::string(600, '['), ContentKind::kScene, "1:513: "},
        {"not an object", "[]", ContentKind::kScene, "the file must hold an object"},
        {"unknown key", R"({"format":1,"objects":[],"extra":0})", ContentKind::kScene, "/extra: unknown key"},
        {"unknown format", R"({"format":2,"objects":[]})", ContentKind::kScene, "/format: unknown format 2"},
        {"missing format", R"({"objects":[]})", ContentKind::kScene, "missing \"format\""},
        {"missing objects", R"({"format":1})", ContentKind::kScene, "missing \"objects\""},
        {"missing name", Scene("{}"), ContentKind::kScene, "/objects/0: missing \"name\""},
        {"slash in name", Scene(R"({"name":"a/b"})"), ContentKind::kScene, "/objects/0/name: "},
        {"layer out of range", Scene(R"({"name":"a","layer":32})"), ContentKind::kScene,
         "/objects/0/layer: "},
        {"active not bool", Scene(R"({"name":"a","active":1})"), ContentKind::kScene, "/objects/0/active: "},
        {"short position", Scene(R"({"name":"a","transform":{"position":[1,2]}})"), ContentKind::kScene,
         "/objects/0/transform/position: "},
        {"unknown node key", Scene(R"({"name":"a","kids":[]})"), ContentKind::kScene,
         "/objects/0/kids: unknown key"},
        {"unknown component", Scene(R"({"name":"a","components":[{"type":"Test.Nope"}]})"),
         ContentKind::kScene, "/objects/0/components/0/type: unknown component type 'Test.Nope'"},
        {"record is no component", Scene(R"({"name":"a","components":[{"type":"Test.Stats"}]})"),
         ContentKind::kScene, "/objects/0/components/0/type: unknown component type"},
        {"unknown field", WithNode(R"("nope":1)"), ContentKind::kScene,
         "/objects/0/components/0/fields/nope: unknown field 'nope' of Test.Node"},
        {"wrong kind", WithNode(R"("speed":"fast")"), ContentKind::kScene,
         "/objects/0/components/0/fields/speed: expected float, given \"fast\""},
        {"int not whole", WithNode(R"("count":3.5)"), ContentKind::kScene,
         "/objects/0/components/0/fields/count: expected int32, given 3.5 (not a whole number)"},
        {"int out of range", WithNode(R"("count":3000000000)"), ContentKind::kScene,
         "/objects/0/components/0/fields/count: expected int32, given 3000000000 (out of range)"},
        {"int 1e20", WithNode(R"("big":1e20)"), ContentKind::kScene, "/objects/0/components/0/fields/big: "},
        {"float out of range", WithNode(R"("speed":1e300)"), ContentKind::kScene,
         "/objects/0/components/0/fields/speed: number 1e+300 is out of range for a float"},
        {"vector length", WithNode(R"("v3":[1,2])"), ContentKind::kScene,
         "/objects/0/components/0/fields/v3: "},
        {"record member", WithNode(R"("stats":{"mana":1})"), ContentKind::kScene,
         "/objects/0/components/0/fields/stats/mana: unknown field"},
        {"list element", WithNode(R"("ints":[1,"x"])"), ContentKind::kScene,
         "/objects/0/components/0/fields/ints/1: expected int32"},
        {"dangling ref", WithNode(R"("target":{"ref":"B/X"})"), ContentKind::kScene,
         "/objects/0/components/0/fields/target/ref: reference 'B/X' resolves to nothing"},
        {"ref in a record", WithNode(R"("stats":{"buddy":{"ref":"Z"}})"), ContentKind::kScene,
         "/objects/0/components/0/fields/stats/buddy/ref: "},
        {"component does not fit", WithNode(R"("other":{"ref":"B/C","component":"Test.Other"})"),
         ContentKind::kScene,
         "/objects/0/components/0/fields/other/component: component type Test.Other does not fit"},
        {"component missing on target", WithNode(R"("other":{"ref":"B/C"})"), ContentKind::kScene,
         "/objects/0/components/0/fields/other: object 'B/C' has no Test.Node component"},
        {"component on object field", WithNode(R"("target":{"ref":"A","component":"Test.Node"})"),
         ContentKind::kScene, "/objects/0/components/0/fields/target/component: "},
        {"bad reference keys", WithNode(R"("target":{"path":"A"})"), ContentKind::kScene,
         "/objects/0/components/0/fields/target/path: unknown key"},
        {"object depth", Scene(deepObjects), ContentKind::kScene, "/objects/0/children/0"},
        {"template without root", R"({"format":1})", ContentKind::kTemplate, "missing \"root\""},
        {"template root list", R"({"format":1,"root":[]})", ContentKind::kTemplate,
         "/root: expected an object"},
        {"asset unknown type", R"({"format":1,"type":"Test.Nope","fields":{}})", ContentKind::kDataAsset,
         "/type: unknown data asset type"},
        {"asset of a component", R"({"format":1,"type":"Test.Node"})", ContentKind::kDataAsset,
         "/type: 'Test.Node' is a component"},
    };
    for (const BadCase& c : cases) {
        const std::string problem = Problem(c.text, c.kind);
        // The problem is cut to the length of `expected`, so a row can leave the wording after the
        // place open. A text that parses gives "ok", which matches no row.
        EXPECT_EQ(problem.substr(0, std::string(c.expected).size()), c.expected) << c.what << ": " << problem;
    }
}

// The <= builds one object more than kMaxContentObjects. Indexes start at 0, so with a limit of
// 100000 the surplus object has index 100000, and the path names it. The expected text spells the
// number out, so it has to change together with the constant.
TEST_F(SceneDocumentTest, ObjectCountLimit) {
    std::string objects;
    for (std::size_t i = 0; i <= engine::kMaxContentObjects; ++i)
        objects += i == 0 ? R"({"name":"n"})" : R"(,{"name":"n"})";
    EXPECT_EQ(Problem(Scene(objects)), "/objects/100000: more than 100000 objects");
}

// Counterpart of the object depth row in the table: the loops start at 1 and add one level fewer,
// so with the outer object the chain is exactly kMaxObjectDepth deep.
TEST_F(SceneDocumentTest, ObjectDepthLimitIsInclusive) {
    std::string deep = R"({"name":"n")";
    for (int i = 1; i < engine::kMaxObjectDepth; ++i) deep += R"(,"children":[{"name":"n")";
    for (int i = 1; i < engine::kMaxObjectDepth; ++i) deep += "}]";
    deep += "}";
    EXPECT_EQ(Problem(Scene(deep)), "ok");
}

// With a null registry Parse accepts both the unregistered type "Anything" and a reference to the
// absent object "nowhere". The same text with the registry fails at the type.
TEST_F(SceneDocumentTest, SchemaAloneSkipsTypeNames) {
    ContentProblem problem;
    const std::string text =
        Scene(R"({"name":"a","components":[{"type":"Anything","fields":{"x":{"ref":"nowhere"}}}]})");
    EXPECT_NE(SceneDocument::Parse(text, ContentKind::kScene, nullptr, problem), nullptr) << problem.Text();
    EXPECT_EQ(Problem(text), "/objects/0/components/0/type: unknown component type 'Anything'");
}

// The nodes lie in one flat list, a parent before its children, and `roots` and `children` hold
// indexes into it. R1, A, B, R2 get 0, 1, 2, 3, so the roots are {0, 3} and R1's children {1, 2}.
TEST_F(SceneDocumentTest, NodesComeInPreOrderWithDefaults) {
    ContentProblem problem;
    auto doc = SceneDocument::Parse(
        Scene(
            R"({"name":"R1","children":[{"name":"A","active":false,"layer":5,"tag":"t",)"
            R"("transform":{"position":[1,2,3],"rotation":[0,90,0],"scale":[2,2,2]}},{"name":"B"}]},{"name":"R2"})"),
        ContentKind::kScene, &engine::TypeRegistry::Global(), problem);
    ASSERT_NE(doc, nullptr) << problem.Text();
    // Ends the test on a wrong count, since the lines below index up to 3.
    ASSERT_EQ(doc->nodes.size(), 4u);
    EXPECT_EQ(doc->nodes[0].name, "R1");
    EXPECT_EQ(doc->nodes[1].name, "A");
    EXPECT_EQ(doc->nodes[2].name, "B");
    EXPECT_EQ(doc->nodes[3].name, "R2");
    EXPECT_EQ(doc->roots, (std::vector<int>{0, 3}));
    EXPECT_EQ(doc->nodes[0].children, (std::vector<int>{1, 2}));
    // R1 gives no "active" and B no "transform": the values left out come back as active and as a
    // scale of 1, not 0.
    EXPECT_TRUE(doc->nodes[0].active);
    EXPECT_FALSE(doc->nodes[1].active);
    EXPECT_EQ(doc->nodes[1].layer, 5);
    EXPECT_EQ(doc->nodes[1].tag, "t");
    EXPECT_EQ(doc->nodes[1].position, engine::Vector3(1, 2, 3));
    EXPECT_EQ(doc->nodes[1].rotation, engine::Vector3(0, 90, 0));
    EXPECT_EQ(doc->nodes[1].scale, engine::Vector3(2, 2, 2));
    EXPECT_EQ(doc->nodes[2].scale, engine::Vector3(1, 1, 1));
}

// Siblings may share a name, so one path can match several objects. The indexes here are R 0,
// first X 1, second X 2, Y 3 and S 4.
TEST_F(SceneDocumentTest, ReferencesTakeTheFirstMatchAtEachStep) {
    ContentProblem problem;
    auto doc = SceneDocument::Parse(
        Scene(R"({"name":"R","children":[{"name":"X"},{"name":"X","children":[{"name":"Y"}]}]},)"
              R"({"name":"S","components":[{"type":"Test.Node","fields":{"target":{"ref":"R/X"}}}]})"),
        ContentKind::kScene, &engine::TypeRegistry::Global(), problem);
    ASSERT_NE(doc, nullptr) << problem.Text();
    const auto& value = doc->nodes[4].components[0].fields[0].value;
    EXPECT_EQ(value.kind, engine::ContentValue::Kind::kObjectRef);
    // Parsing has already turned the path "R/X" into a node index: 1, the first X, and not 2.
    EXPECT_EQ(value.node, 1);
    // "R/X/Y" does not search the second X: the first match is taken at each step.
    EXPECT_NE(Problem(Scene(
                  R"({"name":"R","children":[{"name":"X"},{"name":"X","children":[{"name":"Y"}]}]},)"
                  R"({"name":"S","components":[{"type":"Test.Node","fields":{"target":{"ref":"R/X/Y"}}}]})")),
              "ok");
}

// Asset and resource references pass although no bundle or resource store is set up here. A list
// of references also takes null as an element.
TEST_F(SceneDocumentTest, AssetReferencesAreShapedNotResolved) {
    EXPECT_EQ(
        Problem(WithNode(
            R"("target":{"bundle":"base.orv","asset":"coin"},"targets":[{"asset":"x"},null,{"resource":"Audio/bg"}])")),
        "ok");
    // A bundle without an asset is refused. The 40 characters compared are the path, the colon and
    // space, and the first letter of the message, so the problem must sit on the field itself and
    // not on a key inside it.
    EXPECT_EQ(Problem(WithNode(R"("target":{"bundle":"base.orv"})")).substr(0, 40),
              "/objects/0/components/0/fields/target: a");
}

// Extensions match without regard to case, and only the last part of the path counts: in
// "dir.scene/x" the dot belongs to a folder, so there is no kind.
TEST_F(SceneDocumentTest, ContentKindComesFromTheExtension) {
    EXPECT_EQ(engine::ContentKindOf("Default/Level/start.scene"), ContentKind::kScene);
    EXPECT_EQ(engine::ContentKindOf("a/B.TEMPLATE"), ContentKind::kTemplate);
    EXPECT_EQ(engine::ContentKindOf("x.asset"), ContentKind::kDataAsset);
    EXPECT_EQ(engine::ContentKindOf("x.txt"), std::nullopt);
    EXPECT_EQ(engine::ContentKindOf("dir.scene/x"), std::nullopt);
}

}  // namespace
