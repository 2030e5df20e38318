// The scene's shader registry: nothing before initialisation, first of equal names, the engine fallback.
#include <memory>
#include <string>

#include "app_fixture.h"
#include "engine/bundles/asset_kinds.h"
#include "engine/platform/fs.h"
#include "engine/render/shader.h"
#include "engine/scene/resource_store.h"
#include "framework/app/shader_mgr.h"
#include "framework/core/core_testing.h"

namespace {

using engine::LogLevel;
using engine::Ref;
using engine::Shader;
using Lum::ShaderMgr;

// Registers two shaders with the same name under different paths, plus one that the tests leave
// out of the registry's list. Comparing the returned Ref with first or second shows which of the
// equal names won.
class ShaderMgrTest : public AppFixture {
  protected:
    ShaderMgrTest() {
        mgr = &world->CreateObject("Shaders").AddComponent<ShaderMgr>();
        first = Add("Shaders/GreyA", "UI/Default Grey");
        second = Add("Shaders/GreyB", "UI/Default Grey");
        toon = Add("Shaders/Toon", "Custom/Toon");
    }
    // Drops the singleton so that the next test's registry does not count as a second one.
    ~ShaderMgrTest() override { Lum::CoreTesting::ResetSingletonComponent<ShaderMgr>(); }

    static Ref<Shader> Add(const std::string& path, const std::string& name) {
        // The store takes ownership of the shader, and the tests hold only a Ref to it.
        engine::ResourceStore::Register(path, std::make_unique<Shader>(name));
        return engine::ResourceStore::Load<Shader>(path);
    }
    std::size_t Errors() { return console().Count(LogLevel::Error); }

    ShaderMgr* mgr = nullptr;
    Ref<Shader> first, second, toon;
};

TEST_F(ShaderMgrTest, FindsNothingSilentlyBeforeInitialisation) {
    // Filling the list registers nothing by itself: until a load has run, lookups return none and
    // log nothing.
    mgr->m_shaderList = {first};
    EXPECT_EQ(ShaderMgr::Instance(), mgr);
    EXPECT_FALSE(mgr->FindShader("UI/Default Grey"));
    EXPECT_FALSE(mgr->FindShader("Standard")) << "not even the engine's shaders";
    EXPECT_EQ(console().Lines().size(), 0u);
}

TEST_F(ShaderMgrTest, RegistersOnceFirstOfEqualNamesWinsAndReloadRegistersAgain) {
    // Puts second ahead of first, with an empty Ref between them. The entry after the gap must be
    // reached without error and then lose to the name already registered.
    mgr->m_shaderList = {second, Ref<Shader>(), first};
    mgr->LoadAndCompilerAllShaders("ignored");
    EXPECT_TRUE(mgr->hasInit());
    EXPECT_EQ(mgr->FindShader("UI/Default Grey"), second) << "a dead entry is skipped, the first name stays";

    // The list now holds only first, but the registry was filled before, so a plain load keeps
    // second. Reload reads the list anew and finds first.
    mgr->m_shaderList = {first};
    mgr->LoadAndCompilerAllShaders("");
    EXPECT_EQ(mgr->FindShader("UI/Default Grey"), second) << "a second load changes nothing";

    mgr->ReloadAndCompilerAllShaders("");
    EXPECT_EQ(mgr->FindShader("UI/Default Grey"), first);
    EXPECT_EQ(Errors(), 0u);
}

TEST_F(ShaderMgrTest, FallsBackOnTheEngineThenLogsTheMissingName) {
    mgr->m_shaderList = {first};
    mgr->LoadAndCompilerAllShaders("");
    // Toon is absent from m_shaderList, so this result comes from the engine's lookup and not from
    // the registry.
    EXPECT_EQ(mgr->FindShader("Custom/Toon"), toon) << "an unlisted shader from the resources";
    Ref<Shader> standard = mgr->FindShader("Standard");
    ASSERT_TRUE(standard) << "a built-in one";
    EXPECT_EQ(standard, Shader::Find("Standard"));
    EXPECT_EQ(Errors(), 0u);

    // Checked before the failing lookup, so that the one line counted below must come from it.
    EXPECT_EQ(console().Lines().size(), 0u);
    EXPECT_FALSE(mgr->FindShader("Custom/Missing"));
    ASSERT_EQ(console().Lines().size(), 1u) << "one line on the error channel";
    EXPECT_NE(console().Lines()[0].text.find("Could not find a shader named Custom/Missing"), std::string::npos);
}

TEST_F(ShaderMgrTest, IsASceneSingletonWithTheAuthoredList) {
    // The second registry exists until the frame runs, yet Instance() already stays with the
    // first.
    Ref<ShaderMgr> extra = world->CreateObject("More").AddComponent<ShaderMgr>();
    EXPECT_EQ(ShaderMgr::Instance(), mgr);
    Step();
    EXPECT_FALSE(extra) << "a second registry is destroyed";
    const engine::TypeInfo* type = engine::TypeRegistry::Global().Find("Lum.ShaderMgr");
    ASSERT_NE(type, nullptr);
    ASSERT_NE(type->FindField("m_shaderList"), nullptr);
    // One reflected field means that the list is the only thing a scene can set on this component.
    EXPECT_EQ(type->Fields().size(), 1u);
}

// Uses no fixture, so it creates its own world and registers the engine's types before loading.
TEST(ShaderContentTest, TheResourcesCarryTheGreyShader) {
    engine::World world;
    engine::RegisterTypes(engine::TypeRegistry::Global());
    const std::string text =
        engine::fs::ReadAllText(NIGHTBAR_SOURCE_DIR "/content/resources/Shaders/UIDefaultGrey.shader");
    // The source only points into text, which must therefore stay alive until the load is done.
    const engine::AssetSource source{"resources", "Shaders/UIDefaultGrey.shader", "UIDefaultGrey",
                                     {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}};
    engine::LoadedAsset loaded = engine::AssetKinds::Load(source);
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    // The loaded asset keeps ownership; the cast gives null if the file was read as another kind
    // of asset.
    auto* shader = dynamic_cast<Shader*>(loaded.owned.get());
    ASSERT_NE(shader, nullptr);
    EXPECT_EQ(shader->name(), "UI/Default Grey");
}

}  // namespace
