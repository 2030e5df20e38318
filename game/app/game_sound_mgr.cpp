/*
 * Picks a random clip name for a sound kind, hands it to SoundMgr and keeps a list of the running
 * loops. Update advances a clock summed from frame times and stops the loops whose duration has
 * run out on it; the play and stop calls edit the same list.
 */
#include "game/app/game_sound_mgr.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "framework/app/sound_mgr.h"

void GameSoundMgr::Init() {
    SingletonMonoBehaviorAutoCreateNoDestroy<GameSoundMgr>::Init();
    allTime = 0;
}

void GameSoundMgr::SetSounds(std::vector<std::vector<std::string>> sounds) {
    lsAudioName = std::move(sounds);
}

std::optional<std::string> GameSoundMgr::GetAudioName(AudioType audioType) {
    const auto index = static_cast<std::int64_t>(audioType);
    if (index < 0 || index >= static_cast<std::int64_t>(lsAudioName.size())) return std::nullopt;
    const auto& names = lsAudioName[static_cast<std::size_t>(index)];
    if (names.empty()) return std::nullopt;
    const int pick = engine::World::Current().random().Range(0, static_cast<int>(names.size()));
    return names[static_cast<std::size_t>(pick)];
}

void GameSoundMgr::PlayAudio(AudioType audioType, float volume, bool isLoop, float loopDuration) {
    const auto name = GetAudioName(audioType);
    // Holds the name just picked: empty when none was found, and possibly not the clip that is
    // playing when a loop is only extended below.
    _curAudioName = name.value_or("");
    if (_curAudioName.empty()) return;
    const auto running = std::find_if(lsLoopAudio.begin(), lsLoopAudio.end(),
                                      [&](const AudioPlayInfo& info) { return info.audioType == audioType; });
    if (running != lsLoopAudio.end()) {
        // Only the start time moves; the first loopDuration stays, and the new volume and isLoop
        // are ignored. A 3 s loop begun at 10 and played again at 12 ends at 15.
        running->timeInit = allTime;
        return;
    }
    SoundMgr::Instance()->PlayAudio(_curAudioName, volume, isLoop);
    if (isLoop) lsLoopAudio.push_back(AudioPlayInfo{audioType, _curAudioName, allTime, loopDuration});
}

void GameSoundMgr::StopAudio(AudioType type) {
    std::erase_if(lsLoopAudio, [&](const AudioPlayInfo& info) {
        if (info.audioType != type) return false;
        SoundMgr::Instance()->StopAudio(info.strAudioName);
        return true;
    });
}

void GameSoundMgr::StopAllAudios() {
    // Moved out first, so the member list is already empty while the stops run.
    auto loops = std::move(lsLoopAudio);
    lsLoopAudio.clear();
    for (const auto& info : loops) SoundMgr::Instance()->StopAudio(info.strAudioName);
}

void GameSoundMgr::Update() {
    allTime += engine::Time().deltaTime();
    std::erase_if(lsLoopAudio, [&](const AudioPlayInfo& info) {
        // A loop ends in the first frame where its elapsed time reaches the duration, so a
        // duration of 0 ends at the next Update.
        if (info.loopDuration > allTime - info.timeInit) return false;
        SoundMgr::Instance()->StopAudio(info.strAudioName);
        return true;
    });
}
