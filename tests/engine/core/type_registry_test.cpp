#include "engine/core/type_registry.h"

#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace regtest {

enum class Mood { kCalm = 0, kHappy = 3, kAngry = -2 };
enum Small : std::uint8_t { kSmallA = 1, kSmallB = 200 };

struct Stats {
    int hp = 0;
    float speed = 0;
};

struct Named {
    std::string name;
};
struct NamedStats : Named {
    Stats stats;
    std::vector<Stats> history;
};

struct AllKinds {
    bool flag = false;
    std::int32_t count = 0;
    std::int64_t big = 0;
    float ratio = 0;
    double precise = 0;
    std::string text;
    Mood mood = Mood::kCalm;
    Small small = kSmallA;
    Stats stats;
    std::vector<int> counts;
    std::vector<std::string> names;
    std::vector<bool> flags;
    std::vector<std::vector<int>> grid;
    engine::Vector2 point;
    engine::Vector3 position;
    engine::Vector4 tint;
    engine::Quaternion rotation;
    engine::Color color;
    std::vector<engine::Vector3> path;
};

struct View {
    virtual ~View() = default;
    virtual std::string Title() const { return "view"; }
    int order = 1;
};
struct AlertView : View {
    std::string Title() const override { return "alert"; }
    std::string message = "hi";
};
struct NeedsArgument : View {
    explicit NeedsArgument(int) {}
};
struct Unrelated {
    virtual ~Unrelated() = default;
};
struct NoVirtualBase {
    int a = 0;
};
struct NoVirtualDerived : NoVirtualBase {};

}  // namespace regtest

namespace {

using engine::FieldKind;
using engine::FieldList;
using engine::FieldRecord;
using engine::FieldValue;
using engine::TypeRegistry;
using namespace regtest;

void RegisterSample(TypeRegistry& types) {
    types.Record<Stats>("Game.Stats").Field("hp", &Stats::hp).Field("speed", &Stats::speed);
    types.Record<Named>("Lum.Named").Field("name", &Named::name);
    types.Record<NamedStats>("Game.NamedStats")
        .Base<Named>()
        .Field("stats", &NamedStats::stats)
        .Field("history", &NamedStats::history);
    types.Record<AllKinds>("AllKinds")
        .Field("flag", &AllKinds::flag)
        .Field("count", &AllKinds::count)
        .Field("big", &AllKinds::big)
        .Field("ratio", &AllKinds::ratio)
        .Field("precise", &AllKinds::precise)
        .Field("text", &AllKinds::text)
        .Field("mood", &AllKinds::mood)
        .Field("small", &AllKinds::small)
        .Field("stats", &AllKinds::stats)
        .Field("counts", &AllKinds::counts)
        .Field("names", &AllKinds::names)
        .Field("flags", &AllKinds::flags)
        .Field("grid", &AllKinds::grid)
        .Field("point", &AllKinds::point)
        .Field("position", &AllKinds::position)
        .Field("tint", &AllKinds::tint)
        .Field("rotation", &AllKinds::rotation)
        .Field("color", &AllKinds::color)
        .Field("path", &AllKinds::path);
    types.Class<View>("Lum.View").Field("order", &View::order);
    types.Class<AlertView>("Lum.AlertView").Base<View>().Field("message", &AlertView::message);
    types.Class<NeedsArgument>("Lum.NeedsArgument").Base<View>();
    types.Class<Unrelated>("Game.Unrelated");
    types.Class<NoVirtualBase>("NoVirtualBase");
    types.Class<NoVirtualDerived>("NoVirtualDerived").Base<NoVirtualBase>();
}

class TypeRegistryTest : public ::testing::Test {
  protected:
    void SetUp() override { RegisterSample(types); }

    const engine::FieldInfo& FieldOf(const char* type, const char* field) {
        const engine::TypeInfo* info = types.Find(type);
        EXPECT_NE(info, nullptr) << type;
        const engine::FieldInfo* found = info ? info->FindField(field) : nullptr;
        EXPECT_NE(found, nullptr) << field;
        return *found;
    }

    TypeRegistry types;
};

TEST_F(TypeRegistryTest, NamesAndLookups) {
    const engine::TypeInfo* alert = types.Find("Lum.AlertView");
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->fullName(), "Lum.AlertView");
    EXPECT_EQ(alert->shortName(), "AlertView");
    EXPECT_EQ(alert->kind(), engine::TypeKind::kClass);
    EXPECT_EQ(types.Of<AlertView>(), alert);
    EXPECT_EQ(alert->cppType(), typeid(AlertView));
    EXPECT_EQ(types.Find("AlertView"), nullptr);
    EXPECT_EQ(types.Find("Lum.Missing"), nullptr);
    EXPECT_EQ(types.Of<int>(), nullptr);
    EXPECT_EQ(types.Find("AllKinds")->shortName(), "AllKinds");
    EXPECT_EQ(types.Types().front(), types.Of<Stats>());
}

TEST_F(TypeRegistryTest, ShortNameFindsEveryNamespaceInRegistrationOrder) {
    struct OtherStats {};
    struct PlainStats {};
    types.Class<OtherStats>("Lum.Stats");
    types.Class<PlainStats>("Stats");
    auto matches = types.FindByShortName("Stats");
    ASSERT_EQ(matches.size(), 3u);
    EXPECT_EQ(matches[0]->fullName(), "Game.Stats");
    EXPECT_EQ(matches[1]->fullName(), "Lum.Stats");
    EXPECT_EQ(matches[2]->fullName(), "Stats");
    EXPECT_TRUE(types.FindByShortName("Nothing").empty());
}

TEST_F(TypeRegistryTest, UnregisteredNamesAreDemangledWithDots) {
    EXPECT_EQ(types.FullTypeName(typeid(Stats)), "Game.Stats");
    EXPECT_EQ(types.FullTypeName(typeid(Mood)), "regtest.Mood");
    EXPECT_EQ(types.FullTypeName(typeid(std::string)),
              "std.__cxx11.basic_string<char, std.char_traits<char>, "
              "std.allocator<char> >");
    EXPECT_EQ(types.FullTypeName(typeid(int)), "int");
}

TEST_F(TypeRegistryTest, IsAFollowsTheBaseChain) {
    const engine::TypeInfo& view = *types.Of<View>();
    const engine::TypeInfo& alert = *types.Of<AlertView>();
    EXPECT_TRUE(alert.IsA(view));
    EXPECT_TRUE(alert.IsA(alert));
    EXPECT_FALSE(view.IsA(alert));
    EXPECT_FALSE(alert.IsA(*types.Of<Unrelated>()));
    EXPECT_EQ(alert.base(), &view);
    EXPECT_EQ(view.base(), nullptr);
}

TEST_F(TypeRegistryTest, RegisteringAgainIsANoOp) {
    const std::size_t before = types.Types().size();
    RegisterSample(types);
    EXPECT_EQ(types.Types().size(), before);
    EXPECT_EQ(types.Of<NamedStats>()->Fields().size(), 3u);
}

TEST_F(TypeRegistryTest, ConflictingRegistrationsThrow) {
    struct Intruder {};
    EXPECT_THROW(types.Class<Intruder>("Lum.AlertView"), std::logic_error);   // taken name
    EXPECT_THROW(types.Class<AlertView>("Lum.OtherName"), std::logic_error);  // second name
    EXPECT_THROW(types.Record<View>("Lum.View"), std::logic_error);           // other kind
    EXPECT_THROW(types.Class<Intruder>(""), std::logic_error);
    // The same type again with another field list.
    EXPECT_THROW(types.Record<Stats>("Game.Stats").Field("speed", &Stats::speed), std::logic_error);
    EXPECT_THROW(types.Record<Stats>("Game.Stats")
                     .Field("hp", &Stats::hp)
                     .Field("speed", &Stats::speed)
                     .Field("extra", &Stats::hp),
                 std::logic_error);
    struct Twice {
        int a = 0;
        int b = 0;
    };
    EXPECT_THROW(types.Record<Twice>("Twice").Field("a", &Twice::a).Field("a", &Twice::b), std::logic_error);
    // A base's field name again in the derived type.
    struct Shadow : Named {
        std::string other;
    };
    EXPECT_THROW(types.Record<Shadow>("Shadow").Base<Named>().Field("name", &Shadow::other),
                 std::logic_error);
}

TEST_F(TypeRegistryTest, BaseAndRecordFieldsMustBeRegisteredFirst) {
    struct Unlisted {
        int a = 0;
    };
    struct Orphan : Unlisted {};
    struct Holder {
        Unlisted loose;
        std::vector<Unlisted> list;
        View view;
    };
    EXPECT_THROW(types.Class<Orphan>("Orphan").Base<Unlisted>(), std::logic_error);
    EXPECT_THROW(types.Record<Holder>("Holder").Field("loose", &Holder::loose), std::logic_error);
    EXPECT_THROW(types.Record<Holder>("Holder").Field("list", &Holder::list), std::logic_error);
    EXPECT_THROW(types.Record<Holder>("Holder").Field("view", &Holder::view),
                 std::logic_error);  // not a record
}

TEST_F(TypeRegistryTest, FieldsComeBaseFirstInDeclaredOrder) {
    std::vector<std::string> names;
    for (const engine::FieldInfo* field : types.Of<NamedStats>()->Fields()) names.push_back(field->name());
    EXPECT_EQ(names, (std::vector<std::string>{"name", "stats", "history"}));
    EXPECT_EQ(&types.Of<NamedStats>()->FindField("name")->owner(), types.Of<Named>());
    EXPECT_EQ(types.Of<NamedStats>()->OwnFields().size(), 2u);
}

struct KindCase {
    const char* field;
    FieldKind kind;
    const char* kindName;
};

TEST_F(TypeRegistryTest, KindsAreDeducedFromMembers) {
    const KindCase cases[] = {
        {"flag", FieldKind::kBool, "bool"},
        {"count", FieldKind::kInt32, "int32"},
        {"big", FieldKind::kInt64, "int64"},
        {"ratio", FieldKind::kFloat, "float"},
        {"precise", FieldKind::kDouble, "double"},
        {"text", FieldKind::kString, "string"},
        {"mood", FieldKind::kEnum, "enum regtest.Mood"},
        {"small", FieldKind::kEnum, "enum regtest.Small"},
        {"stats", FieldKind::kRecord, "Game.Stats"},
        {"counts", FieldKind::kList, "list<int32>"},
        {"names", FieldKind::kList, "list<string>"},
        {"flags", FieldKind::kList, "list<bool>"},
        {"grid", FieldKind::kList, "list<list<int32>>"},
        {"point", FieldKind::kVector2, "Vector2"},
        {"position", FieldKind::kVector3, "Vector3"},
        {"tint", FieldKind::kVector4, "Vector4"},
        {"rotation", FieldKind::kQuaternion, "Quaternion"},
        {"color", FieldKind::kColor, "Color"},
        {"path", FieldKind::kList, "list<Vector3>"},
    };
    for (const KindCase& c : cases) {
        const engine::FieldInfo& field = FieldOf("AllKinds", c.field);
        EXPECT_EQ(field.kind(), c.kind) << c.field;
        EXPECT_EQ(field.KindName(), c.kindName) << c.field;
    }
}

TEST_F(TypeRegistryTest, GetReadsEveryKind) {
    AllKinds value;
    value.flag = true;
    value.count = -7;
    value.big = 1LL << 40;
    value.ratio = 0.25f;
    value.precise = 1e300;
    value.text = "mojito";
    value.mood = Mood::kAngry;
    value.small = kSmallB;
    value.stats = {12, 1.5f};
    value.counts = {1, 2, 3};
    value.names = {"a"};
    value.flags = {true, false};
    value.grid = {{1}, {}};
    EXPECT_EQ(FieldOf("AllKinds", "flag").Get(value), FieldValue(true));
    EXPECT_EQ(FieldOf("AllKinds", "count").Get(value), FieldValue(std::int32_t{-7}));
    EXPECT_EQ(FieldOf("AllKinds", "big").Get(value), FieldValue(std::int64_t{1} << 40));
    EXPECT_EQ(FieldOf("AllKinds", "ratio").Get(value), FieldValue(0.25f));
    EXPECT_EQ(FieldOf("AllKinds", "precise").Get(value), FieldValue(1e300));
    EXPECT_EQ(FieldOf("AllKinds", "text").Get(value), FieldValue("mojito"));
    EXPECT_EQ(FieldOf("AllKinds", "mood").Get(value), FieldValue(std::int32_t{-2}));
    EXPECT_EQ(FieldOf("AllKinds", "small").Get(value), FieldValue(std::int32_t{200}));
    FieldRecord stats{{{"hp", std::int32_t{12}}, {"speed", 1.5f}}};
    EXPECT_EQ(FieldOf("AllKinds", "stats").Get(value), FieldValue(stats));
    EXPECT_EQ(FieldOf("AllKinds", "counts").Get(value), FieldValue(FieldList{1, 2, 3}));
    EXPECT_EQ(FieldOf("AllKinds", "names").Get(value), FieldValue(FieldList{"a"}));
    EXPECT_EQ(FieldOf("AllKinds", "flags").Get(value), FieldValue(FieldList{true, false}));
    EXPECT_EQ(FieldOf("AllKinds", "grid").Get(value), FieldValue(FieldList{FieldList{1}, FieldList{}}));
    value.position = {1, 2, 3};
    value.rotation = engine::Quaternion::Euler(0, 90, 0);
    value.path = {{0, 0, 1}};
    EXPECT_EQ(FieldOf("AllKinds", "position").Get(value), FieldValue(engine::Vector3(1, 2, 3)));
    EXPECT_EQ(FieldOf("AllKinds", "rotation").Get(value), FieldValue(engine::Quaternion::Euler(0, 90, 0)));
    EXPECT_EQ(FieldOf("AllKinds", "path").Get(value), FieldValue(FieldList{engine::Vector3(0, 0, 1)}));
}

TEST_F(TypeRegistryTest, RecordWithBaseReadsBaseMembersFirst) {
    NamedStats value;
    value.name = "vip";
    value.stats = {3, 2};
    value.history = {{1, 0}};
    FieldValue whole = FieldOf("AllKinds", "stats").Get(AllKinds{});
    EXPECT_EQ(whole, FieldValue(FieldRecord{{{"hp", 0}, {"speed", 0.0f}}}));
    EXPECT_EQ(FieldOf("Game.NamedStats", "name").Get(value), FieldValue("vip"));
    EXPECT_EQ(FieldOf("Game.NamedStats", "history").Get(value),
              FieldValue(FieldList{FieldRecord{{{"hp", 1}, {"speed", 0.0f}}}}));
}

// Setting: value given, what the field reads afterwards, or the exact refusal.
struct SetCase {
    const char* field;
    FieldValue given;
    FieldValue expected;  // none when refused
    const char* error;    // empty when accepted
};

TEST_F(TypeRegistryTest, SetConvertsWhenItFitsAndRefusesOtherwise) {
    const double kTwo63 = 9223372036854775808.0;
    const SetCase cases[] = {
        {"flag", true, true, ""},
        {"flag", 1, {}, "AllKinds.flag: expected bool, given int32 1"},
        {"count", std::int64_t{-5}, -5, ""},
        {"count", 3.0, 3, ""},
        {"count", 3.0f, 3, ""},
        {"count",
         std::int64_t{1} << 31,
         {},
         "AllKinds.count: expected int32, given int64 2147483648 (out of range)"},
        {"count", 2.5, {}, "AllKinds.count: expected int32, given double 2.5 (not a whole number)"},
        {"count", std::nan(""), {}, "AllKinds.count: expected int32, given double nan (not a whole number)"},
        {"count", 2147483648.0, {}, "AllKinds.count: expected int32, given double 2147483648 (out of range)"},
        {"count", -2147483648.0, std::numeric_limits<std::int32_t>::min(), ""},
        {"count", "3", {}, "AllKinds.count: expected int32, given string \"3\""},
        {"count", true, {}, "AllKinds.count: expected int32, given bool true"},
        {"big", 7, std::int64_t{7}, ""},
        {"big",
         kTwo63,
         {},
         "AllKinds.big: expected int64, given double 9.223372036854776e+18 (out of range)"},
        {"big", -kTwo63, std::numeric_limits<std::int64_t>::min(), ""},
        {"ratio", 0.1, 0.1f, ""},
        {"ratio", 16777216, 16777216.0f, ""},
        {"ratio", 16777217, {}, "AllKinds.ratio: expected float, given int32 16777217 (not exact)"},
        {"ratio", 1e300, {}, "AllKinds.ratio: expected float, given double 1e+300 (out of range)"},
        {"ratio", std::numeric_limits<double>::infinity(), std::numeric_limits<float>::infinity(), ""},
        {"precise", 0.5f, 0.5, ""},
        {"precise",
         std::numeric_limits<std::int64_t>::max(),
         {},
         "AllKinds.precise: expected double, given int64 9223372036854775807 (not exact)"},
        {"text", "gin", "gin", ""},
        {"text", FieldValue(), {}, "AllKinds.text: expected string, given none"},
        {"mood", 3, 3, ""},
        {"mood", 2.0, 2, ""},
        {"mood", "kHappy", {}, "AllKinds.mood: expected enum regtest.Mood, given string \"kHappy\""},
        {"small", 255, 255, ""},
        {"small", 256, {}, "AllKinds.small: expected enum regtest.Small, given int32 256 (out of range)"},
        {"small", -1, {}, "AllKinds.small: expected enum regtest.Small, given int32 -1 (out of range)"},
        {"counts", FieldList{1, 2.0, std::int64_t{3}}, FieldList{1, 2, 3}, ""},
        {"counts", FieldList{1, "x"}, {}, "AllKinds.counts[1]: expected int32, given string \"x\""},
        {"counts", 1, {}, "AllKinds.counts: expected list<int32>, given int32 1"},
        {"grid",
         FieldList{FieldList{}, FieldList{0, 1.5}},
         {},
         "AllKinds.grid[1][1]: expected int32, given double 1.5 (not a whole number)"},
        {"stats", FieldRecord{{{"speed", 4}}}, FieldRecord{{{"hp", 0}, {"speed", 4.0f}}}, ""},
        {"stats", FieldRecord{{{"hp", "x"}}}, {}, "AllKinds.stats.hp: expected int32, given string \"x\""},
        {"stats", FieldRecord{{{"mana", 1}}}, {}, "AllKinds.stats.mana: no such field in Game.Stats"},
        {"stats", FieldList{}, {}, "AllKinds.stats: expected Game.Stats, given list of 0"},
        {"point", engine::Vector2(1, 2), engine::Vector2(1, 2), ""},
        {"point", engine::Vector3(1, 2, 0), {}, "AllKinds.point: expected Vector2, given Vector3 (1, 2, 0)"},
        {"position", engine::Vector3(1, 2, 3), engine::Vector3(1, 2, 3), ""},
        {"position", 1.0f, {}, "AllKinds.position: expected Vector3, given float 1"},
        {"tint", engine::Vector4(1, 0, 0, 1), engine::Vector4(1, 0, 0, 1), ""},
        {"rotation", engine::Quaternion(0, 0, 0, 1), engine::Quaternion(0, 0, 0, 1), ""},
        {"rotation",
         engine::Vector4(0, 0, 0, 1),
         {},
         "AllKinds.rotation: expected Quaternion, given Vector4 (0, 0, 0, 1)"},
        {"color", engine::Color(1, 0.5f, 0, 1), engine::Color(1, 0.5f, 0, 1), ""},
        {"color",
         engine::Vector4(1, 0.5f, 0, 1),
         {},
         "AllKinds.color: expected Color, given Vector4 (1, 0.5, 0, 1)"},
        {"path", FieldList{engine::Vector3(1, 1, 1)}, FieldList{engine::Vector3(1, 1, 1)}, ""},
    };
    for (const SetCase& c : cases) {
        AllKinds value;
        const engine::FieldInfo& field = FieldOf("AllKinds", c.field);
        const FieldValue before = field.Get(value);
        engine::Status status = field.Set(value, c.given);
        if (std::string(c.error).empty()) {
            EXPECT_TRUE(status.ok()) << c.field << ": " << status.message();
            EXPECT_EQ(field.Get(value), c.expected) << c.field << " given " << engine::Describe(c.given);
        } else {
            EXPECT_FALSE(status.ok()) << c.field << " given " << engine::Describe(c.given);
            EXPECT_EQ(status.message(), c.error);
            EXPECT_EQ(field.Get(value), before) << "a refused set leaves the field unchanged";
        }
    }
}

TEST_F(TypeRegistryTest, RefusedListOrRecordLeavesTheWholeValue) {
    AllKinds value;
    value.counts = {9, 9};
    value.stats = {5, 5};
    EXPECT_FALSE(FieldOf("AllKinds", "counts").Set(value, FieldList{1, 2, "x"}).ok());
    EXPECT_EQ(value.counts, (std::vector<int>{9, 9}));
    EXPECT_FALSE(FieldOf("AllKinds", "stats").Set(value, FieldRecord{{{"hp", 1}, {"speed", "fast"}}}).ok());
    EXPECT_EQ(value.stats.hp, 5);
}

TEST_F(TypeRegistryTest, BaseFieldsSetThroughDerivedInstances) {
    NamedStats value;
    const engine::TypeInfo& type = *types.Of<NamedStats>();
    EXPECT_TRUE(type.SetField(&value, "name", "regular").ok());
    EXPECT_EQ(value.name, "regular");
    EXPECT_TRUE(type.SetField(&value, "history", FieldList{FieldRecord{{{"hp", 2}}}}).ok());
    ASSERT_EQ(value.history.size(), 1u);
    EXPECT_EQ(value.history[0].hp, 2);
    FieldValue out;
    EXPECT_TRUE(type.GetField(&value, "name", out).ok());
    EXPECT_EQ(out, FieldValue("regular"));
}

TEST_F(TypeRegistryTest, RecordValuesReachTheirBaseMembers) {
    struct Party {
        NamedStats lead;
    };
    types.Record<Party>("Game.Party").Field("lead", &Party::lead);
    Party party;
    const engine::FieldInfo& lead = *types.Of<Party>()->FindField("lead");
    EXPECT_EQ(lead.KindName(), "Game.NamedStats");
    ASSERT_TRUE(lead.Set(party, FieldRecord{{{"name", "boss"}, {"stats", FieldRecord{{{"hp", 9}}}}}}).ok());
    EXPECT_EQ(party.lead.name, "boss");
    EXPECT_EQ(party.lead.stats.hp, 9);
    EXPECT_EQ(lead.Get(party), FieldValue(FieldRecord{{{"name", "boss"},
                                                       {"stats", FieldRecord{{{"hp", 9}, {"speed", 0.0f}}}},
                                                       {"history", FieldList{}}}}));
    EXPECT_EQ(lead.Set(party, FieldRecord{{{"stats", FieldRecord{{{"speed", true}}}}}}).message(),
              "Game.Party.lead.stats.speed: expected float, given bool true");
}

TEST_F(TypeRegistryTest, UnknownFieldNamesTypeAndField) {
    Stats value;
    const engine::TypeInfo& type = *types.Of<Stats>();
    EXPECT_EQ(type.FindField("mana"), nullptr);
    engine::Status status = type.SetField(&value, "mana", 1);
    EXPECT_EQ(status.message(), "Game.Stats.mana: no such field");
    FieldValue out;
    EXPECT_EQ(type.GetField(&value, "mana", out).message(), "Game.Stats.mana: no such field");
}

TEST_F(TypeRegistryTest, FieldOnAnotherTypesInstanceThrows) {
    Stats stats;
    const engine::FieldInfo& name = FieldOf("Lum.Named", "name");
    EXPECT_THROW(name.Get(static_cast<const void*>(&stats), *types.Of<Stats>()), std::invalid_argument);
    struct NotRegistered {};
    NotRegistered loose;
    EXPECT_THROW(name.Get(loose), std::invalid_argument);
}

TEST_F(TypeRegistryTest, CreateAsBuildsPlainClasses) {
    std::unique_ptr<View> view = types.Find("Lum.AlertView")->CreateAs<View>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Title(), "alert");
    std::unique_ptr<AlertView> exact = types.Find("Lum.AlertView")->CreateAs<AlertView>();
    ASSERT_NE(exact, nullptr);
    EXPECT_EQ(exact->message, "hi");
    std::unique_ptr<Stats> record = types.Find("Game.Stats")->CreateAs<Stats>();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->hp, 0);
    EXPECT_TRUE(types.Find("Lum.AlertView")->CanCreate());
    EXPECT_FALSE(types.Find("Lum.NeedsArgument")->CanCreate());
}

TEST_F(TypeRegistryTest, CreateAsRefusesWhatIsNotABase) {
    EXPECT_EQ(types.Find("Lum.View")->CreateAs<AlertView>(), nullptr);              // a base is not a derived
    EXPECT_EQ(types.Find("Game.Unrelated")->CreateAs<View>(), nullptr);             // unrelated
    EXPECT_EQ(types.Find("Lum.NeedsArgument")->CreateAs<View>(), nullptr);          // no default constructor
    EXPECT_EQ(types.Find("Lum.AlertView")->CreateAs<std::string>(), nullptr);       // not registered
    EXPECT_EQ(types.Find("NoVirtualDerived")->CreateAs<NoVirtualBase>(), nullptr);  // would delete wrongly
    EXPECT_NE(types.Find("NoVirtualDerived")->CreateAs<NoVirtualDerived>(), nullptr);
}

TEST(TypeRegistryGlobal, IsOneInstance) {
    EXPECT_EQ(&TypeRegistry::Global(), &TypeRegistry::Global());
}

}  // namespace
