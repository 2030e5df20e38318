/*
 * Takes the game from its start scene into the first level. Start registers the scene flow and
 * applies default switches, and Update then keeps the loading view open until analytics reports
 * full progress and EnterGame runs once. EnterGame sets the switches, loads the level if entry is
 * allowed and asks the server for advertising pacing. The level load can free this component, so
 * the work that follows it, the idle view, start-up record and music, runs in callbacks that do
 * not use it.
 */
#include "game/app/views/game_start.h"

#include <memory>
#include <utility>

#include "engine/core/console.h"
#include "engine/core/world.h"
#include "engine/core/multicast.h"
#include "engine/scene/scenes.h"
#include "framework/app/analysis_info.h"
#include "framework/app/game_util.h"
#include "framework/app/mono_initer.h"
#include "framework/app/service_origin.h"
#include "framework/app/sound_mgr.h"
#include "framework/app/ui_manager.h"
#include "framework/assets/asset_bundle_manager.h"
#include "framework/core/config_pool.h"
#include "framework/core/cross_ctx_evt_manager.h"
#include "framework/core/in_game_log.h"
#include "framework/core/log.h"
#include "framework/net/http_params.h"
#include "game/app/ad_msg.h"
#include "game/app/func_switch_config.h"
#include "game/app/game_data.h"
#include "game/app/game_sound_mgr.h"
#include "game/app/global_behaviour_manger.h"
#include "game/app/level_config.h"
#include "game/app/service_reply_json.h"
#include "game/app/sound_config.h"
#include "game/app/switch_info.h"
#include "game/app/switch_manager.h"
#include "game/app/time_data.h"
#include "game/app/views/game_manager.h"
#include "game/app/views/game_views.h"
#include "game/app/views/loading_mediator.h"
#include "game/sdk/analysis_mgr.h"
#include "game/sdk/sdk_center.h"

namespace Game {

namespace {

// Only 1 reads as on; any other value reads as off.
std::string OnOff(int value) {
    return value == 1 ? "开启" : "关闭";
}

// Shown once the idle view exists: the analytics address, and on phones the start-up timing record.
void OnIdleViewCreated(engine::SceneObject&) {
    // This runs before the address is published, so any listener it adds is already there to
    // receive it.
    AnalysisMgr::Instance()->AddEvtListenerEvent();
    Lum::CrossCtxEvtManager::PubEvt("SetAnalysisHttp", std::any(AnalysisInfo::ANALYSIS_HTTP()));
    if (!GameUtil::IsMobile()) return;
    TimeData::Instance().RecordOverTime();
    // Seconds become whole milliseconds with the fraction cut off: 2.3456 gives 2345.
    const auto milliseconds = static_cast<long long>(TimeData::Instance().GetIntervalTime() * 1000.0);
    Lum::HttpParams record;
    record["actionId"] = "1005";
    record["moduleId"] = "1000";
    // The money is a big integer, so it is sent as decimal text and keeps all its digits.
    record["parama"] = GameData::Instance().GetCurMoney().get_str();
    record["paramb"] = std::to_string(milliseconds);
    AnalysisMgr::Instance()->SendDataToServer(record);
}

}  // namespace

void GameStart::Start() {
    GlobalBehaviourManger::Instance()->AddGlobalMeditor<GameManager>(false);
    DefaultSwitchConfig();
    // Set last, because Update does nothing until it is true.
    startEnterGame = true;
}

void GameStart::Update() {
    if (!startEnterGame) return;
    LoadingMediator::OpenLoading();
    // The flag lets EnterGame run only once, although Update goes on calling OpenLoading in later
    // frames.
    if (!hasInitComplete && AnalyticsProgress() >= 1.0f) {
        EnterGame();
        hasInitComplete = true;
    }
}

// Progress of 1 or more means ready. Without an analytics manager it returns 1, so the game is not
// held on the loading view, and the member flag keeps the warning to a single line although this
// is asked every frame while waiting.
float GameStart::AnalyticsProgress() {
    SdkCenter* centre = SdkCenter::Instance();
    if (centre == nullptr || !centre->analysisMgr) {
        if (!m_warnedNoAnalytics) {
            engine::Console().Warning("GameStart: no analytics manager; entering without waiting for analytics");
            m_warnedNoAnalytics = true;
        }
        return 1.0f;
    }
    return centre->analysisMgr->InitProgress();
}

void GameStart::DefaultSwitchConfig() {
    // Without the table the switches keep the values they have.
    if (auto table = ConfigPool::Get<FuncSwitchConfig>()) SwitchManager::Instance()->ApplyDefaults(table->datas);
}

// Splits each row's soundName at '#', keeping row order, so a list's index equals its row's index.
// "a#b" gives "a" and "b", "a#" gives "a" and an empty name, and an empty text gives one empty
// name.
std::vector<std::vector<std::string>> GameStart::GetConfigSounds(const std::vector<SoundDefine>& rows) {
    std::vector<std::vector<std::string>> sounds;
    sounds.reserve(rows.size());
    for (const SoundDefine& row : rows) {
        std::vector<std::string> names;
        std::string::size_type from = 0;
        while (true) {
            const auto at = row.soundName.find('#', from);
            names.push_back(row.soundName.substr(from, at == std::string::npos ? std::string::npos : at - from));
            if (at == std::string::npos) break;
            from = at + 1;
        }
        sounds.push_back(std::move(names));
    }
    return sounds;
}

void GameStart::EnterGame() {
    SwitchManager& switches = *SwitchManager::Instance();
    // The value is inverted: the player's advertising switch means ads are on at 1, while the ADS
    // switch means ads are skipped at 1. A stored 1 therefore gives 0, and anything else gives 1.
    switches.SetSwitch(SwitchState::ADS, GameData::Instance().GetAdSwitch() != 1 ? 1 : 0);
    Log::RUL("开关管理 打印日志状态 : " + OnOff(switches.GetSwitch(SwitchState::LOG)));
    if (engine::World* world = engine::World::CurrentOrNull()) {
        if (engine::SceneObject* app = world->FindObject("GameApp")) {
            // The in-game log is disabled whatever the LOG switch says; that switch is only
            // printed above.
            if (auto* log = app->GetComponent<InGameLog>()) log->SetEnabled(false);
        }
    }
    Log::RUL("开关管理 跳过广告状态 : " + OnOff(switches.GetSwitch(SwitchState::ADS)));
    Log::RUL("开关管理 内购显示状态 : " + OnOff(switches.GetSwitch(SwitchState::PURCHASE)));
    Log::RUL("开关管理 评价显示状态 : " + OnOff(switches.GetSwitch(SwitchState::FEEDBACK)));
    Log::RUL("开关管理 进入游戏权限状态 : " + OnOff(switches.GetSwitch(SwitchState::VALID)));

    // With any other value no level is loaded, yet the pacing request further down is still made.
    if (switches.GetSwitch(SwitchState::VALID) == 1) {
        if (auto sounds = ConfigPool::Get<SoundConfig>()) GameSoundMgr::Instance()->SetSounds(GetConfigSounds(sounds->datas));
        const int id = GameData::Instance().GetConfigId(false);
        Log::KA("lvid:" + std::to_string(id));
        if (std::optional<LevelDefine> row = GameManager::LevelRow(id)) {
            // The callback must be subscribed before the load starts, or the scene could finish
            // loading with nothing to show the idle view. GameManager's own load callback is not
            // subscribed yet, since its LoadScene has not been used for this first level.
            SubscribeSceneCallback();
            Lum::AssetBundleManager::Instance()->LoadSceneAsync("Level", row->level, false, {});
        }
    }

    SdkCenter* centre = SdkCenter::Instance();
    // The handler is passed without a pointer to this component, since the level load may free it
    // before the reply comes.
    if (centre != nullptr && centre->adMgr && centre->adMgr->adSdk) {
        m_adRequest.StartGet(ServiceOrigin::Get() + "/api/game/gamekey/ad?gamekey=" + MonoIniter::GAMEKEY,
                             &GameStart::OnAdReply);
    }
}

// Each early return comes before the first write, so a failed, refused or unreadable reply leaves
// all three pacing values alone. A JSON reply whose code is not 200 is dropped without a warning.
void GameStart::OnAdReply(const std::string& text, const std::optional<Lum::Error>& error) {
    if (error) return;
    const std::optional<nlohmann::json> reply = ServiceReplyJson::ParseObject(text);
    if (!reply || !ServiceReplyJson::CodeIs200(*reply)) {
        if (!reply) engine::Console().Warning("GameStart: the advertising pacing reply is not JSON; defaults kept");
        return;
    }
    const std::optional<AdMsg> message = AdMsg::Parse(text);
    if (!message) {
        engine::Console().Warning("GameStart: the advertising pacing reply does not read; defaults kept");
        return;
    }
    SdkCenter* centre = SdkCenter::Instance();
    if (centre == nullptr || !centre->adMgr) return;
    centre->adMgr->startLv = message->data.ad_start_lv;
    centre->adMgr->interstitialTime = static_cast<float>(message->data.ad_min_sec_gap);
    centre->adMgr->interstitialNum = message->data.ad_min_lv_gap;
}

void GameStart::OnSwitchReply(const std::string& text, const std::optional<Lum::Error>& error) {
    std::optional<SwitchInfo> reply;
    if (!error) reply = SwitchInfo::Parse(text);
    // A transport error and a reply that does not parse both fall back to the default table, and
    // the game is let in either way.
    if (reply)
        SwitchManager::Instance()->ApplyReply(*reply);
    else
        DefaultSwitchConfig();
    startEnterGame = true;
}

void GameStart::SubscribeSceneCallback() {
    // Holds only its own token: a single-mode load frees the start scene, this component included, before
    // the handler runs.
    auto token = std::make_shared<engine::CallbackToken>();
    *token = engine::Scenes::onLoaded().Add([token](engine::Scene&, engine::LoadSceneMode) {
        GameManager::ShowIdleView(&OnIdleViewCreated);
        PlayBackgroundMusic();
        // Removing the token makes this run for the first load only and ends the loop in which
        // callback and token keep each other alive. It stays last because the removal may destroy
        // the lambda that holds the token.
        engine::Scenes::onLoaded().Remove(*token);
    });
}

void GameStart::PlayBackgroundMusic() {
    // Music starts from the load callback, so the clip is requested before it is played by the
    // same name.
    Lum::AssetBundleManager::LoadResourceAsync("Audio", "bg", [](const std::string&, const std::string&) {
        SoundMgr::Instance()->PlayBackgroundMusic(true, "bg");
    });
}

}  // namespace Game
