#pragma once
// Audio records: clips (a JSON asset with a length; nothing is decoded) and audio sources that play them.
// There is no mixing: a source keeps what it was asked to play, and its play log, for tests.
//
//   auto& source = obj.AddComponent<engine::AudioSource>();
//   source.clip = bundle->Load<engine::AudioClip>("click");
//   source.Play();                        // isPlaying until the clip's length has passed (unscaled)
//   source.PlayOneShot(otherClip, 0.5f);  // logged; `clip` is left alone
//
// Contracts:
// - Play restarts from 0; Stop stops. isPlaying holds from Play until Stop, or for a non-looping clip until
//   its length has passed in unscaled time (advanced in slot PerFrame, so also at timeScale 0).
// - Mute does not end isPlaying. Deactivating the object or disabling the source stops it.
// - Play with no clip, or on a source that is not active and enabled: console warning, nothing plays.
// - volume is clamped to [0, 1].
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/status.h"

namespace engine {

class TypeRegistry;

class AudioClip : public Object {
  public:
    AudioClip() = default;
    explicit AudioClip(std::string name, float length = 0) : Object(std::move(name)), length(length) {}
    // {"name", "length"}; a bad document changes nothing.
    Status Parse(std::string_view json);

    float length = 0;  // seconds
};

struct AudioPlayRecord {
    std::string clip;
    float volume = 1;
    bool loop = false;
    bool oneShot = false;
    bool operator==(const AudioPlayRecord&) const = default;
};

class AudioSource : public Component {
  public:
    Ref<AudioClip> clip;
    bool loop = false;
    bool mute = false;
    float pitch = 1;
    float time = 0;  // seconds into the clip

    float volume() const { return volume_; }
    void SetVolume(float volume);

    void Play();
    void Stop();
    void PlayOneShot(Ref<AudioClip> oneShot, float volumeScale = 1);
    bool isPlaying() const { return playing_; }

    const std::vector<AudioPlayRecord>& plays() const { return plays_; }
    // Advances a playing source by unscaled seconds.
    void Advance(float unscaledDt);

    void Awake() override;
    void OnDisable() override;

  private:
    friend void RegisterAudioTypes(TypeRegistry& types);
    float volume_ = 1;
    bool playing_ = false;
    std::vector<AudioPlayRecord> plays_;
};

// Registers AudioSource with the type registry and the ".clip" asset kind.
void RegisterAudioTypes(TypeRegistry& types);

}  // namespace engine
