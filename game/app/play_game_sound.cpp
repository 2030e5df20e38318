/*
 * A flowchart step that turns its fields into one call on the game sound manager and ends at once,
 * without waiting for the sound. The registration below makes the type and its fields known by
 * name.
 */
#include "game/app/play_game_sound.h"

#include "engine/core/type_registry.h"
#include "framework/flowchart/operation_attribute.h"
#include "framework/flowchart/register_flowchart_types.h"
#include "game/app/game_sound_mgr.h"

void PlayGameSound::OnBegin() {
    // With no manager the step makes no sound call but still reaches End.
    if (GameSoundMgr* sounds = GameSoundMgr::Instance()) {
        if (IsStopAll) {
            sounds->StopAllAudios();
        } else if (IsStopAudio) {
            sounds->StopAudio(AudioType);
        } else {
            // LoopDuration matters only with IsLoop, since the manager keeps no entry for other
            // sounds.
            sounds->PlayAudio(AudioType, AudioVolume, IsLoop, LoopDuration);
        }
    }
    End(false);
}

void RegisterPlayGameSound(engine::TypeRegistry& types) {
    Lum::RegisterFlowchartTypes(types);
    Lum::RegisterOperation("PlayGameSound", "Game/PlayGameSound");
    types.Class<PlayGameSound>("PlayGameSound")
        .Base<Lum::StepOperation>()
        .Field("IsStopAll", &PlayGameSound::IsStopAll)
        .Field("IsStopAudio", &PlayGameSound::IsStopAudio)
        .Field("AudioType", &PlayGameSound::AudioType)
        .Field("AudioVolume", &PlayGameSound::AudioVolume)
        .Field("IsLoop", &PlayGameSound::IsLoop)
        .Field("LoopDuration", &PlayGameSound::LoopDuration);
}
