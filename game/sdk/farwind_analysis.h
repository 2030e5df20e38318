#pragma once
// FarwindAnalysis: the publisher's analytics channel. Init registers the ready listener and initialises the
// publisher SDK (IPublisherAnalyticsSdk); the channel counts as ready only when the SDK calls back. Level
// start, completion and failure reach the SDK whatever `toggle` says; tracks and custom events are only
// logged, and only while `toggle` is on.
#include <string>

#include "game/sdk/base_analysis.h"

class FarwindAnalysis : public BaseAnalysis {
  public:
    void Init() override;
    void Track(const std::string& evt) override;
    void TrackWithArgs(const std::string& evt, const AnalysisArgs& args) override;
    void LevelStart(int level, const AnalysisArgs& args) override;
    void LevelComplete(int level, const AnalysisArgs& args) override;
    void LevelFailed(int level, const AnalysisArgs& args) override;
    void RecordToLanternby(const std::string&, EnumSameClassType, const std::optional<AnalysisArgs>&) override {}
    void CustomEvent(const std::string& e, const AnalysisArgs& args) override;

    static void OnFarwindReady();
};
