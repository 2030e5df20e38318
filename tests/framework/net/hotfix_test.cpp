// The hot-update loader over packed bundles, with a test code runtime that maps images to a module
// registered by the test.
#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/platform/application.h"
#include "engine/platform/device.h"
#include "framework/core/crypt.h"
#include "framework/core/path_helper.h"
#include "framework/net/code_modules.h"
#include "framework/net/code_runtime.h"
#include "framework/net/hotfix_app_reflect.h"
#include "framework/net/hotfix_app_tellmar.h"
#include "framework/net/hotfix_manager.h"
#include "framework/net/hotfix_object.h"
#include "framework/net/reflection_help.h"
#include "framework/net/res_hash.h"
#include "tests/framework/assets/assets_fixture.h"

namespace {

using ByteVec = std::vector<std::uint8_t>;
using Json = nlohmann::ordered_json;

struct ShopBase {
    virtual ~ShopBase() = default;
};
struct Unrelated {};

class Shop : public ShopBase {
  public:
    Shop() = default;
    explicit Shop(int start) : coins(start) {}

    int Earn(int amount) { return coins += amount; }
    int Peek() const { return coins; }
    int Level() const { return level_; }
    void SetLevel(int level) { level_ = level; }
    static int Add(int a, int b) { return a + b; }
    static int Secret() { return 42; }
    static std::string Echo(std::any first, std::vector<std::any> rest) {
        return std::string(first.has_value() ? "value" : "none") + ":" + std::to_string(rest.size());
    }

    int coins = 0;
    std::string label = "shop";

  private:
    int level_ = 1;
};

std::shared_ptr<Lum::CodeModule> MakeGameModule() {
    auto module = std::make_shared<Lum::CodeModule>("GameHotfix 1.0.0");
    module->Type<Shop>("GameHotfix.Shop")
        .Base<ShopBase>()
        .Constructor<>()
        .Constructor<int>()
        .Method("Earn", &Shop::Earn)
        .Method("Peek", &Shop::Peek, Lum::Visibility::NonPublic)
        .Static("Add", &Shop::Add)
        .Static("Secret", &Shop::Secret, Lum::Visibility::NonPublic)
        .Static("Echo", &Shop::Echo)
        .Field("coins", &Shop::coins)
        .Field("label", &Shop::label, Lum::Visibility::NonPublic)
        .Property("Level", &Shop::Level, &Shop::SetLevel);
    module->Type<ShopBase>("GameHotfix.ShopBase");
    return module;
}

// Maps images to modules, and keeps every image it was given.
class FakeCodeRuntime : public Lum::ICodeRuntime {
  public:
    std::shared_ptr<const Lum::CodeModule> LoadModule(std::span<const std::uint8_t> image,
                                                      std::optional<std::span<const std::uint8_t>> symbols) override {
        seen.emplace_back(image.begin(), image.end());
        withSymbols.push_back(symbols.has_value());
        const auto it = images.find(ByteVec(image.begin(), image.end()));
        return it == images.end() ? nullptr : it->second;
    }
    std::map<ByteVec, std::shared_ptr<const Lum::CodeModule>> images;
    std::vector<ByteVec> seen;
    std::vector<bool> withSymbols;
};

const std::string kPlainImage = std::string("MZ\x90\x00", 4) + "game code";

// DES with an all-zero key schedule is its own inverse, so decoding a padded text encodes it.
std::string DesImage(const std::string& plain) {
    ByteVec padded(plain.begin(), plain.end());
    padded.push_back(0x80);
    while (padded.size() % 8 != 0) padded.push_back(0);
    const ByteVec cipher = Lum::Crypt::desdecode({}, padded);
    return {cipher.begin(), cipher.end()};
}

class HotfixLoaderTest : public assets_test::AssetsFixture {
  protected:
    void SetUp() override {
        AssetsFixture::SetUp();
        savedDataPath_ = engine::Application::dataPath();
        engine::Application::SetDataPath(dir_ + "/install");
        Lum::PathHelper::Init(Lum::EnumI18nType::kDefault);
        Lum::PathHelper::AddSearchPath(dir_ + "/", true);
        std::filesystem::create_directories(Lum::PathHelper::DataPath());
        Lum::CoreTesting::ResetSingleton<HotfixManager>();
        game_ = MakeGameModule();
        Lum::CodeModules::Register(game_);
        runtime_ = std::make_shared<FakeCodeRuntime>();
        runtime_->images[ByteVec(kPlainImage.begin(), kPlainImage.end())] = game_;
        Lum::CodeRuntime::Set(runtime_);
    }
    void TearDown() override {
        Lum::CodeRuntime::Set(nullptr);
        Lum::CodeModules::Unregister("GameHotfix 1.0.0");
        Lum::CoreTesting::ResetSingleton<HotfixManager>();
        engine::Device::Reset();
        engine::Application::SetDataPath(savedDataPath_);
        AssetsFixture::TearDown();
    }

    static std::string Info(bool enable) {
        return Json{{"enable", enable}, {"mainDll", "GameHotfix"}}.dump();
    }

    // "Hotfix@GameHotfix" is the image, "Hotfix@GameHotfix_info" its info, both in "hotfix.orv". With
    // `downloaded` the bundle lies in the data folder instead of the package's.
    void PackHotfix(const std::string& image, const std::string& info, bool downloaded = false) {
        engine::BundleFile::UnloadAll(true);  // a table packs again
        Lum::AssetsTesting::ResetAll();
        Lum::PathHelper::PurgeCachedEntries();
        assets_test::FakeBundle bundle{"hotfix.orv",
                                       {{"Default/Hotfix/GameHotfix.bytes", image},
                                        {"Default/Hotfix/GameHotfix_info.txt", info}},
                                       {},
                                       ""};
        Json buildInfo = Json::object();
        buildInfo["hotfix@gamehotfix"] = Json::array({"Default/Hotfix/GameHotfix.bytes"});
        buildInfo["hotfix@gamehotfix_info"] = Json::array({"Default/Hotfix/GameHotfix_info.txt"});
        Pack({bundle}, buildInfo, downloaded ? std::vector<std::string>{"hotfix.orv"} : std::vector<std::string>{});
        if (downloaded) {
            const ByteVec bytes = BundleBytes(bundle);
            bundleBytes_ = std::string(bytes.begin(), bytes.end());
            WriteAt(Lum::PathHelper::DataPath() + "hotfix.orv", bundleBytes_);
        }
        StartFacade();
    }
    static void WriteAt(const std::string& path, const std::string& bytes) {
        std::string error;
        ASSERT_TRUE(engine::WriteFileAtomically(path, ByteVec(bytes.begin(), bytes.end()), error)) << error;
    }
    void WriteMeta(const std::string& name, const std::string& hash) {
        WriteAt(Lum::PathHelper::DataPath() + "meta.json",
                Json{{"version", 1}, {"files", {{name, {{"hash", hash}, {"size", "1"}}}}}}.dump());
    }

    static std::vector<std::string> TypeNames(const std::optional<HotfixApp::Types>& types) {
        std::vector<std::string> names;
        if (types)
            for (const auto& type : *types) names.push_back(type->name());
        return names;
    }

    std::string savedDataPath_;
    std::shared_ptr<Lum::CodeModule> game_;
    std::shared_ptr<FakeCodeRuntime> runtime_;
    std::string bundleBytes_;
};

TEST_F(HotfixLoaderTest, HotUpdateOffPicksTheProgramsModuleAndCallsItsStatics) {
    PackHotfix(kPlainImage, Info(false));
    HotfixManager& manager = *HotfixManager::Instance();
    EXPECT_EQ(manager.GetTypes(), std::nullopt);
    manager.Initialize();
    ASSERT_NE(dynamic_cast<HotfixApp_Tellmar*>(manager.GetApp().get()), nullptr);
    manager.Load("Hotfix", "GameHotfix");
    EXPECT_TRUE(Logged("Tellmar 热更模式: 从当前域初始化（无热更）"));
    EXPECT_EQ(TypeNames(manager.GetTypes()), (std::vector<std::string>{"GameHotfix.Shop", "GameHotfix.ShopBase"}));
    EXPECT_EQ(std::any_cast<int>(manager.InvokeStatic("GameHotfix.Shop", "Add", {std::any(2), std::any(3)})), 5);
    // Only public statics are reached; this loader makes no instances.
    EXPECT_THROW(manager.InvokeStatic("GameHotfix.Shop", "Secret", {}), HotfixError);
    EXPECT_THROW(manager.InvokeStatic("GameHotfix.Nope", "Add", {}), HotfixError);
    EXPECT_EQ(manager.Instantiate("GameHotfix.Shop", {}), nullptr);
    EXPECT_EQ(manager.Instantiate<Shop>("GameHotfix.Shop", {}), nullptr);
    EXPECT_TRUE(runtime_->seen.empty());

    HotfixObject shop(manager.GetApp(), "GameHotfix.Shop");
    shop.Object = std::any(1);
    manager.Reload();
    EXPECT_EQ(manager.GetApp(), nullptr);
    EXPECT_FALSE(manager.Invoke(shop, "Earn", {std::any(1)}).has_value());
    EXPECT_FALSE(manager.InvokeStatic("GameHotfix.Shop", "Add", {std::any(2), std::any(3)}).has_value());
    manager.Reload();  // nothing to dispose
}

TEST_F(HotfixLoaderTest, HotUpdateOnWaitsForInitApp) {
    PackHotfix(kPlainImage, Info(true));
    HotfixManager& manager = *HotfixManager::Instance();
    manager.Initialize();
    manager.Load("Hotfix", "GameHotfix");
    EXPECT_EQ(manager.GetTypes(), std::nullopt);
    EXPECT_TRUE(static_cast<HotfixApp_Tellmar&>(*manager.GetApp()).Info().enable);
    manager.InitApp(ByteVec(kPlainImage.begin(), kPlainImage.end()), std::nullopt);
    EXPECT_TRUE(Logged("Tellmar 热更模式: 从加载DLL初始化!"));
    EXPECT_EQ(TypeNames(manager.GetTypes()).size(), 2u);
    EXPECT_EQ(manager.Instantiate("GameHotfix.Shop", {}), nullptr);
}

TEST_F(HotfixLoaderTest, InfoThatIsMissingOrMalformedRaises) {
    for (const std::string& info : {std::string("{not json"), std::string("[1]"), std::string(R"({"enable":3})")}) {
        SCOPED_TRACE(info);
        PackHotfix(kPlainImage, info);
        HotfixApp_Tellmar app;
        EXPECT_THROW(app.Load("Hotfix", "GameHotfix"), HotfixError);
    }
    HotfixApp_Tellmar app;
    try {
        app.Load("Hotfix", "Missing");
        FAIL() << "no error";
    } catch (const HotfixError& error) {
        EXPECT_NE(std::string(error.what()).find("Missing_info"), std::string::npos);
        EXPECT_NE(std::string(error.what()).find("Hotfix"), std::string::npos);
    }
}

TEST_F(HotfixLoaderTest, PlainAndEncodedImagesReachTheRuntimeDecoded) {
    for (const std::string& image : {kPlainImage, DesImage(kPlainImage)}) {
        PackHotfix(image, Info(false));
        runtime_->seen.clear();
        auto app = std::make_shared<HotfixApp_Reflect>();
        app->Load("Hotfix", "GameHotfix");
        ASSERT_EQ(runtime_->seen.size(), 1u);
        EXPECT_EQ(runtime_->seen[0], ByteVec(kPlainImage.begin(), kPlainImage.end()));
        EXPECT_EQ(runtime_->withSymbols, std::vector<bool>(runtime_->withSymbols.size(), false));
        EXPECT_TRUE(Logged("Reflect 热更新模式 没有调试信息"));
        const std::string digest = Lum::ResHash::OfBytes(kPlainImage);
        EXPECT_EQ(Count(engine::LogLevel::Warning, "====>>>DLLHashCode: " + digest.substr(0, 16)), 1);
        EXPECT_EQ(TypeNames(app->GetTypes()).size(), 2u);
        ASSERT_NE(app->LoadedAsset(), nullptr);
        app->Dispose();
        EXPECT_EQ(app->LoadedAsset(), nullptr);
        EXPECT_EQ(app->GetTypes(), std::nullopt);
        world_->console().Clear();
    }
}

TEST_F(HotfixLoaderTest, AMissingImageWritesLoadDllError) {
    PackHotfix(kPlainImage, Info(false));
    HotfixApp_Reflect app;
    app.Load("Hotfix", "Nowhere");
    EXPECT_TRUE(Count(engine::LogLevel::Error, "Load DLL error") > 0);
    EXPECT_TRUE(runtime_->seen.empty());
}

TEST_F(HotfixLoaderTest, ReflectMakesObjectsAndCallsTheirMethods) {
    auto app = std::make_shared<HotfixApp_Reflect>();
    EXPECT_EQ(app->Instantiate("GameHotfix.Shop", {}), nullptr);
    app->InitApp(ByteVec(kPlainImage.begin(), kPlainImage.end()), std::optional<ByteVec>{ByteVec{1}});
    EXPECT_TRUE(Logged("Reflect 热更新模式 附加调试信息"));
    EXPECT_EQ(runtime_->withSymbols, std::vector<bool>{true});

    std::shared_ptr<HotfixObject> shop = app->Instantiate("GameHotfix.Shop", {std::any(10)});
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->TypeName, "GameHotfix.Shop");
    EXPECT_EQ(shop->App, app);
    EXPECT_EQ(std::any_cast<int>(shop->Invoke("Earn", {std::any(5)})), 15);
    EXPECT_EQ(std::any_cast<int>(shop->InvokeParent("GameHotfix.ShopBase", "Peek", {})), 15);  // non-public
    EXPECT_EQ(std::any_cast<std::string>(shop->InvokeStatic("Echo", {std::any(1), std::any(2)})), "none:2");
    EXPECT_EQ(std::any_cast<int>(app->InvokeStatic("GameHotfix.Shop", "Secret", {})), 42);
    EXPECT_THROW(shop->Invoke("Earn", {std::any(std::string("5"))}), HotfixError);
    EXPECT_THROW(shop->Invoke("Add", {std::any(1), std::any(2)}), HotfixError);  // static, not instance
    EXPECT_THROW(app->Instantiate("GameHotfix.Shop", {std::any(1.5)}), HotfixError);
    EXPECT_THROW(app->Instantiate("GameHotfix.Nope", {}), HotfixError);

    EXPECT_NE(app->Instantiate<Shop>("GameHotfix.Shop", {}), nullptr);
    EXPECT_NE(app->Instantiate<ShopBase>("GameHotfix.Shop", {std::any(1)}), nullptr);
    EXPECT_THROW(app->Instantiate<Unrelated>("GameHotfix.Shop", {}), std::bad_any_cast);

    HotfixObject empty(app, "GameHotfix.Shop");
    EXPECT_FALSE(empty.Invoke("Earn", {std::any(1)}).has_value());
    HotfixObject orphan(nullptr, "GameHotfix.Shop");
    EXPECT_FALSE(orphan.InvokeStatic("Echo", {}).has_value());
}

TEST_F(HotfixLoaderTest, TheManagerForwardsToItsLoader) {
    HotfixManager& manager = *HotfixManager::Instance();
    const std::string file = dir_ + "/GameHotfix.dll";
    WriteAt(file, kPlainImage);
    manager.InitApp(file, "");  // no loader: nothing happens
    EXPECT_EQ(manager.Instantiate("GameHotfix.Shop", {}), nullptr);
    EXPECT_TRUE(runtime_->seen.empty());

    manager.SetApp(std::make_shared<HotfixApp_Reflect>());
    manager.InitApp(file, "");
    EXPECT_EQ(runtime_->seen.size(), 1u);
    manager.InitApp(ByteVec(kPlainImage.begin(), kPlainImage.end()), std::nullopt);
    EXPECT_EQ(runtime_->seen.size(), 2u);
    std::shared_ptr<HotfixObject> shop = manager.Instantiate("GameHotfix.Shop", {std::any(1)});
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->App, manager.GetApp());
    EXPECT_EQ(std::any_cast<int>(manager.Invoke(*shop, "Earn", {std::any(2)})), 3);
    EXPECT_EQ(std::any_cast<int>(manager.InvokeParent(*shop, "Anything", "Earn", {std::any(2)})), 5);
    EXPECT_NE(manager.Instantiate<ShopBase>("GameHotfix.Shop", {}), nullptr);
    manager.Reload();
    EXPECT_FALSE(manager.Invoke(*shop, "Earn", {std::any(2)}).has_value());
    EXPECT_FALSE(shop->Invoke("Earn", {std::any(2)}).has_value());  // its loader was disposed
}

TEST_F(HotfixLoaderTest, TheBuildsOwnRuntimeLoadsNothing) {
    Lum::CodeRuntime::Set(nullptr);
    HotfixApp_Tellmar tellmar;
    tellmar.InitApp(ByteVec(kPlainImage.begin(), kPlainImage.end()), std::nullopt);
    EXPECT_EQ(tellmar.GetTypes(), std::nullopt);
    HotfixApp_Reflect reflect;
    reflect.InitApp(ByteVec(kPlainImage.begin(), kPlainImage.end()), std::nullopt);
    EXPECT_EQ(reflect.GetTypes(), std::nullopt);
    EXPECT_EQ(LogCount(Lum::NoCodeRuntime::kError), 2);
    EXPECT_TRUE(Logged("Tellmar 热更模式: 从加载DLL初始化!"));
}

// A bundle in the data folder loads only when meta.json lists it with its MD5.
TEST_F(HotfixLoaderTest, DownloadedBundlesAreCheckedAgainstMetaJson) {
    struct Case {
        const char* name;
        bool writeMeta;
        std::string listed;
        bool rightHash;
        bool loads;
    };
    const Case cases[] = {
        {"listed with its hash", true, "hotfix.orv", true, true},
        {"another hash", true, "hotfix.orv", false, false},
        {"not listed", true, "other.orv", true, false},
        {"no meta.json", false, "", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(Lum::PathHelper::DataPath() + "meta.json");
        PackHotfix(kPlainImage, Info(false), true);
        if (c.writeMeta)
            WriteMeta(c.listed, c.rightHash ? Lum::ResHash::OfBytes(bundleBytes_) : std::string(32, 'a'));
        runtime_->seen.clear();
        world_->console().Clear();
        HotfixApp_Reflect app;
        app.Load("Hotfix", "GameHotfix");
        EXPECT_EQ(runtime_->seen.size(), c.loads ? 1u : 0u);
        EXPECT_EQ(LogCount("hot update: hotfix.orv does not match meta.json; not loaded"),
                  c.loads ? 0 : 1);
        EXPECT_EQ(app.GetTypes().has_value(), c.loads);
    }
}

TEST_F(HotfixLoaderTest, InitAppFromAFileChecksDownloadedFilesAndLogsTheHeap) {
    engine::Device::SetHeapBytes(5 * 1048576 + 1048575);
    const std::string outside = dir_ + "/GameHotfix.dll";
    const std::string inside = Lum::PathHelper::DataPath() + "Code/GameHotfix.dll";
    std::filesystem::create_directories(Lum::PathHelper::DataPath() + "Code");
    WriteAt(outside, kPlainImage);
    WriteAt(inside, kPlainImage);

    HotfixApp_Tellmar app;
    app.InitApp(outside, dir_ + "/missing.pdb");
    EXPECT_EQ(runtime_->withSymbols, std::vector<bool>{false});
    EXPECT_TRUE(Logged("5 M"));
    EXPECT_EQ(TypeNames(app.GetTypes()).size(), 2u);

    HotfixApp_Tellmar downloaded;
    downloaded.InitApp(inside, "");
    EXPECT_EQ(runtime_->seen.size(), 1u);
    EXPECT_EQ(LogCount("hot update: Code/GameHotfix.dll does not match meta.json; not loaded"),
              1);
    WriteMeta("Code/GameHotfix.dll", Lum::ResHash::OfBytes(kPlainImage));
    downloaded.InitApp(inside, "");
    EXPECT_EQ(runtime_->seen.size(), 2u);
    EXPECT_EQ(TypeNames(downloaded.GetTypes()).size(), 2u);

    HotfixApp_Reflect reflect;
    reflect.InitApp(inside, "");
    EXPECT_EQ(runtime_->seen.size(), 3u);
    EXPECT_TRUE(Count(engine::LogLevel::Warning, "Reflect1: ") > 0);
}

TEST_F(HotfixLoaderTest, TheCoreModuleIsRegisteredOnce) {
    Lum::RegisterCoreCodeModule();
    Lum::RegisterCoreCodeModule();
    int cores = 0;
    for (const auto& module : Lum::CodeModules::All()) cores += module->fullName() == "orvcore 1.0.0";
    EXPECT_EQ(cores, 1);
    EXPECT_EQ(Lum::CodeModules::FindContaining(CoreDLLName::ORV_CORE_DLL)->fullName(), "orvcore 1.0.0");
    EXPECT_EQ(Lum::CodeModules::FindContaining("GameHotfix"), game_);
    EXPECT_EQ(std::string(HotfixManager::IsHotfixDebugModeKey), "HofixManager_IsHofixDebugMode");
}

// Lookups honour kind, visibility and binding.
TEST(ReflectionHelpTest, ScopesFindOnlyTheirMembers) {
    const std::shared_ptr<Lum::CodeModule> module = MakeGameModule();
    const Lum::CodeType& type = *module->FindType("GameHotfix.Shop");
    const std::any shop = ReflectionHelp::Construct(type, {typeid(int)}, {std::any(7)});
    using F = Lum::LookupFlags;
    struct Case {
        const char* member;
        F flags;
        bool found;
    };
    const Case cases[] = {
        {"coins", ReflectionHelp::flags_public, true},     {"coins", ReflectionHelp::flags_nonpublic, false},
        {"coins", ReflectionHelp::flags_common, false},    {"coins", ReflectionHelp::flags_all, true},
        {"label", ReflectionHelp::flags_public, false},    {"label", ReflectionHelp::flags_nonpublic, true},
        {"Level", ReflectionHelp::flags_public, true},     {"Level", F::Instance | F::Public | F::GetField, false},
        {"coins", F::Static | F::Public | F::GetField, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member + std::to_string(static_cast<unsigned>(c.flags)));
        if (c.found)
            EXPECT_TRUE(ReflectionHelp::GetAttrMember(shop, c.member, c.flags).has_value());
        else
            EXPECT_THROW(ReflectionHelp::GetAttrMember(shop, c.member, c.flags), HotfixError);
    }
    EXPECT_EQ(std::any_cast<int>(ReflectionHelp::GetAttrMember(shop, "coins", ReflectionHelp::flags_all)), 7);
    ReflectionHelp::SetAttrMember(shop, "Level", ReflectionHelp::flags_all, std::any(4));
    EXPECT_EQ(std::any_cast<int>(ReflectionHelp::GetAttrMember(shop, "Level", ReflectionHelp::flags_all)), 4);
    EXPECT_THROW(ReflectionHelp::SetAttrMember(shop, "coins", ReflectionHelp::flags_all, std::any(1.0)), HotfixError);
    EXPECT_THROW(ReflectionHelp::SetAttrMember(shop, "coins", F::Instance | F::Public | F::GetField, std::any(1)),
                 HotfixError);

    // Methods: instance versus static, public versus not.
    EXPECT_EQ(std::any_cast<int>(ReflectionHelp::MethodMember(shop, "Peek", ReflectionHelp::flags_method_inst, {})), 7);
    EXPECT_THROW(ReflectionHelp::MethodMember(shop, "Peek", F::Instance | F::Public | F::InvokeMethod, {}),
                 HotfixError);
    EXPECT_THROW(ReflectionHelp::StaticMember(type, "Add", ReflectionHelp::flags_method, {std::any(1), std::any(2)}),
                 HotfixError);  // no Static in the scope
    EXPECT_EQ(std::any_cast<int>(ReflectionHelp::StaticMember(type, "Add", ReflectionHelp::flags_method | F::Static,
                                                              {std::any(1), std::any(2)})),
              3);

    // None in, none out.
    EXPECT_FALSE(ReflectionHelp::GetAttrMember(std::any(), "coins", ReflectionHelp::flags_all).has_value());
    EXPECT_FALSE(ReflectionHelp::MethodMember(std::any(), "Peek", ReflectionHelp::flags_method_inst, {}).has_value());
    ReflectionHelp::SetAttrMember(std::any(), "coins", ReflectionHelp::flags_all, std::any(1));
    EXPECT_THROW(ReflectionHelp::GetAttrMember(std::any(3), "coins", ReflectionHelp::flags_all), HotfixError);

    // Constructors.
    EXPECT_NE(ReflectionHelp::GetConstructorInfo(ReflectionHelp::flags_all, type, ReflectionHelp::empty_types),
              nullptr);
    EXPECT_EQ(ReflectionHelp::GetConstructorInfo(ReflectionHelp::flags_all, type, {typeid(double)}), nullptr);
    EXPECT_EQ(ReflectionHelp::GetConstructorInfo(ReflectionHelp::flags_common, type, {}), nullptr);
    EXPECT_EQ(std::any_cast<int>(ReflectionHelp::GetAttrMember(ReflectionHelp::Construct(type), "coins",
                                                               ReflectionHelp::flags_all)),
              0);
    EXPECT_THROW(ReflectionHelp::CreateInstance(type, ReflectionHelp::flags_nonpublic), HotfixError);
    EXPECT_THROW(ReflectionHelp::Construct(*module->FindType("GameHotfix.ShopBase")), HotfixError);
}

TEST(ReflectionHelpTest, TypeConvert) {
    EXPECT_EQ(std::any_cast<int>(ReflectionHelp::TypeConvert(typeid(int), "-12")), -12);
    EXPECT_EQ(std::any_cast<long>(ReflectionHelp::TypeConvert(typeid(long), "9000000000")), 9000000000L);
    EXPECT_EQ(std::any_cast<float>(ReflectionHelp::TypeConvert(typeid(float), "1.5")), 1.5f);
    EXPECT_EQ(std::any_cast<double>(ReflectionHelp::TypeConvert(typeid(double), "-0.25")), -0.25);
    EXPECT_EQ(std::any_cast<bool>(ReflectionHelp::TypeConvert(typeid(bool), "True")), true);
    EXPECT_EQ(std::any_cast<bool>(ReflectionHelp::TypeConvert(typeid(bool), "false")), false);
    EXPECT_EQ(std::any_cast<std::string>(ReflectionHelp::TypeConvert(typeid(std::string), "a b")), "a b");
    const std::pair<std::type_index, const char*> bad[] = {
        {typeid(int), "12x"}, {typeid(int), ""},       {typeid(int), "99999999999"}, {typeid(double), "1e"},
        {typeid(bool), "1"},  {typeid(char), "a"},     {typeid(float), " 1"},
    };
    for (const auto& [type, text] : bad) EXPECT_THROW(ReflectionHelp::TypeConvert(type, text), std::invalid_argument) << text;
}

}  // namespace
