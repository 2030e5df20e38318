#pragma once
// SoundMgr: background music on the manager's own audio source, and effects each on a pooled carrier (the
// template "soundEffect" under the raw path "Audio"). Clips are found by name through the asset layer
// under "Audio", then among the built-in resources "Audio/<name>", and cached by name.
//
//   SoundMgr::Instance()->SetSoundEffect(true);
//   SoundMgr::Instance()->PlayAudio("click", 1, false);       // back in the pool after the clip's length
//   SoundMgr::Instance()->PlayBackgroundMusic(true, "bar_theme");
//
// Effects stay off until SetSoundEffect(true). While paused nothing new plays; Resume sets volume 1
// everywhere. Releases run on the timers' clock. A play whose clip is missing gives its carrier back at
// once and returns none; without a carrier template both play operations write a console error and return
// none. Main thread only.
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "framework/core/hub_callback.h"
#include "framework/core/orv_timer.h"
#include "framework/core/singleton_mono_behavior_auto_create_no_destroy.h"

namespace Lum {
class Asset;
}

class SoundMgr : public SingletonMonoBehaviorAutoCreateNoDestroy<SoundMgr> {
  public:
    using Carrier = engine::Ref<engine::SceneObject>;
    using Clip = engine::Ref<engine::AudioClip>;

    bool IsPause() const { return m_isPause; }

    void Init() override;
    void OnDestroy() override;

    void Reset();
    void PreloadMusic(const std::string& name);
    Clip GetClip(const std::string& clipName);

    void PlayBackgroundMusic(bool isLoop, const std::string& clipName);
    void StopBackgroundMusic();
    void TurnBgAudio(bool value);
    void SetBackgroundEffect(bool value);

    Carrier PlayAudio(const std::string& clipName, float volume, bool isLoop);
    Carrier PlayAudio(const Clip& clip, float volume, bool isLoop);
    Carrier PlayAudioOnly(int id, const std::string& clipName, float volume, bool isLoop);
    Carrier PlayAudioOnly(int id, const Clip& clip, float volume, bool isLoop);
    void RemoveAudioByid(int id);
    void RemoveSoundObj(const Carrier& carrier);
    void StopAudio(const std::string& clipName);
    void StopAudio(const Clip& clip);
    void ClearSoundEffect();
    void SetSoundEffect(bool value);
    void Pause();
    void Resume();

    // For inspection.
    engine::AudioSource* BackgroundSource() const { return m_audioSourceBg.Get(); }
    const engine::Ref<engine::SceneObject>& SoundEffectPrefab() const { return m_soundEffectPrefab; }
    const std::vector<Carrier>& SoundEffects() const { return m_soundEffectList; }
    const std::map<int, Carrier>& SoundOnly() const { return m_soundOnlyDic; }
    std::size_t PendingReleaseCount() const { return m_handlerDic.size(); }

  private:
    // A carrier that ends by itself: the handle of its release, and the carrier, by the carrier's id.
    struct PendingRelease {
        Lum::OrvTimer::Handle handle;
        Carrier carrier;
    };

    Carrier Play(const std::string& name, Clip clip, float volume, bool isLoop, bool listed);
    Carrier PlayOnly(int id, const std::string& name, const Clip& clip, float volume, bool isLoop);
    void ScheduleRelease(const Carrier& carrier, float length, bool listed);
    void ForgetRelease(const Carrier& carrier);
    void ReturnToPool(const Carrier& carrier);
    // Every carrier of the list and of the id map.
    template <class F>
    void ForEachTracked(F&& f);
    static engine::AudioSource* SourceOf(const Carrier& carrier);

    bool m_isPause = false;
    engine::Ref<engine::AudioSource> m_audioSourceBg;
    engine::Ref<engine::SceneObject> m_soundEffectPrefab;
    // Effects enabled, despite the name: false (no effect plays) until SetSoundEffect(true).
    bool m_muteAudioFx = false;
    std::vector<Carrier> m_soundEffectList;
    std::map<std::string, Clip> m_musicDic;
    std::map<int, Carrier> m_soundOnlyDic;
    std::unordered_map<int, PendingRelease> m_handlerDic;
    // The handles of the template and of every cached clip, held for the run so nothing closes under us.
    std::shared_ptr<Lum::Asset> m_prefabAsset;
    std::map<std::string, std::shared_ptr<Lum::Asset>> m_clipAssets;
    Lum::EvtCallback m_pauseCallback;
    Lum::EvtCallback m_resumeCallback;
};
