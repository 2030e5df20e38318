/*
 * Brings the application up by walking a fixed table of steps, then keeps the config database in
 * line with the application's state. StartGame calls each step through a member pointer and stops
 * at the first one that returns false; an exception also ends the run. Order matters: the language
 * choice initialises PathHelper, which later finds the database file, and the application facade
 * starts last. Afterwards the pause, focus and quit reactions publish events, and the database is
 * closed on pause or quit and reopened on resume.
 */
#include "framework/app/mono_initer.h"

#include <array>
#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "engine/platform/application.h"
#include "engine/core/console.h"
#include "engine/bundles/package_reader.h"
#include "engine/platform/preferences.h"
#include "engine/core/scene_object.h"
#include "engine/platform/thread_pool.h"
#include "engine/core/time.h"
#include "engine/animation/tween.h"
#include "framework/app/app_facade.h"
#include "framework/app/performance_util.h"
#include "framework/app/ui_root2d.h"
#include "framework/assets/asset_bundle_manager.h"
#include "framework/core/cross_ctx_evt_manager.h"
#include "framework/core/data_sqlite.h"
#include "framework/core/log.h"
#include "framework/core/path_helper.h"
#include "framework/core/runloop.h"
#include "framework/net/download_manager.h"
#include "framework/net/reachability.h"

using Lum::EnumI18nType;

// The rows run from top to bottom and their index is what the step observer receives, so moving a
// row changes both. The array is static, which keeps the returned span valid after the call.
std::span<const MonoIniter::Step> MonoIniter::Steps() {
    static constexpr std::array<Step, 20> kSteps{{
        {"SetOrientation", &MonoIniter::SetOrientation},
        {"StoreVersion", &MonoIniter::StoreVersion},
        {"SetExtPath", &MonoIniter::SetExtPath},
        {"InitPackageReader", &MonoIniter::InitPackageReader},
        {"SetCurLanguage", &MonoIniter::ChooseLanguage},
        {"InitLog", &MonoIniter::InitLog},
        {"LogDeviceLevel", &MonoIniter::LogDeviceLevel},
        {"CapThreadPool", &MonoIniter::CapThreadPool},
        {"SetFrameRate", &MonoIniter::SetFrameRate},
        {"AddDownloadManager", &MonoIniter::AddDownloadManager},
        {"AddAssetBundleManager", &MonoIniter::AddAssetBundleManager},
        {"CreateRunloop", &MonoIniter::CreateRunloop},
        {"OpenConfigDatabase", &MonoIniter::OpenConfigDatabase},
        {"InitUIRoot", &MonoIniter::InitUIRoot},
        {"NameHost", &MonoIniter::NameHost},
        {"InitTweens", &MonoIniter::InitTweens},
        {"WatchReachability", &MonoIniter::WatchReachability},
        {"KeepScreenAwake", &MonoIniter::KeepScreenAwake},
        {"InitAssetBundleManager", &MonoIniter::InitAssetBundleManager},
        {"SendStartUp", &MonoIniter::SendStartUp},
    }};
    return kSteps;
}

void MonoIniter::StartGame() {
    // The flag is set before any step runs and is not cleared on failure, so a start-up that
    // stopped half-way cannot be retried on this instance.
    if (m_started) return;
    m_started = true;
    m_stepsDone = 0;
    const std::span<const Step> steps = Steps();
    for (int i = 0; i < static_cast<int>(steps.size()); ++i) {
        const Step& step = steps[static_cast<std::size_t>(i)];
        // The observer hears of a step before it runs, so the last name it gets may be a step that
        // failed. m_stepsDone counts completed steps only: a stop at index 13 leaves it at 13.
        if (s_stepObserver) s_stepObserver(i, step.name);
        if (!(this->*step.run)()) return;
        m_stepsDone = i + 1;
    }
}

bool MonoIniter::SetOrientation() {
    engine::Screen::SetOrientation(currOrientation);
    return true;
}

bool MonoIniter::StoreVersion() {
    VERSION = engine::Application::version();
    return true;
}

bool MonoIniter::SetExtPath() {
    Lum::PathHelper::SetExtPath(kExtPath);
    return true;
}

bool MonoIniter::InitPackageReader() {
    engine::PackageReader::Init();
    return true;
}

bool MonoIniter::ChooseLanguage() {
    SetCurLanguage();
    return true;
}

bool MonoIniter::InitLog() {
    // A read-only installation must not stop the start-up: the log then goes to the console only.
    try {
        Log::Init(true, true);
    } catch (const std::exception& e) {
        // Written straight to the console because opening the log is what has just failed.
        engine::Console().Warning(
            fmt::format("MonoIniter: cannot open the daily log under {}logs ({}); logging to the console only",
                        Lum::PathHelper::DataPath(), e.what()));
    }
    return true;
}

bool MonoIniter::LogDeviceLevel() {
    Log::KA(std::string("current device level: ") + ToString(PerformanceUtil::GetDevicePerformanceLevel()));
    return true;
}

bool MonoIniter::CapThreadPool() {
    engine::ThreadPool::Global().SetMaxThreads(kWorkerThreads, kIoThreads);
    return true;
}

bool MonoIniter::SetFrameRate() {
    engine::Time().SetTargetFrameRate(kTargetFrameRate);
    return true;
}

bool MonoIniter::AddDownloadManager() {
    object().AddComponent<Lum::DownloadManager>();
    return true;
}

bool MonoIniter::AddAssetBundleManager() {
    // Only the component is added here; Initialize runs near the end of the table, just before the
    // facade starts.
    object().AddComponent<Lum::AssetBundleManager>();
    return true;
}

bool MonoIniter::CreateRunloop() {
    Lum::Runloop::Instance();
    return true;
}

bool MonoIniter::OpenConfigDatabase() {
    // A missing database throws instead of returning false, so the exception leaves StartGame with
    // m_stepsDone at 12.
    OpenDatabase();
    return true;
}

bool MonoIniter::InitUIRoot() {
    Lum::UIRoot2d* root = Lum::UIRoot2d::Instance();
    if (root == nullptr) {
        // The scene must carry the UI root by now; going on would leave every window without a layer.
        engine::Console().Error(
            "MonoIniter: no UI root (Lum.UIRoot2d) in the scene; the start-up stops at step 14");
        // This is the only step that can return false. The 14 in the message above is its position
        // counted from 1, so it has to follow any change of the table's order.
        return false;
    }
    root->InitUIRoot();
    return true;
}

bool MonoIniter::NameHost() {
    // The host keeps its cached handle, so singletons made later still land here.
    object().SetName("MonoIniter");
    return true;
}

bool MonoIniter::InitTweens() {
    engine::tween::Settings settings;
    settings.recycle = false;
    settings.safeMode = false;
    settings.logLevel = engine::tween::LogLevel::ErrorsOnly;
    settings.defaultTiming = engine::tween::Timing::Fixed;
    engine::tween::Init(settings);
    return true;
}

bool MonoIniter::WatchReachability() {
    Lum::Reachability::Instance()->Init(kReachabilityGap);
    return true;
}

bool MonoIniter::KeepScreenAwake() {
    engine::Screen::SetSleepTimeout(engine::Screen::kNeverSleep);
    return true;
}

bool MonoIniter::InitAssetBundleManager() {
    InitABMgr();
    return true;
}

bool MonoIniter::SendStartUp() {
    // Kept as the last row so that the UI root, database and asset bundle set-up have all run
    // before the facade starts.
    Game::AppFacade::Instance().StartUp();
    return true;
}

void MonoIniter::InitABMgr() {
    Log::Info("AssetBundleManager.Initialize");
    Lum::AssetBundleManager::Initialize();
}

EnumI18nType MonoIniter::LanguageOf(engine::SystemLanguage system) {
    switch (system) {
        case engine::SystemLanguage::Chinese:
        case engine::SystemLanguage::ChineseSimplified:
        case engine::SystemLanguage::ChineseTraditional:
            return EnumI18nType::kZh_cn;
        case engine::SystemLanguage::Portuguese:
            return EnumI18nType::kBr;
        default:
            return EnumI18nType::kDefault;
    }
}

// A stored kBr wins over the device language, so a Chinese device with kBr stored still gets kBr.
// The device language counts only when nothing was ever chosen; any other stored number gives the
// default.
EnumI18nType MonoIniter::LanguageFor(int stored, engine::SystemLanguage system) {
    if (stored == static_cast<int>(EnumI18nType::kBr)) return EnumI18nType::kBr;
    if (stored == kLanguageNeverChosen) return LanguageOf(system);
    return EnumI18nType::kDefault;
}

void MonoIniter::SetCurLanguage() {
    // The marker for "never chosen" doubles as the fallback value, so a missing key and a stored
    // marker are treated alike.
    const int stored = engine::Preferences::GetInt(kCurLanguageKey, kLanguageNeverChosen);
    if (stored == kLanguageNeverChosen)
        AutoI18nPath();
    else
        SetI18nPath(LanguageFor(stored, engine::Device::language()));
}

void MonoIniter::AutoI18nPath() {
    SetI18nPath(LanguageOf(engine::Device::language()));
}

void MonoIniter::SetI18nPath(EnumI18nType type) {
    // IsLangExist is asked before Init runs, so on the first call it cannot rely on anything Init
    // sets up.
    Lum::PathHelper::Init(Lum::PathHelper::IsLangExist(type) ? type : EnumI18nType::kDefault);
}

// Shared by the start-up and by each resume, so a file that can no longer be found makes OnPause
// throw as well.
void MonoIniter::OpenDatabase() {
    const std::string& path = Lum::PathHelper::FullPathForFileName(kConfigDb)->FullPath();
    // An empty path would open an empty private database and every read would fail later, far from here.
    if (path.empty()) throw std::runtime_error(std::string(kConfigDb) + " not found in the search folders");
    Lum::DataSqlite::Init(path);
}

void MonoIniter::OnPause(bool paused) {
    // The event goes out before the database changes state. On a pause it is still open at this
    // point; on a resume it is not yet reopened, so handlers of the false value must not count on
    // reading it.
    Lum::CrossCtxEvtManager::PubEvt(kApplicationPause, std::any(paused));
    if (paused)
        Lum::DataSqlite::Close();
    else
        OpenDatabase();
}

void MonoIniter::OnFocus(bool focused) {
    Lum::CrossCtxEvtManager::PubEvt(kApplicationFocus, std::any(focused));
}

void MonoIniter::OnQuit() {
    Lum::PathHelper::PurgeCachedEntries();
    // Published before the close below, in the same order as on a pause.
    Lum::CrossCtxEvtManager::PubNoArgEvt(kApplicationQuit);
    Lum::DataSqlite::Close();
}

// Resets shared state only. m_started and m_stepsDone stay as they are, so running the steps again
// takes a fresh MonoIniter.
void MonoIniter::ResetForTests() {
    VERSION.clear();
    GAMEKEY = AppSettings::kGameKey;
    s_stepObserver = nullptr;
    engine::PackageReader::Reset();
}
