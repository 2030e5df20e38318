#pragma once
// Calls from the framework out to the game, which the framework may not include. The game's module
// registration fills them before the first frame; an empty hook does nothing, tests install fakes.
//
//   AppHooks::Get().recordBeginTime = [] { TimeData::Instance().RecordBeginTime(); };
#include <functional>
#include <optional>

#include "framework/app/analysis_args.h"

struct AppHooks {
    // Optional named values of an analytics record ("parama", "paramb", ...), in insertion order.
    using AnalysisArgs = std::optional<::AnalysisArgs>;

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
