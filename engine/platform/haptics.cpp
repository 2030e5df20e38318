/*
 * Records presets in one process-wide list without locking; played() returns a reference to that
 * live list, so later Play and Reset calls show through it.
 */
#include "engine/platform/haptics.h"

namespace engine {

namespace {
bool g_active = true;
std::vector<HapticPreset> g_played;
}  // namespace

bool Haptics::active() {
    return g_active;
}

void Haptics::SetActive(bool active) {
    g_active = active;
}

void Haptics::Play(HapticPreset preset) {
    if (g_active) g_played.push_back(preset);
}

const std::vector<HapticPreset>& Haptics::played() {
    return g_played;
}

void Haptics::Reset() {
    g_active = true;
    g_played.clear();
}

}  // namespace engine
