#pragma once
// engine::ParticleSystem: a particle record with play, stop and clear counters; no particle is simulated.
//
//   effect.Play();                     // self and child systems
//   effect.main.startColor.SetConstant(engine::Color::red);
//
// Contracts:
// - Play(withChildren) plays this system and those below it (active ones); Stop and Clear likewise.
// - A non-looping system stops playing once main.duration has passed in scaled time (slot PerFrame); a
//   looping one plays until Stop.
// - Setting the start colour's constant keeps its mode, min and max.
// - playOnAwake plays it each time it is enabled.
#include <cstdint>

#include "engine/math/color.h"
#include "engine/core/component.h"

namespace engine {

enum class ParticleColorMode { Color, TwoColors, Gradient, TwoGradients, RandomColor };

struct ParticleStartColor {
    ParticleColorMode mode = ParticleColorMode::Color;
    Color constant = Color::white;
    Color min = Color::white;
    Color max = Color::white;
    void SetConstant(const Color& c) { constant = c; }
};

struct ParticleMainModule {
    float duration = 5;
    bool loop = true;
    float startLifetime = 5;
    float startSpeed = 5;
    float startSize = 1;
    float simulationSpeed = 1;
    ParticleStartColor startColor;
};

class ParticleSystem : public Component {
  public:
    ParticleMainModule main;
    bool playOnAwake = true;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);
    void Clear(bool withChildren = true);
    bool isPlaying() const { return playing_; }
    float time() const { return time_; }
    int playCount() const { return playCount_; }
    int stopCount() const { return stopCount_; }
    int clearCount() const { return clearCount_; }

    void Advance(float dt);
    void OnEnable() override;
    void OnDisable() override;

  private:
    void PlaySelf();
    void StopSelf();
    float time_ = 0;
    bool playing_ = false;
    int playCount_ = 0;
    int stopCount_ = 0;
    int clearCount_ = 0;
};

}  // namespace engine
