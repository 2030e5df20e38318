/*
 * Counts play, stop and clear requests and runs the play clock of each system. PlaySelf puts a
 * system on one shared list whose per-frame callback calls Advance; StopSelf, OnDisable and the
 * end of a non-looping run take it off again.
 */
#include "engine/render/particle_system.h"

#include "engine/core/component_system.h"
#include "engine/core/scene_object.h"

namespace engine {

namespace {

// Only playing systems are listed.
ComponentSystem<ParticleSystem>& PlayingSystems() {
    // Advance may call Leave from inside this callback, so the list has to bear a removal while it
    // runs.
    static ComponentSystem<ParticleSystem> list(FrameSlot::PerFrame, -80, "particle systems",
                                                [](ParticleSystem& p) { p.Advance(Time().deltaTime()); });
    return list;
}

template <typename Fn>
void ForSelfAndChildren(ParticleSystem& self, bool withChildren, Fn&& fn) {
    if (!withChildren) {
        fn(self);
        return;
    }
    for (ParticleSystem* p : self.object().GetComponentsInChildren<ParticleSystem>()) fn(*p);
}

}  // namespace

void ParticleSystem::PlaySelf() {
    if (!isActiveAndEnabled()) return;
    ++playCount_;
    if (playing_) return;  // playing on: the count records the ask
    playing_ = true;
    time_ = 0;
    PlayingSystems().Join(*this);
}

void ParticleSystem::StopSelf() {
    ++stopCount_;
    playing_ = false;
    PlayingSystems().Leave(*this);
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(*this, withChildren, [](ParticleSystem& p) { p.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren) {
    ForSelfAndChildren(*this, withChildren, [](ParticleSystem& p) { p.StopSelf(); });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(*this, withChildren, [](ParticleSystem& p) { ++p.clearCount_; });
}

void ParticleSystem::Advance(float dt) {
    if (!playing_) return;
    time_ += dt * main.simulationSpeed;
    // With duration 5 and simulationSpeed 2 the run ends after 2.5 seconds of frame time; the
    // small tolerance absorbs rounding in the summed steps.
    if (!main.loop && time_ + 1e-6f >= main.duration) {
        playing_ = false;
        PlayingSystems().Leave(*this);
    }
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) {
        // Cleared first, since PlaySelf would otherwise return early and leave time_ where it was.
        playing_ = false;
        PlaySelf();
    }
}

void ParticleSystem::OnDisable() {
    playing_ = false;
    PlayingSystems().Leave(*this);
}

}  // namespace engine
