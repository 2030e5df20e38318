#pragma once
// Publisher glue the system carries without behaviour, so scenes may name these types.
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "framework/core/singleton.h"
#include "framework/core/singleton_mono_behavior.h"

class KvtPauseGameMusic : public engine::Component {};

class KvtRVButton : public engine::Component {
  public:
    struct RVResult {
        static constexpr int NotReady = 0;
        static constexpr int HasRewarded = 1;
        static constexpr int Reward = 2;
        static constexpr int Cancel = 3;
    };
};

// An A/B-test manager base; nothing derives from it.
template <class T>
class KvtABTestMgr : public SingletonMonoBehavior<T> {
  public:
    virtual ~KvtABTestMgr() = 0;
};
template <class T>
KvtABTestMgr<T>::~KvtABTestMgr() = default;

// A second publisher's ad SDK: every call does nothing, nothing is ever ready, callbacks are never called.
class RookfieldAdSdk : public Singleton<RookfieldAdSdk> {
    friend class Singleton<RookfieldAdSdk>;
    RookfieldAdSdk() = default;

  public:
    void ShowInterstitialAd(const std::string& location) { (void)location; }
    void ShowRVAd(const std::string& location, std::function<void(bool rewardAction)> callback) {
        (void)location, (void)callback;
    }
    bool IsRVReady() const { return false; }
};
