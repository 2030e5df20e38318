/*
 * Hooks a sound onto the click of the button beside it and unhooks it on destruction.
 */
#include "framework/app/widgets/orv_audio.h"

#include "engine/core/scene_object.h"

#include "framework/app/sound_mgr.h"

void OrvAudio::Awake() {
    btn = GetComponent<engine::Button>();
    if (engine::Button* button = btn.Get()) {
        clickToken_ = button->onClick.Add([this] {
            if (!enabled()) return;
            if (SoundMgr* sounds = SoundMgr::Instance()) sounds->PlayAudio(defalut, 1, false);
        });
    }
}

void OrvAudio::OnDestroy() {
    // The handler captures this, so it must not stay on a button that outlives the component.
    if (engine::Button* button = btn.Get()) button->onClick.Remove(clickToken_);
}
