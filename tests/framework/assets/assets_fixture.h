/*
 * Gives each asset test a clean engine, a private content folder and helpers that turn small
 * in-memory descriptions into real bundle files. A test normally calls Pack, then initialises the
 * layer it examines, because the manifests are read at that moment, and finally calls Step to run
 * frames. Much of the state lives in statics outside the fixture, so SetUp and TearDown both reset
 * it.
 */
#pragma once
// Packed content for the asset-layer tests: bundles written to a fresh folder on the search path, with the
// platform manifest, "manifest.orv" and "buildInfo.json" made the way the packer makes them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/async_frames.h"
#include "engine/bundles/bundle_file.h"
#include "engine/bundles/bundle_writer.h"
#include "engine/core/console.h"
#include "engine/scene/content_loaders.h"
#include "engine/all/register_types.h"
#include "engine/scene/scenes.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "framework/assets/asset_bundle_manager.h"
#include "framework/assets/assets.h"
#include "framework/assets/assets_testing.h"
#include "framework/assets/bundles.h"
#include "framework/assets/release_asset_on_destroy.h"
#include "framework/assets/scenes_ref.h"
#include "framework/core/core_testing.h"
#include "framework/core/path_helper.h"

namespace assets_test {

// Tests fill this by position, as in {"a.orv", entries, {"c.orv"}, ""}, so the field order must
// not change.
struct FakeBundle {
    std::string name;
    std::vector<std::pair<std::string, std::string>> entries;  // entry path, bytes
    // Dependencies and variant go into the platform manifest written by Pack. BundleBytes ignores
    // them, so a bundle written on its own carries neither.
    std::vector<std::string> dependencies;
    std::string variant;
};

// The name is pasted into the JSON without escaping, so it must not contain quotes or backslashes.
inline std::string Template(const std::string& rootName) {
    return R"({"format":1,"root":{"name":")" + rootName + R"("}})";
}
inline std::string Scene(const std::string& rootName) {
    return R"({"format":1,"objects":[{"name":")" + rootName + R"("}]})";
}

class AssetsFixture : public ::testing::Test {
  protected:
    static constexpr double kDt = 1.0 / 60.0;

    // The world comes first because the console belongs to it. The resets then clear what an
    // earlier test in the same process left in statics, before the new search path is added.
    void SetUp() override {
        world_ = std::make_unique<engine::World>();
        world_->console().SetCapture(true);
        world_->console().SetEcho(false);
        engine::RegisterTypes(engine::TypeRegistry::Global());
        engine::InstallContentLoaders();
        engine::Scenes::Reset();
        engine::AsyncFrames::Reset();
        Lum::CoreTesting::ResetAll();
        Lum::AssetsTesting::ResetAll();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Suite, test name and process id together keep tests that run in parallel processes out
        // of each other's folders.
        dir_ = (std::filesystem::temp_directory_path() /
                (std::string("nightbar_assets_") + info->test_suite_name() + "_" + info->name() + "_" +
                 std::to_string(getpid())))
                   .string();
        // A run that ended early may have left a folder with the same name, and its old files
        // would be found as content.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        Lum::PathHelper::Init(Lum::EnumI18nType::kDefault);
        Lum::PathHelper::AddSearchPath(dir_ + "/", true);
    }

    // Bundles are unloaded and the asset layer is reset while the world still exists. The folder
    // goes last, after the bundles opened from it are closed.
    void TearDown() override {
        engine::BundleFile::UnloadAll(true);
        Lum::AssetsTesting::ResetAll();
        world_.reset();
        engine::Scenes::Reset();
        engine::AsyncFrames::Reset();
        Lum::CoreTesting::ResetAll();
        std::filesystem::remove_all(dir_);
    }

    static std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

    void WriteFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        const auto target = std::filesystem::path(dir_) / name;
        std::filesystem::create_directories(target.parent_path());
        std::string error;
        // A fatal check in a helper leaves just the helper, not the test that called it. It also
        // requires the return type to be void.
        ASSERT_TRUE(engine::WriteFileAtomically(target.string(), bytes, error)) << error;
    }
    void WriteText(const std::string& name, const std::string& text) { WriteFile(name, Bytes(text)); }

    static std::vector<std::uint8_t> BundleBytes(const FakeBundle& b) {
        // The length test guards the subtraction. For a name of three characters, size() - 4 would
        // wrap to a huge offset and substr would throw.
        const bool orv = b.name.size() >= 4 && b.name.substr(b.name.size() - 4) == ".orv";
        // The name's ending decides the form: "a.orv" is written as Orv, while "ui.ab" and
        // "StandaloneWindows" become bare zips.
        engine::BundleWriter writer(orv ? engine::BundleWriter::Form::Orv
                                        : engine::BundleWriter::Form::BareZip);
        for (const auto& [path, bytes] : b.entries) writer.Add(path, Bytes(bytes));
        // A bundle described without entries still gets one small file, so that the writer has
        // something to pack.
        if (b.entries.empty()) writer.Add("placeholder.txt", Bytes("-"));
        return writer.ToBytes();
    }

    // Writes the bundles, "manifest.orv" listing them, the platform manifest and the path map. Bundles
    // named in `skipFiles` are listed but not written.
    void Pack(const std::vector<FakeBundle>& bundles,
              const nlohmann::ordered_json& buildInfo = nlohmann::ordered_json::object(),
              const std::vector<std::string>& skipFiles = {}) {
        nlohmann::ordered_json manifest = {{"format", 1}, {"bundles", nlohmann::ordered_json::array()}};
        std::string listing;
        for (const FakeBundle& b : bundles) {
            // A skipped bundle stays in both manifests, which is how a test gets a dependency that
            // is known but has no file.
            if (std::find(skipFiles.begin(), skipFiles.end(), b.name) == skipFiles.end())
                WriteFile(b.name, BundleBytes(b));
            manifest["bundles"].push_back({{"name", b.name},
                                           {"variant", b.variant},
                                           {"hash", std::string(32, '0')},
                                           {"dependencies", b.dependencies}});
            // Each bundle adds its name and a colon, then one tab-indented line per entry, for
            // example "c.orv:" followed by "Default/C/c.txt".
            listing += b.name + ":\n";
            for (const auto& [path, bytes] : b.entries) listing += "\t" + path + "\n";
        }
        WriteFile("manifest.orv", BundleBytes({"manifest.orv", {{"Manifest.txt", listing}}, {}, ""}));
        // This is added after the loop, so the platform manifest lists "manifest.orv" while the
        // text listing inside that bundle does not mention itself.
        manifest["bundles"].push_back({{"name", "manifest.orv"},
                                       {"variant", ""},
                                       {"hash", std::string(32, '0')},
                                       {"dependencies", nlohmann::ordered_json::array()}});
        WriteFile("StandaloneWindows",
                  BundleBytes({"StandaloneWindows", {{"BundleManifest.manifest", manifest.dump()}}, {}, ""}));
        WriteText("buildInfo.json", buildInfo.dump());
    }

    void Step(int frames = 1, double dt = kDt) {
        for (int i = 0; i < frames; ++i) world_->Step(dt);
    }

    // The facade on a persistent object, initialised.
    Lum::AssetBundleManager& StartFacade() {
        engine::SceneObject& app = world_->CreateObject("App");
        world_->MarkPersistent(app);
        // The component is added before the static Initialize call, so the manager already exists
        // when that runs. The returned reference belongs to the world's object and ends with the
        // world.
        auto& manager = app.AddComponent<Lum::AssetBundleManager>();
        Lum::AssetBundleManager::Initialize();
        return manager;
    }

    int Count(engine::LogLevel level, std::string_view text) const {
        // The cast lets tests compare with plain int literals without signed and unsigned
        // warnings.
        return static_cast<int>(world_->console().Count(level, text));
    }

    // Lines of the framework's log channels, at whatever level the desktop console shows them.
    int LogCount(std::string_view text) const {
        return Count(engine::LogLevel::Info, text) + Count(engine::LogLevel::Warning, text) +
               Count(engine::LogLevel::Error, text);
    }
    bool Logged(std::string_view text) const { return LogCount(text) > 0; }

    // Held by pointer so that TearDown can destroy the world at a chosen point, between the
    // resets.
    std::unique_ptr<engine::World> world_;
    std::string dir_;
};

}  // namespace assets_test
