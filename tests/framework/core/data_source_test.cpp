#include "framework/core/data_source.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/resource_store.h"
#include "engine/bundles/text_asset.h"
#include "engine/core/world.h"
#include "framework/core/data_json.h"
#include "tests/framework/core/scripted_clock.h"

namespace {

using ::testing::HasSubstr;

struct Tip {
    std::string text;
    int weight = 0;
};

void from_json(const nlohmann::ordered_json& j, Tip& tip) {
    j.at("text").get_to(tip.text);
    j.at("weight").get_to(tip.weight);
}

struct Other {
    int value = 0;
};

void from_json(const nlohmann::ordered_json& j, Other& other) {
    j.get_to(other.value);
}

class DataSourceTest : public ::testing::Test {
  protected:
    DataSourceTest() {
        auto scripted = std::make_unique<sqltest::ScriptedClock>(std::vector<double>{0.0});
        clock = scripted.get();
        world = std::make_unique<engine::World>(std::move(scripted));
    }
    ~DataSourceTest() override { Lum::DataJson::Close(); }

    void Resource(const std::string& path, std::string_view text) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
        engine::ResourceStore::Register(
            path, std::make_unique<engine::TextAsset>(path.substr(path.rfind('/') + 1),
                                                      std::span<const std::uint8_t>(bytes, text.size())));
    }
    std::size_t CostLines(const std::string& path) const {
        return world->console().Count(engine::LogLevel::Info, "Json open data path: " + path + " cost :");
    }

    sqltest::ScriptedClock* clock = nullptr;
    std::unique_ptr<engine::World> world;
    Lum::DataSource source;
};

TEST_F(DataSourceTest, GetDataParsesOnceInDocumentOrder) {
    Resource("Settings/tips",
             R"({"z": {"text": "last name first", "weight": 3}, "a": {"text": "second", "weight": 1},
                                  "m": {"text": "third", "weight": 2}})");
    clock->Script({5.0, 5.5});
    auto tips = source.GetData<Tip>("tips");
    ASSERT_EQ(tips->size(), 3u);
    EXPECT_EQ((*tips)[0].text, "last name first");
    EXPECT_EQ((*tips)[1].weight, 1);
    EXPECT_EQ((*tips)[2].text, "third");
    EXPECT_EQ(world->console().Count(engine::LogLevel::Info, "Json open data path: Settings/tips cost :0.5 "),
              1u);
    EXPECT_EQ(source.GetData<Tip>("tips"), tips);
    EXPECT_EQ(source.GetSource<Tip>("tips"), tips);
    EXPECT_EQ(CostLines("Settings/tips"), 1u);
}

TEST_F(DataSourceTest, AMissingResourceGivesAnEmptyListAndTheCostLine) {
    EXPECT_EQ(source.GetSource<Tip>("none"), nullptr);
    auto none = source.GetData<Tip>("none");
    EXPECT_TRUE(none->empty());
    EXPECT_EQ(CostLines("Settings/none"), 1u);
    EXPECT_EQ(Lum::DataSource::GetPath("x.json"), "Settings/x.json");
}

TEST_F(DataSourceTest, MalformedJsonOrABadMemberNamesTheResourceAndKeepsNothing) {
    Resource("Settings/broken", R"({"a": {"text": "x", "weight": 1},)");
    Resource("Settings/array", R"([1, 2])");
    Resource("Settings/badmember", R"({"a": {"text": "x", "weight": 1}, "b": {"text": 5, "weight": 1}})");
    for (const char* name : {"broken", "array"}) {
        try {
            source.GetData<Tip>(name);
            FAIL() << name;
        } catch (const Lum::DataSourceError& e) {
            EXPECT_THAT(e.what(), HasSubstr(std::string("Settings/") + name));
        }
        EXPECT_EQ(source.GetSource<Tip>(name), nullptr);
    }
    try {
        source.GetData<Tip>("badmember");
        FAIL() << "no error";
    } catch (const Lum::DataSourceError& e) {
        EXPECT_THAT(e.what(), HasSubstr("Settings/badmember"));
        EXPECT_THAT(e.what(), HasSubstr("'b'"));
    }
    EXPECT_EQ(source.GetSource<Tip>("badmember"), nullptr);
}

TEST_F(DataSourceTest, AKeptNameAskedForWithAnotherTypeIsAnError) {
    Resource("Settings/numbers", R"({"a": 1, "b": 2})");
    auto numbers = source.GetData<Other>("numbers");
    EXPECT_EQ((*numbers)[1].value, 2);
    EXPECT_THROW(source.GetData<Tip>("numbers"), Lum::DataSourceError);
    EXPECT_THROW(source.GetSource<Tip>("numbers"), Lum::DataSourceError);
}

TEST_F(DataSourceTest, DataJsonHoldsOneSourceUntilClosed) {
    EXPECT_EQ(Lum::DataJson::DS(), nullptr);
    Lum::DataJson::Init();
    auto ds = Lum::DataJson::DS();
    ASSERT_NE(ds, nullptr);
    Lum::DataJson::Init();
    EXPECT_EQ(Lum::DataJson::DS(), ds);
    Resource("Settings/numbers", R"({"a": 1})");
    ds->GetData<Other>("numbers");
    Lum::DataJson::Close();
    EXPECT_EQ(Lum::DataJson::DS(), nullptr);
    EXPECT_EQ(ds->GetSource<Other>("numbers"), nullptr);
}

}  // namespace
