/*
 * Keeps the process-wide publisher SDK slot and implements the headless SDK that fills it by
 * default. Calls are recorded in a State object, and Initialize adds a frame system that counts
 * down and then calls the listener held there.
 */
#include "game/sdk/headless_publisher_analytics_sdk.h"


#include "engine/core/world.h"

namespace {

std::shared_ptr<IPublisherAnalyticsSdk>& Slot() {
    // Allocated once and never deleted, so the slot stays usable while other statics are destroyed
    // at exit.
    static auto* slot = new std::shared_ptr<IPublisherAnalyticsSdk>(std::make_shared<HeadlessPublisherAnalyticsSdk>());
    return *slot;
}

}  // namespace

IPublisherAnalyticsSdk& IPublisherAnalyticsSdk::Instance() {
    return *Slot();
}

void IPublisherAnalyticsSdk::SetInstance(std::shared_ptr<IPublisherAnalyticsSdk> sdk) {
    // Null installs a fresh headless SDK, so Instance always has an object to return.
    Slot() = sdk ? std::move(sdk) : std::make_shared<HeadlessPublisherAnalyticsSdk>();
}

void IPublisherAnalyticsSdk::ResetForTests() {
    SetInstance(nullptr);
}

HeadlessPublisherAnalyticsSdk::HeadlessPublisherAnalyticsSdk() : m_state(std::make_shared<State>()) {}

void HeadlessPublisherAnalyticsSdk::SetReadyListener(std::function<void()> listener) {
    m_state->calls.push_back("SetReadyListener");
    m_state->listener = std::move(listener);
}

void HeadlessPublisherAnalyticsSdk::Initialize() {
    m_state->calls.push_back("Initialize");
    // A repeated Initialize is recorded but adds no second countdown, whether the first is still
    // running or has fired.
    if (m_readyAfterFrames == kNeverReady || m_state->pending || m_state->fired) return;
    m_state->pending = true;
    m_state->framesLeft = m_readyAfterFrames;
    std::shared_ptr<State> state = m_state;
    engine::World::Current().AddSystem(engine::FrameSlot::PerFrame, 0, "publisher analytics ready", [state] {
        // With framesLeft at 3 the steps leave 2, 1 and 0, and the third calls the listener. Once
        // pending is false the system stays registered but returns here.
        if (!state->pending || --state->framesLeft > 0) return;
        state->pending = false;
        state->fired = true;
        if (state->listener) state->listener();
    });
}

void HeadlessPublisherAnalyticsSdk::LevelStarted(std::int64_t level) {
    m_state->calls.push_back("LevelStarted " + std::to_string(level));
}

void HeadlessPublisherAnalyticsSdk::LevelCompleted(std::int64_t level) {
    m_state->calls.push_back("LevelCompleted " + std::to_string(level));
}

void HeadlessPublisherAnalyticsSdk::LevelFailed(std::int64_t level) {
    m_state->calls.push_back("LevelFailed " + std::to_string(level));
}
