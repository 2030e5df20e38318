/*
 * Keeps event names as static strings of a struct that needs no instance. Being inline, each has a
 * single definition however many source files include the header. They are std::string objects
 * built at run time during static initialisation, so another static object's initialiser should
 * not count on them being ready.
 */
#pragma once
// SdkConst: names of SDK events. The game uses SET_ANALYSIS_HTTP; the others name events of SDK bridges.
#include <string>

struct SdkConst {
    static inline const std::string SET_CHANNEL = "SetChannel";
    static inline const std::string SET_ANALYSIS_HTTP = "SetAnalysisHttp";
    static inline const std::string CUR_SMALL_LV_CHANGE = "curSmallLvChange";
    static inline const std::string LEVEL_FINISH = "levelFinish";
    static inline const std::string RESULT_VIEW_CALLBACK = "resultViewCallback";
    static inline const std::string AD_NOT_READY = "adNotReady";
    static inline const std::string EVENT_START_LEVEL = "event_start_level";
    static inline const std::string EVENT_PASS_LEVEL = "event_pass_level";
    static inline const std::string EVENT_PLAY_REWARD = "event_play_reward";
    // The text need not follow the constant's name: here the EVENT_ prefix has no counterpart in
    // the value.
    static inline const std::string EVENT_REWARD_TYPE = "reward_type";
    static inline const std::string RANDOM_REWARD_EVENT = "randomRewardEvent";
    static inline const std::string INIT_LEVEL_DATA = "InitLevelData";
    static inline const std::string AUTO_CLICK_SELECT = "AutoClickSelect";
    static inline const std::string INTERSTITIAL_LIMIT_LV = "InterstitialLimitLv";
    static inline const std::string CUR_LEVEL = "CurLevel";
    static inline const std::string INIT_SDK_EVENT = "InitSdkEvent";
};
