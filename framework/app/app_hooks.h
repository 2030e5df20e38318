#pragma once
// Calls from the framework out to the game, which the framework may not include. The game's module
// registration fills them before the first frame; an empty hook does nothing, tests install fakes.
//
//   AppHooks::Get().recordBeginTime = [] { TimeData::Instance().RecordBeginTime(); };
#include <any>
#include <functional>
#include <map>
#include <optional>
#include <string>

struct AppHooks {
    // Optional named values of an analytics record ("parama", "paramb", ...).
    using AnalysisArgs = std::optional<std::map<std::string, std::any>>;

    std::function<void()> recordBeginTime;
    std::function<void(const AnalysisArgs&)> versionUpdateProxy;
    std::function<void(const AnalysisArgs&)> updateBaseMediator;
    std::function<void()> addEvtListenerEvent;

    static AppHooks& Get();
    static void ResetForTests();

    static void RecordBeginTime() {
        if (Get().recordBeginTime) Get().recordBeginTime();
    }
};
