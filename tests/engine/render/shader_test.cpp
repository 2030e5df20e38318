// Shader records: the ".shader" kind and finding a shader by its name.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/all/register_types.h"
#include "engine/bundles/bundle_file.h"
#include "engine/bundles/bundle_writer.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/render/render_records.h"
#include "engine/render/shader.h"
#include "engine/scene/resource_store.h"
#include "tests/engine/bundle_fixtures.h"

namespace engine {
namespace {

class ShaderTest : public ::testing::Test {
  protected:
    // The \".shader\" kind must be known before a bundle can load one, and repeated registration
    // in the global registry has to be harmless, as this runs before each test.
    void SetUp() override { RegisterTypes(TypeRegistry::Global()); }

    // Packs path and text pairs into an archive in memory and opens it under the given name, so no
    // file is needed on disk.
    static Ref<BundleFile> OpenBundle(const std::string& name,
                                      std::initializer_list<std::pair<std::string, std::string>> entries) {
        BundleWriter w(BundleWriter::Form::BareZip);
        for (const auto& [path, text] : entries) w.Add(path, std::string_view(text));
        return BundleFile::OpenFromMemory(w.ToBytes(), name);
    }

    // Counting the lines, not just searching them, lets a test show that a bad shader is reported
    // once and not repeatedly.
    std::size_t Errors() { return world_.console().Count(LogLevel::Error); }

    World world_;
};

TEST_F(ShaderTest, KindNamesTheShaderAndKeepsTheFileNameForLoads) {
    Ref<BundleFile> bundle = OpenBundle("ui.orv", {{"Shaders/UIDefaultGrey.shader", R"({"name": "UI/Default Grey"})"},
                                                   {"Shaders/Empty.shader", R"({"name": ""})"},
                                                   {"Shaders/Nameless.shader", R"({"other": 1})"},
                                                   {"Shaders/Broken.SHADER", "[1, 2"}});
    ASSERT_TRUE(bundle);
    // Loading goes by file name or full path, while name() comes from the document. Both ways of
    // asking must return the same object, not a second copy.
    Ref<Shader> grey = bundle->Load<Shader>("UIDefaultGrey");
    ASSERT_TRUE(grey);
    EXPECT_EQ(grey->name(), "UI/Default Grey");
    EXPECT_EQ(grey->fullTypeName(), "engine.Shader");
    EXPECT_EQ(bundle->Load<Shader>("Shaders/UIDefaultGrey.shader"), grey);
    EXPECT_EQ(Errors(), 0u);
    for (const char* bad : {"Empty", "Nameless"}) {
        EXPECT_FALSE(bundle->Load<Shader>(bad)) << bad;
        EXPECT_TRUE(world_.console().Contains(LogLevel::Error, std::string("Shaders/") + bad + ".shader': /name:"))
            << bad;
    }
    // The upper-case extension is still taken as a shader, so the broken text is parsed and
    // reported. With one error each from Empty and Nameless, that makes three.
    EXPECT_FALSE(bundle->Load<Shader>("Broken"));
    EXPECT_EQ(Errors(), 3u);
}

TEST_F(ShaderTest, FindLooksInBundlesThenResourcesThenBuiltIns) {
    bundle_fixtures::TempFolder folder;
    BundleWriter resources;
    resources.Add("Shaders/UIDefaultGrey.shader", std::string_view(R"({"name": "UI/Default Grey"})"));
    resources.Add("Shaders/Toon.shader", std::string_view(R"({"name": "Custom/Toon"})"));
    // Holds a name in the same form but is no shader file, so Find must not turn it up.
    resources.Add("Settings/Toon.txt", std::string_view(R"({"name": "Custom/Toon Text"})"));
    std::string error;
    const std::string path = folder.File("resources.orv");
    ASSERT_TRUE(resources.WriteFile(path, error)) << error;
    ASSERT_TRUE(ResourceStore::Mount(path, 7));

    Ref<Shader> fromResources = Shader::Find("Custom/Toon");
    ASSERT_TRUE(fromResources);
    EXPECT_EQ(fromResources, ResourceStore::Load<Shader>("Shaders/Toon"));

    Ref<BundleFile> bundle = OpenBundle("toon.orv", {{"Art/Toon.shader", R"({"name": "Custom/Toon"})"}});
    // Both sources now define the same name, and the lookup order decides. Unloading the bundle
    // below takes its shader away, and the same call falls back to the resource.
    Ref<Shader> fromBundle = Shader::Find("Custom/Toon");
    ASSERT_TRUE(fromBundle);
    EXPECT_NE(fromBundle, fromResources) << "an open bundle comes before the resources";
    EXPECT_EQ(fromBundle, bundle->Load<Shader>("Toon"));
    bundle->Unload(true);
    EXPECT_EQ(Shader::Find("Custom/Toon"), fromResources);

    EXPECT_TRUE(Shader::Find("UI/Default Grey"));
    EXPECT_FALSE(Shader::Find("ui/default grey")) << "names compare case-sensitively";
    EXPECT_FALSE(Shader::Find("UIDefaultGrey")) << "the file name is not the shader's name";
    EXPECT_FALSE(Shader::Find("Custom/Toon Text"));

    // A default Material names its shader as text, so that name has to resolve to a built-in, and
    // repeated lookups must give the same object.
    Ref<Shader> standard = Shader::Find(Material().shader);
    ASSERT_TRUE(standard);
    EXPECT_EQ(standard->name(), "Standard");
    EXPECT_EQ(Shader::Find(Material::Default().shader), standard);
    EXPECT_FALSE(Shader::Find("Nope/Missing"));
    EXPECT_EQ(world_.console().Lines().size(), 0u) << "Find logs nothing";
}

TEST(ShaderWorldTest, RegisteredResourcesAreFoundAndBuiltInsBelongToTheirWorld) {
    RegisterTypes(TypeRegistry::Global());
    // Held in an optional so that the test can end the World and start another in the same scope
    // while the Ref outlives it.
    std::optional<World> world(std::in_place);
    // The store takes over the shader through the unique_ptr. The registration belongs to the
    // current World, so the name is unknown in the next one, whereas built-ins are made afresh.
    ResourceStore::Register("Shaders/Outline", std::make_unique<Shader>("Custom/Outline"));
    EXPECT_TRUE(Shader::Find("Custom/Outline"));
    Ref<Shader> standard = Shader::Find("Standard");
    ASSERT_TRUE(standard);
    world.reset();
    EXPECT_FALSE(Shader::Find("Standard")) << "nothing is found without a World";
    world.emplace();
    EXPECT_FALSE(standard) << "a Ref of an ended World reads null";
    EXPECT_FALSE(Shader::Find("Custom/Outline"));
    Ref<Shader> again = Shader::Find("Standard");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->name(), "Standard");
}

}  // namespace
}  // namespace engine
