#pragma once
// GameSoundMgr: plays sounds by game sound kind. Each kind has a list of clip names (from the sound table,
// set once at game entry); one is picked at random per play. A looping sound runs for its duration and is
// extended, not doubled, when its kind plays again.
//
//   GameSoundMgr::Instance()->SetSounds({{"click_a", "click_b"}, ...});
//   GameSoundMgr::Instance()->PlayAudio(AudioType::DropMoney, 1, false, FLT_MAX);
//   GameSoundMgr::Instance()->PlayAudio(AudioType::ProductMaking, 1, true, 3);   // stops 3 s later
//
// Before SetSounds every play finds no name and plays nothing. Main thread only.
#include <optional>
#include <string>
#include <vector>

#include "framework/core/singleton_mono_behavior_auto_create_no_destroy.h"
#include "game/app/audio_type.h"

// One running looped sound.
struct AudioPlayInfo {
    AudioType audioType = AudioType::ClickBtn1;
    std::string strAudioName;
    float timeInit = 0;  // the manager's clock when the loop started or was last extended
    float loopDuration = 0;
};

class GameSoundMgr : public SingletonMonoBehaviorAutoCreateNoDestroy<GameSoundMgr> {
  public:
    void Init() override;
    void Update() override;

    // Replaces the whole table: one list of clip names per kind, at the kind's value.
    void SetSounds(std::vector<std::vector<std::string>> sounds);
    // None for a kind outside the table or with no names; otherwise one of its names, uniformly.
    std::optional<std::string> GetAudioName(AudioType audioType);
    void PlayAudio(AudioType audioType, float volume, bool isLoop, float loopDuration);
    // Stops the running loops of the kind; sounds played without looping are not tracked.
    void StopAudio(AudioType type);
    void StopAllAudios();

    // For inspection.
    const std::vector<std::vector<std::string>>& AudioNames() const { return lsAudioName; }
    const std::vector<AudioPlayInfo>& LoopAudios() const { return lsLoopAudio; }
    const std::string& CurAudioName() const { return _curAudioName; }
    float AllTime() const { return allTime; }

  private:
    std::vector<std::vector<std::string>> lsAudioName;
    std::string _curAudioName;
    std::vector<AudioPlayInfo> lsLoopAudio;
    float allTime = 0;
};
