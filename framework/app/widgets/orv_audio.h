#pragma once
// OrvAudio: plays its clip once, at volume 1, on every click of the button on its object while enabled.
#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/multicast.h"
#include "engine/core/ref.h"
#include "engine/ui/ui.h"

class OrvAudio : public engine::Component {
  public:
    engine::Ref<engine::AudioClip> defalut;
    engine::Ref<engine::AudioClip> down;  // unused
    engine::Ref<engine::AudioClip> up;    // unused
    engine::Ref<engine::Button> btn;

    void Awake() override;
    void OnDestroy() override;

  private:
    engine::CallbackToken clickToken_;
};
