#pragma once
// The level and result views on the real content: the views fixture with the sample configuration
// database open (its item rows), the maker's analytics posts caught by a fake transport, sound effects on,
// and what the views publish on both hubs recorded.
#include <sqlite3.h>

#include <any>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio.h"
#include "framework/app/app_facade.h"
#include "framework/app/sound_mgr.h"
#include "framework/core/config_pool.h"
#include "framework/core/core_testing.h"
#include "framework/core/cross_ctx_evt_manager.h"
#include "framework/core/data_sqlite.h"
#include "framework/core/game_ctx_evt_manager.h"
#include "framework/net/fake_http_transport.h"
#include "framework/net/http_default_request.h"
#include "game/app/game_data.h"
#include "game/sdk/game_sdk_testing.h"
#include "tests/engine/temp_folder.h"
#include "tests/game/app/views/views_fixture.h"

class LevelViewsFixture : public ViewsFixture {
  protected:
    LevelViewsFixture() {
        ResetShared();
        fake = std::make_shared<Lum::FakeHttpTransport>();
        Lum::HttpDefaultRequest::SetTransport(fake);
        SoundMgr::Instance()->SetSoundEffect(true);
    }
    ~LevelViewsFixture() override {
        for (auto& [id, callback] : crossListeners) Lum::CrossCtxEvtManager::RemoveEvtListener(id, callback);
        for (auto& [id, callback] : gameListeners) GameCtxEvtManager::RemoveEvtListener(id, callback);
        Lum::HttpDefaultRequest::ResetTransport();
        ResetShared();
    }
    static void ResetShared() {
        GameData::ResetForTests();
        GameSdkTesting::ResetAll();
        ConfigPool::ClearCache();
        Lum::CoreTesting::ResetConfigDatabase();
        Lum::CoreTesting::ResetSingletonComponent<SoundMgr>();
    }

    // The sample database (content/config's schema and rows) built into a temporary folder and opened.
    void OpenContentDatabase() {
        const std::string path = db / "config.db";
        sqlite3* handle = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &handle), SQLITE_OK);
        for (const char* file : {"schema.sql", "data.sql"}) {
            std::ifstream in(std::string(NIGHTBAR_SOURCE_DIR) + "/content/config/" + file);
            std::stringstream sql;
            sql << in.rdbuf();
            char* error = nullptr;
            EXPECT_EQ(sqlite3_exec(handle, sql.str().c_str(), nullptr, nullptr, &error), SQLITE_OK)
                << file << ": " << (error ? error : "");
            sqlite3_free(error);
        }
        sqlite3_close(handle);
        Lum::DataSqlite::Init(path);
    }

    // Records each publication of the events on the cross-context (cross) or game-context hub.
    void Record(std::vector<std::string> ids, bool cross = true) {
        for (std::string& id : ids) {
            Lum::EvtObjCallback callback(
                [this, id](const std::any& body) { published.emplace_back(id, body); });
            if (cross) {
                Lum::CrossCtxEvtManager::AddEvtListener(id, callback);
                crossListeners.emplace_back(id, callback);
            } else {
                GameCtxEvtManager::AddEvtListener(id, callback);
                gameListeners.emplace_back(id, callback);
            }
        }
    }
    // How often id was published.
    int Count(const std::string& id) const {
        int n = 0;
        for (const auto& [name, body] : published) n += name == id;
        return n;
    }

    // (actionId, parama, paramc) of every analytics post, in order.
    std::vector<std::vector<std::string>> Reports() const {
        std::vector<std::vector<std::string>> out;
        for (const auto& request : fake->Requests()) {
            std::vector<std::string> row(3);
            for (const auto& [key, value] : request.parameters) {
                if (key == "actionId") row[0] = value;
                if (key == "parama") row[1] = value;
                if (key == "paramc") row[2] = value;
            }
            out.push_back(row);
        }
        return out;
    }

    // Effect carriers now playing the clip.
    static int Playing(const std::string& clip) {
        int n = 0;
        for (const auto& carrier : SoundMgr::Instance()->SoundEffects()) {
            const auto* source = carrier ? carrier->GetComponent<engine::AudioSource>() : nullptr;
            n += source != nullptr && source->isPlaying() && source->clip && source->clip->name() == clip;
        }
        return n;
    }

    static bool Open(const Game::UIManager::Record& record) {
        return record->uiObj && record->uiObj->activeInHierarchy();
    }

    std::shared_ptr<Lum::FakeHttpTransport> fake;
    std::vector<std::pair<std::string, std::any>> published;
    std::vector<std::pair<std::string, Lum::EvtObjCallback>> crossListeners;
    std::vector<std::pair<std::string, Lum::EvtObjCallback>> gameListeners;
    engine::testing::TempFolder db;
};
