#pragma once
// MonoIniter: the start-up component. Created on the shared host when first asked for and kept for the
// whole run; GameApp's Start calls StartGame, which runs the fixed start-up steps in order and ends by
// sending the facade's start-up notification. It also publishes the application's pause, focus and quit on
// the cross-context hub, closing the configuration database while paused and at quit.
//
//   MonoIniter::Instance()->StartGame();
//   for (const MonoIniter::Step& step : MonoIniter::Steps()) std::puts(step.name);
//
// A step that finds the scene set up wrongly (no UI root) logs an error naming what is missing and ends
// the sequence there; a step that throws (no config.db, no log file) ends it under the engine's guard.
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "engine/platform/device.h"
#include "engine/platform/screen.h"
#include "framework/app/app_settings.h"
#include "framework/core/enum_i18n_type.h"
#include "framework/core/singleton_mono_behavior_auto_create_no_destroy.h"

class MonoIniter : public SingletonMonoBehaviorAutoCreateNoDestroy<MonoIniter> {
  public:
    // The key that names this game to the game service: a build setting.
    static inline std::string GAMEKEY = AppSettings::kGameKey;
    // The application version text, stored by the start-up.
    static inline std::string VERSION;

    static constexpr const char* kCurLanguageKey = "CUR_LANGUAGE_TYPE";
    static constexpr int kLanguageNeverChosen = -2;
    static constexpr const char* kExtPath = "/BundleEditing/Ext/";
    static constexpr const char* kConfigDb = "Settings/config.db";
    static constexpr int kWorkerThreads = 4;
    static constexpr int kIoThreads = 4;
    static constexpr int kTargetFrameRate = 30;
    static constexpr float kReachabilityGap = 2.0f;

    static constexpr const char* kApplicationPause = "applicationPause";
    static constexpr const char* kApplicationFocus = "applicationFocus";
    static constexpr const char* kApplicationQuit = "applicationQuit";

    // A scene may override it.
    engine::ScreenOrientation currOrientation = engine::ScreenOrientation::Portrait;

    // One start-up step: its name and what it does; false ends the sequence (the error is logged).
    struct Step {
        std::string_view name;
        bool (MonoIniter::*run)();
    };
    // The steps in their order.
    static std::span<const Step> Steps();

    // Runs the steps in order, once per run: a second call does nothing.
    void StartGame();
    // How many steps ran to their end in this run.
    int StepsDone() const { return m_stepsDone; }

    // Told the index and name of each step before it runs; nothing in the system sets it (tests do).
    static inline std::function<void(int index, std::string_view name)> s_stepObserver;

    void SetCurLanguage();
    void AutoI18nPath();
    void SetI18nPath(Lum::EnumI18nType type);
    void InitABMgr();

    // The choice of SetCurLanguage from the stored preference and the system language.
    static Lum::EnumI18nType LanguageFor(int stored, engine::SystemLanguage system);
    // AutoI18nPath's mapping of a system language.
    static Lum::EnumI18nType LanguageOf(engine::SystemLanguage system);

    void OnPause(bool paused) override;
    void OnFocus(bool focused) override;
    void OnQuit() override;

    // Back to the class defaults (VERSION, the observer). Test fixtures only.
    static void ResetForTests();

  private:
    bool SetOrientation();
    bool StoreVersion();
    bool SetExtPath();
    bool InitPackageReader();
    bool ChooseLanguage();
    bool InitLog();
    bool LogDeviceLevel();
    bool CapThreadPool();
    bool SetFrameRate();
    bool AddDownloadManager();
    bool AddAssetBundleManager();
    bool CreateRunloop();
    bool OpenConfigDatabase();
    bool InitUIRoot();
    bool NameHost();
    bool InitTweens();
    bool WatchReachability();
    bool KeepScreenAwake();
    bool InitAssetBundleManager();
    bool SendStartUp();

    static void OpenDatabase();

    bool m_started = false;
    int m_stepsDone = 0;
};
