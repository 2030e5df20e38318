#pragma once
// HeadlessPublisherAnalyticsSdk: the stand-in publisher analytics SDK. It records every call and calls its
// ready listener exactly once, at the first frame step after Initialize (never inside it), or after a set
// number of frames, or never.
//
//   auto sdk = std::make_shared<HeadlessPublisherAnalyticsSdk>();
//   sdk->ReadyAfterFrames(3);                  // or HeadlessPublisherAnalyticsSdk::kNeverReady
//   IPublisherAnalyticsSdk::SetInstance(sdk);
#include <memory>
#include <string>
#include <vector>

#include "game/sdk/i_publisher_analytics_sdk.h"

class HeadlessPublisherAnalyticsSdk : public IPublisherAnalyticsSdk {
  public:
    static constexpr int kNeverReady = -1;

    HeadlessPublisherAnalyticsSdk();

    void ReadyAfterFrames(int frames) { m_readyAfterFrames = frames; }

    void SetReadyListener(std::function<void()> listener) override;
    void Initialize() override;
    void LevelStarted(std::int64_t level) override;
    void LevelCompleted(std::int64_t level) override;
    void LevelFailed(std::int64_t level) override;

    // "SetReadyListener", "Initialize", "LevelStarted 3", ...
    const std::vector<std::string>& Calls() const { return m_state->calls; }

  private:
    struct State {
        std::function<void()> listener;
        std::vector<std::string> calls;
        int framesLeft = 0;
        bool pending = false;
        bool fired = false;
    };
    std::shared_ptr<State> m_state;  // shared with the frame system, which may outlive this object
    int m_readyAfterFrames = 1;
};
