#pragma once
// PlayGameSound: the game's flowchart operation for game sounds: with IsStopAll it stops every looping game
// sound, else with IsStopAudio the loops of AudioType, else it plays AudioType at AudioVolume (looping for
// at most LoopDuration seconds with IsLoop); it completes in any case.
#include "framework/flowchart/step_operation.h"
#include "game/app/audio_type.h"

class PlayGameSound : public Lum::StepOperation {
  public:
    bool IsStopAll = false;
    bool IsStopAudio = false;
    ::AudioType AudioType = ::AudioType::ClickBtn1;
    float AudioVolume = 1;
    bool IsLoop = false;
    float LoopDuration = 999;

    std::string Intro() const override { return "播放游戏音效"; }
    void OnBegin() override;
};

namespace engine {
class TypeRegistry;
}
// Registers it (and the flowchart types it derives from) with its menu path "Game/PlayGameSound".
void RegisterPlayGameSound(engine::TypeRegistry& types);
