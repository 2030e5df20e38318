#pragma once
// engine::Time(): the current World's frame clocks. Values are float32 seconds accumulated in double.
// - time: scaled; unscaledTime: the sum of unscaled dt; realtimeSinceStartup: the clock's monotonic seconds
//   since the World started (equal to unscaledTime with the default ManualClock).
// - deltaTime = dt x timeScale, unscaledDeltaTime = dt; inside a fixed step they read fixedDeltaTime and
//   fixedUnscaledDeltaTime and `time` reads the fixed clock, with inFixedStep true.
// - smoothDeltaTime: new = old + 0.2 (deltaTime - old), starting from the first frame's value.
// - fixedDeltaTime: 0.02 by default, settable, > 0. fixedUnscaledDeltaTime = fixedDeltaTime / timeScale
//   (the real time a step stands for), fixedDeltaTime at scale 0.
// - timeScale >= 0; 0 stops scaled time, fixed steps and scaled waits.
// - frameCount: 0 before the first Step. timeSinceLevelLoad: scaled time since ResetLevelClock().
// - targetFrameRate: recorded only, -1 until set.
// A bad setting (negative scale, non-positive step, NaN) logs a console error and changes nothing.
//
//   position += velocity * engine::Time().deltaTime();
//   engine::Time().SetTimeScale(0.5f);
#include <cstdint>

namespace engine {

class Clock;
class World;

class TimeState {
  public:
    float time() const { return static_cast<float>(inFixedStep_ ? fixedTime_ : time_); }
    float unscaledTime() const {
        return static_cast<float>(inFixedStep_ ? fixedUnscaledTime_ : unscaledTime_);
    }
    float realtimeSinceStartup() const;
    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    float unscaledDeltaTime() const { return inFixedStep_ ? fixedUnscaledDeltaTime() : unscaledDeltaTime_; }
    float smoothDeltaTime() const { return smoothDeltaTime_; }
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    float fixedUnscaledDeltaTime() const {
        return timeScale_ > 0 ? fixedDeltaTime_ / timeScale_ : fixedDeltaTime_;
    }
    float fixedTime() const { return static_cast<float>(fixedTime_); }
    float timeScale() const { return timeScale_; }
    int frameCount() const { return frameCount_; }
    float timeSinceLevelLoad() const { return static_cast<float>(time_ - levelLoadTime_); }
    int targetFrameRate() const { return targetFrameRate_; }
    bool inFixedStep() const { return inFixedStep_; }
    // The scaled and unscaled clocks in double, for schedulers that compare against deadlines.
    double timeAsDouble() const { return time_; }
    double unscaledTimeAsDouble() const { return unscaledTime_; }

    bool SetTimeScale(float scale);
    bool SetFixedDeltaTime(float seconds);
    void SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }
    void ResetLevelClock() { levelLoadTime_ = time_; }

  private:
    friend class World;

    const Clock* clock_ = nullptr;
    double startMonotonic_ = 0;
    double time_ = 0;
    double unscaledTime_ = 0;
    double fixedTime_ = 0;
    double fixedUnscaledTime_ = 0;
    double levelLoadTime_ = 0;
    double accumulator_ = 0;
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    float smoothDeltaTime_ = 0;
    float fixedDeltaTime_ = 0.02f;
    float timeScale_ = 1.0f;
    int frameCount_ = 0;
    int targetFrameRate_ = -1;
    bool inFixedStep_ = false;
};

// The current World's time.
TimeState& Time();

}  // namespace engine
