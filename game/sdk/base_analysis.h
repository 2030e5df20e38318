/*
 * Gives the analytics channels one virtual interface, so a caller holding a BaseAnalysis reaches
 * whatever its channel overrides. No operation is pure, so a channel writes only the overrides it
 * needs and the rest stay silent.
 */
#pragma once
// BaseAnalysis: one analytics channel of the fan-out (AnalysisManager). Every operation does nothing here;
// a channel overrides what it reports. `toggle` is the channel's own switch, read by channels that honour it.
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "framework/app/analysis_args.h"
#include "game/sdk/enum_same_class_type.h"

class BaseAnalysis : public engine::Component {
  public:
    // Nothing in this class tests the switch: an override that should obey it has to check it
    // itself. FarwindAnalysis, for example, checks it in Track but not in LevelStart.
    bool toggle = true;

    // LanternbyAnalysis and FarwindAnalysis each add one to AnalysisManager::s_initCompleteCnt
    // when ready. A channel that keeps this empty body adds nothing to that count.
    virtual void Init() {}
    virtual void Track(const std::string& evt) { (void)evt; }
    virtual void TrackWithArgs(const std::string& evt, const AnalysisArgs& args) { (void)evt, (void)args; }
    virtual void LevelStart(int level, const AnalysisArgs& args) { (void)level, (void)args; }
    virtual void LevelComplete(int level, const AnalysisArgs& args) { (void)level, (void)args; }
    virtual void LevelFailed(int level, const AnalysisArgs& args) { (void)level, (void)args; }
    virtual void RewardVideoEnd(const AnalysisArgs& args) { (void)args; }
    virtual void TkUser(const std::string& method, const AnalysisArgs& args) { (void)method, (void)args; }
    // The optional lets a caller report a class with no arguments at all, which is distinct from
    // passing an empty AnalysisArgs.
    virtual void RecordToLanternby(const std::string& calssName, EnumSameClassType sameCalssType,
                                   const std::optional<AnalysisArgs>& args) {
        (void)calssName, (void)sameCalssType, (void)args;
    }
    virtual void PaypalHomepage() {}
    virtual void PaypalImpression() {}
    virtual void PaypalPayPalClick() {}
    virtual void PaypalRewardSuccess() {}
    virtual void PaypalImpressionFree() {}
    virtual void PaypalPayPalClickFree() {}
    virtual void PaypalRewardSuccessFree() {}
    virtual void CustomEvent(const std::string& e, const AnalysisArgs& args) { (void)e, (void)args; }
};
