/*
 * Keeps the playback state of audio sources and a log of what they were asked to play. Play adds a
 * record and puts the source on a shared per-frame list, whose callback moves its time forward
 * through Advance until Stop takes it off again. One-shots only add a record and leave the
 * playback state alone.
 */
#include "engine/audio/audio.h"

#include <fmt/format.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/bundles/asset_kinds.h"
#include "engine/core/component_system.h"
#include "engine/core/console.h"
#include "engine/math/scalar_math.h"
#include "engine/core/type_registry.h"

namespace engine {

namespace {

// Only playing sources are listed: a silent one costs nothing per frame.
ComponentSystem<AudioSource>& PlayingSources() {
    static ComponentSystem<AudioSource> list(FrameSlot::PerFrame, -90, "audio sources",
                                             [](AudioSource& s) { s.Advance(Time().unscaledDeltaTime()); });
    return list;
}

float ClampVolume(float v) {
    // NaN is tested first because comparisons with it are false, so a clamp could let it through.
    // An input of 1.5 gives 1, while -0.2 and NaN give 0.
    return std::isnan(v) ? 0.0f : math::Clamp(v, 0.0f, 1.0f);
}

}  // namespace

Status AudioClip::Parse(std::string_view text) {
    const auto doc = nlohmann::ordered_json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return Status::Error("/: not a JSON object");
    // Both values are gathered in locals and stored only after the last check, so an error return
    // leaves the clip as it was. A missing name keeps the present one, while a missing length
    // becomes 0.
    std::string clipName = name();
    float clipLength = 0;
    if (auto it = doc.find("name"); it != doc.end()) {
        if (!it->is_string()) return Status::Error("/name: expected text");
        clipName = it->get<std::string>();
    }
    if (auto it = doc.find("length"); it != doc.end()) {
        if (!it->is_number()) return Status::Error("/length: expected a number");
        clipLength = it->get<float>();
    }
    // Written as a negated test so that NaN fails too; isfinite turns away infinity, which a
    // non-looping source would never reach the end of.
    if (!(clipLength >= 0) || !std::isfinite(clipLength))
        return Status::Error("/length: must be a finite length of 0 or more");
    SetName(std::move(clipName));
    length = clipLength;
    return Status::Ok();
}

void AudioSource::SetVolume(float volume) {
    volume_ = ClampVolume(volume);
}

void AudioSource::Play() {
    AudioClip* c = clip.Get();
    if (c == nullptr) {
        Console().Warning(fmt::format("AudioSource.Play on {}: no clip", name()));
        return;
    }
    if (!isActiveAndEnabled()) {
        Console().Warning(fmt::format("AudioSource.Play on {}: the source is not active", name()));
        return;
    }
    time = 0;
    playing_ = true;
    plays_.push_back({c->name(), volume_, loop, false});
    PlayingSources().Join(*this);
}

void AudioSource::Stop() {
    playing_ = false;
    time = 0;
    PlayingSources().Leave(*this);
}

void AudioSource::PlayOneShot(Ref<AudioClip> oneShot, float volumeScale) {
    AudioClip* c = oneShot.Get();
    if (c == nullptr) {
        Console().Warning(fmt::format("AudioSource.PlayOneShot on {}: no clip", name()));
        return;
    }
    if (!isActiveAndEnabled()) {
        Console().Warning(fmt::format("AudioSource.PlayOneShot on {}: the source is not active", name()));
        return;
    }
    // The product is clamped, not the scale alone: volume 0.5 with scale 3 gives 1.5, logged as 1.
    plays_.push_back({c->name(), ClampVolume(volume_ * volumeScale), false, true});
}

void AudioSource::Advance(float unscaledDt) {
    if (!playing_) return;
    AudioClip* c = clip.Get();
    if (c == nullptr) {  // its bundle went away
        Stop();
        return;
    }
    time += unscaledDt;
    if (loop) {
        // fmod keeps the overshoot: at 0.9 s of a 1 s clip, a step of 0.3 gives 1.2 and wraps to
        // 0.2. A length of 0 is skipped because fmod by 0 gives NaN.
        if (c->length > 0) time = std::fmod(time, c->length);
        return;
    }
    if (time + 1e-6f >= c->length) Stop();  // float steps of a clip's exact length end it
}

void AudioSource::Awake() {
    // The type registry binds the "volume" field straight to volume_, so a value set that way has
    // not been through SetVolume.
    volume_ = ClampVolume(volume_);  // an authored volume is taken as given
}

void AudioSource::OnDisable() {
    // Stop also resets time, so a source that is already silent keeps the position it had.
    if (playing_) Stop();
}

void RegisterAudioTypes(TypeRegistry& types) {
    types.Class<AudioClip>("engine.AudioClip");
    types.Component<AudioSource>("engine.AudioSource")
        .Field("clip", &AudioSource::clip)
        .Field("loop", &AudioSource::loop)
        .Field("volume", &AudioSource::volume_)
        .Field("mute", &AudioSource::mute)
        .Field("pitch", &AudioSource::pitch)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop)
        .Property("isPlaying", &AudioSource::isPlaying);
    AssetKinds::Register(".clip", [](const AssetSource& source) -> LoadedAsset {
        auto c = std::make_unique<AudioClip>(std::string(source.name));
        const std::string_view text(reinterpret_cast<const char*>(source.bytes.data()), source.bytes.size());
        if (Status s = c->Parse(text); !s) return LoadedAsset::Failure(s.message());
        return LoadedAsset::Owned(std::move(c));
    });
}

}  // namespace engine
