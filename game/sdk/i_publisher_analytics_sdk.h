#pragma once
// IPublisherAnalyticsSdk: what FarwindAnalysis asks of the publisher's analytics SDK, which is outside the
// system. The process-wide instance is settable; by default it is the headless stand-in.
//
//   IPublisherAnalyticsSdk::SetInstance(std::make_shared<HeadlessPublisherAnalyticsSdk>());
#include <cstdint>
#include <functional>
#include <memory>

class IPublisherAnalyticsSdk {
  public:
    virtual ~IPublisherAnalyticsSdk() = default;
    virtual void SetReadyListener(std::function<void()> listener) = 0;
    virtual void Initialize() = 0;
    virtual void LevelStarted(std::int64_t level) = 0;
    virtual void LevelCompleted(std::int64_t level) = 0;
    virtual void LevelFailed(std::int64_t level) = 0;

    static IPublisherAnalyticsSdk& Instance();
    static void SetInstance(std::shared_ptr<IPublisherAnalyticsSdk> sdk);
    // A new headless stand-in (tests).
    static void ResetForTests();
};
