#pragma once
// The settings view and the game manager panel on the real content: a fresh player record in a memory
// preference store, sound effects on, and taps made by the pointer at an element's place on the screen.
#include <sqlite3.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/input.h"
#include "engine/platform/haptics.h"
#include "engine/platform/memory_preference_store.h"
#include "engine/platform/preferences.h"
#include "engine/ui/ui.h"
#include "framework/app/sound_mgr.h"
#include "framework/core/config_pool.h"
#include "framework/core/core_testing.h"
#include "framework/core/data_sqlite.h"
#include "framework/core/game_ctx_evt_manager.h"
#include "game/app/game_data.h"
#include "game/app/global_behaviour_manger.h"
#include "tests/engine/temp_folder.h"
#include "tests/game/app/views/views_fixture.h"

class SettingViewsFixture : public ViewsFixture {
  protected:
    SettingViewsFixture() {
        ResetRecord();
        engine::Preferences::Install(std::make_unique<engine::MemoryPreferenceStore>());
        SoundMgr::Instance()->SetSoundEffect(true);
    }
    ~SettingViewsFixture() override {
        ResetRecord();
        engine::Preferences::Install(nullptr);
        Lum::CoreTesting::ResetSingletonComponent<SoundMgr>();
        engine::Input::Reset();
    }
    static void ResetRecord() {
        Lum::CoreTesting::ResetSingleton<GlobalBehaviourManger>();
        engine::Haptics::Reset();
        GameData::ResetForTests();
        ConfigPool::ClearCache();
        Lum::CoreTesting::ResetConfigDatabase();
    }

    // Opens the window by its record and lets its opening animation end.
    void Open(const std::shared_ptr<Game::UIInfo>& record) {
        ui().ShowUI(record, {}, {}, true);
        StepSeconds(1.0);
    }
    static bool IsOpen(const std::shared_ptr<Game::UIInfo>& record) {
        return record->uiObj && record->uiObj->activeInHierarchy();
    }

    // A press and release of the mouse at the screen point (the UI canvas is Overlay: world units are
    // pixels).
    void TapAt(float x, float y) {
        engine::InputSnapshot down;
        down.mousePosition = {x, y};
        down.mouseButtons[0] = true;
        engine::Input::SetSnapshot(down);
        Step();
        engine::InputSnapshot up;
        up.mousePosition = {x, y};
        engine::Input::SetSnapshot(up);
        Step();
    }
    template <class T>
    void Tap(const engine::Ref<T>& element) {
        ASSERT_TRUE(element);
        const engine::Vector3 at = element->object().transform().position();
        TapAt(at.x, at.y);
    }

    // Whether the switch under the button shows on ("kg_s" active, "kg_ns" not); an inconsistent pair
    // fails the test.
    static bool ShowsOn(const engine::Ref<engine::Button>& button) {
        EXPECT_TRUE(button);
        if (!button) return false;
        const engine::Transform* on = button->object().transform().Find("kg_s");
        const engine::Transform* off = button->object().transform().Find("kg_ns");
        EXPECT_TRUE(on != nullptr && off != nullptr);
        if (on == nullptr || off == nullptr) return false;
        EXPECT_NE(on->object().activeSelf(), off->object().activeSelf());
        return on->object().activeSelf();
    }

    static std::size_t EffectsPlaying() { return SoundMgr::Instance()->SoundEffects().size(); }

    // Counts the publications of id on the game-context hub, keeping the bodies.
    struct Published {
        std::vector<std::any> bodies;
    };
    std::shared_ptr<Published> Watch(const char* id) {
        auto published = std::make_shared<Published>();
        GameCtxEvtManager::AddEvtListener(
            id, Lum::EvtObjCallback([published](const std::any& body) { published->bodies.push_back(body); }));
        return published;
    }

    // Opens a configuration database holding only `sql` (run after the func_switch table is made, unless
    // withTable is false).
    void OpenDatabase(const std::string& sql, bool withTable = true) {
        ConfigPool::ClearCache();
        Lum::CoreTesting::ResetConfigDatabase();
        const std::string path = m_folder / "config.db";
        sqlite3* handle = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &handle), SQLITE_OK);
        std::string all = withTable ? "CREATE TABLE func_switch (id INTEGER PRIMARY KEY, enumType INTEGER, "
                                      "module TEXT, state INTEGER) STRICT;"
                                    : "CREATE TABLE other (id INTEGER PRIMARY KEY);";
        all += sql;
        EXPECT_EQ(sqlite3_exec(handle, all.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(handle);
        Lum::DataSqlite::Init(path);
    }

  private:
    engine::testing::TempFolder m_folder;
};
