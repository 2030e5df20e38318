/*
 * Plays music on one fixed source and each effect on a carrier object borrowed from the pool.
 * Public play calls meet in Play, which checks the pause and enable flags, spawns and fills a
 * carrier, and leaves non-looping ones to a timer. A playing carrier is tracked in the effect
 * list, in the map of loops by id, or only through its pending release, and whoever gives it back
 * early must cancel that release first. Init has to run before use, because it sets up the music
 * source, the carrier template and the pause and resume listeners.
 */
#include "framework/app/sound_mgr.h"

#include <algorithm>

#include "engine/core/console.h"
#include "engine/scene/resource_store.h"
#include "engine/core/transform.h"
#include "framework/app/pool_manager.h"
#include "framework/assets/asset.h"
#include "framework/assets/asset_bundle_manager.h"
#include "framework/core/main_ctx_evt_manager.h"

namespace {

constexpr const char* kAudioRawPath = "Audio";
constexpr const char* kCarrierName = "soundEffect";

// Keeps one count of `fresh` in `slot`: a handle loaded again (the registry hands out the same one with a
// raised count) gives its extra count back, a replaced one its old count.
void Hold(std::shared_ptr<Lum::Asset>& slot, std::shared_ptr<Lum::Asset> fresh) {
    // `fresh` must not be null: against an empty slot the two would compare equal and the release
    // would dereference null. Both callers test the handle first.
    if (slot == fresh) {
        fresh->Release();
        return;
    }
    if (slot && !slot->unloaded()) slot->Release();
    slot = std::move(fresh);
}

}  // namespace

void SoundMgr::Init() {
    // Kept as members so that OnDestroy can remove the same callbacks that were added here.
    m_pauseCallback = Lum::EvtCallback(this, &SoundMgr::Pause);
    m_resumeCallback = Lum::EvtCallback(this, &SoundMgr::Resume);
    Lum::MainCtxEvtManager::AddEvtListener("pauseSound", m_pauseCallback);
    Lum::MainCtxEvtManager::AddEvtListener("resumeSound", m_resumeCallback);
    // Every background operation needs a source on the manager's own object; it comes with the manager.
    engine::AudioSource* source = GetComponent<engine::AudioSource>();
    if (!source) source = &object().AddComponent<engine::AudioSource>();
    m_audioSourceBg = engine::Ref<engine::AudioSource>(source);
    Reset();
}

void SoundMgr::OnDestroy() {
    SingletonMonoBehaviorAutoCreateNoDestroy<SoundMgr>::OnDestroy();
    Lum::MainCtxEvtManager::RemoveEvtListener("pauseSound", m_pauseCallback);
    Lum::MainCtxEvtManager::RemoveEvtListener("resumeSound", m_resumeCallback);
}

void SoundMgr::Reset() {
    std::shared_ptr<Lum::Asset> handle =
        Lum::AssetBundleManager::LoadResource<engine::SceneObject>(kAudioRawPath, kCarrierName);
    if (!handle) return;  // the old template stays
    auto prefab = engine::RefCast<engine::SceneObject>(handle->asset());
    if (!prefab) return;
    // The new template is in place before Hold gives up the count on the old one.
    m_soundEffectPrefab = prefab;
    Hold(m_prefabAsset, std::move(handle));
}

void SoundMgr::PreloadMusic(const std::string& name) {
    // A cached clip whose bundle was closed since reads null and is looked up again.
    if (auto it = m_musicDic.find(name); it != m_musicDic.end() && it->second) return;
    Clip clip;
    if (auto handle = Lum::AssetBundleManager::LoadResource<engine::AudioClip>(kAudioRawPath, name)) {
        clip = engine::RefCast<engine::AudioClip>(handle->asset());
        if (clip) Hold(m_clipAssets[name], std::move(handle));
    }
    // Reached when the asset layer has no such entry, and also when the entry it has is not an
    // audio clip.
    if (!clip) clip = engine::ResourceStore::Load<engine::AudioClip>(std::string(kAudioRawPath) + "/" + name);
    // This can store a null clip. The test at the top treats that as not cached, and GetClip
    // erases it.
    m_musicDic[name] = clip;
}

SoundMgr::Clip SoundMgr::GetClip(const std::string& clipName) {
    // A non-null test is needed besides the lookup, because a cached reference can go null when
    // its clip is unloaded.
    if (auto it = m_musicDic.find(clipName); it != m_musicDic.end() && it->second) return it->second;
    PreloadMusic(clipName);
    Clip clip = m_musicDic[clipName];
    // A clip found nowhere is not cached, so the next call tries again.
    if (!clip) m_musicDic.erase(clipName);
    return clip;
}

void SoundMgr::PlayBackgroundMusic(bool isLoop, const std::string& clipName) {
    engine::AudioSource* source = m_audioSourceBg.Get();
    if (!source) return;
    // Asking again for the track that is already playing neither restarts it nor applies a changed
    // `isLoop`.
    if (source->isPlaying() && source->clip && source->clip->name() == clipName) return;
    source->Stop();
    source->loop = isLoop;
    // The old track has already been stopped, so it does not carry on when the new name is not
    // found.
    source->clip = GetClip(clipName);
    source->Play();
}

void SoundMgr::StopBackgroundMusic() {
    if (engine::AudioSource* source = m_audioSourceBg.Get()) source->Stop();
}

// True mutes here, whereas true unmutes in SetBackgroundEffect. Both write the same flag, so the
// later call wins.
void SoundMgr::TurnBgAudio(bool value) {
    if (engine::AudioSource* source = m_audioSourceBg.Get()) source->mute = value;
}

void SoundMgr::SetBackgroundEffect(bool value) {
    if (engine::AudioSource* source = m_audioSourceBg.Get()) source->mute = !value;
}

// Gives null both for a destroyed carrier and for one without an audio source, so callers test
// only the result.
engine::AudioSource* SoundMgr::SourceOf(const Carrier& carrier) {
    engine::SceneObject* live = carrier.Get();
    return live ? live->GetComponent<engine::AudioSource>() : nullptr;
}

template <class F>
void SoundMgr::ForEachTracked(F&& f) {
    for (const Carrier& carrier : m_soundEffectList)
        if (engine::AudioSource* source = SourceOf(carrier)) f(*source);
    for (const auto& [id, carrier] : m_soundOnlyDic)
        if (engine::AudioSource* source = SourceOf(carrier)) f(*source);
}

// Without this, the timer of a carrier returned early would still fire and pull it out of whatever
// effect reuses it next.
void SoundMgr::ForgetRelease(const Carrier& carrier) {
    engine::SceneObject* live = carrier.Get();
    if (!live) return;  // a destroyed carrier's entry goes when its timer runs
    auto it = m_handlerDic.find(live->instanceId());
    if (it == m_handlerDic.end()) return;
    it->second.handle.Cancel();
    m_handlerDic.erase(it);
}

void SoundMgr::ReturnToPool(const Carrier& carrier) {
    ForgetRelease(carrier);
    Lum::PoolManager::Instance()->ReleaseObject(carrier, 0);
}

SoundMgr::Carrier SoundMgr::Play(const std::string& name, Clip clip, float volume, bool isLoop, bool listed) {
    const bool byName = !clip;
    // m_muteAudioFx is true when effects are enabled, hence the negation. An empty name matters
    // only when no clip was given.
    if (m_isPause || !m_muteAudioFx || (byName && name.empty())) return nullptr;
    if (!m_soundEffectPrefab) {
        engine::Console().Error("SoundMgr: no sound effect carrier is loaded");
        return nullptr;
    }
    Carrier carrier = Lum::PoolManager::Instance()->SpawnObject(m_soundEffectPrefab);
    if (!carrier) return nullptr;
    carrier->transform().SetParent(&transform(), false);
    carrier->transform().SetLocalPosition({0, 0, 0});
    carrier->transform().SetLocalScale({1, 1, 1});
    // Listed before the clip is known, so the failure branch below has to take the carrier off the
    // list again.
    if (listed) m_soundEffectList.push_back(carrier);
    if (byName) clip = GetClip(name);
    engine::AudioSource* source = SourceOf(carrier);
    if (source) {
        source->loop = isLoop;
        source->clip = clip;
        source->SetVolume(volume);
        if (clip) source->Play();
    }
    if (!clip || !source) {
        if (!clip) engine::Console().Warning("声音文件 " + name + " 未找到");
        if (!source) engine::Console().Error("SoundMgr: the sound effect carrier has no audio source");
        // No release has been scheduled for this use yet, so the carrier goes straight back.
        ReturnToPool(carrier);
        if (listed) std::erase(m_soundEffectList, carrier);
        // The carrier may serve the next effect at once: a caller stopping it would stop another sound.
        return nullptr;
    }
    // A loop gets no timer and keeps its carrier until it is removed explicitly; a one-shot with a
    // 1.5 second clip is released after 1.5.
    if (!isLoop) ScheduleRelease(carrier, clip->length, listed);
    return carrier;
}

void SoundMgr::ScheduleRelease(const Carrier& carrier, float length, bool listed) {
    const int id = carrier->instanceId();
    // Recorded with overwrite: a carrier back from the pool has had its old entry forgotten, and a stale
    // one must never keep the new release from being scheduled.
    PendingRelease& pending = m_handlerDic[id];
    pending.handle.Cancel();
    pending = PendingRelease{{}, carrier};
    engine::Ref<SoundMgr> self(this);
    // The timer is given the address of the handle inside the map. An unordered_map keeps its
    // elements in place when it rehashes, so that address holds until the entry is erased.
    Lum::OrvTimer::In(
        length,
        [self, carrier, id, listed] {
            SoundMgr* mgr = self.Get();
            if (!mgr) return;
            // Erased by the captured id, because a destroyed carrier could no longer be asked for
            // its own. It goes before the release, so the carrier returns to the pool with no
            // entry left.
            mgr->m_handlerDic.erase(id);
            Lum::PoolManager::Instance()->ReleaseObject(carrier, 0);
            if (listed) std::erase(mgr->m_soundEffectList, carrier);
        },
        &pending.handle);
}

SoundMgr::Carrier SoundMgr::PlayAudio(const std::string& clipName, float volume, bool isLoop) {
    return Play(clipName, nullptr, volume, isLoop, true);
}

SoundMgr::Carrier SoundMgr::PlayAudio(const Clip& clip, float volume, bool isLoop) {
    // Play takes a null clip as a request to search by name, so a null clip is turned away here.
    if (!clip) return nullptr;
    return Play(clip->name(), clip, volume, isLoop, true);
}

SoundMgr::Carrier SoundMgr::PlayOnly(int id, const std::string& name, const Clip& clip, float volume,
                                     bool isLoop) {
    // Whatever the state, the looping carrier of this id stops first.
    RemoveAudioByid(id);
    Carrier carrier = Play(name, clip, volume, isLoop, false);
    // Only loops are kept under their id. Two one-shots played with id 7 overlap, and
    // RemoveAudioByid(7) finds neither.
    if (carrier && isLoop) m_soundOnlyDic[id] = carrier;
    return carrier;
}

SoundMgr::Carrier SoundMgr::PlayAudioOnly(int id, const std::string& clipName, float volume, bool isLoop) {
    return PlayOnly(id, clipName, nullptr, volume, isLoop);
}

SoundMgr::Carrier SoundMgr::PlayAudioOnly(int id, const Clip& clip, float volume, bool isLoop) {
    // A null clip still ends the loop held under this id, as a name that is not found does.
    if (!clip) {
        RemoveAudioByid(id);
        return nullptr;
    }
    return PlayOnly(id, clip->name(), clip, volume, isLoop);
}

void SoundMgr::RemoveAudioByid(int id) {
    auto it = m_soundOnlyDic.find(id);
    if (it == m_soundOnlyDic.end()) return;
    // Copied first, because the erase destroys the map's own reference.
    Carrier carrier = it->second;
    m_soundOnlyDic.erase(it);
    ReturnToPool(carrier);
}

void SoundMgr::RemoveSoundObj(const Carrier& carrier) {
    ReturnToPool(carrier);
    std::erase(m_soundEffectList, carrier);
}

void SoundMgr::StopAudio(const std::string& clipName) {
    if (clipName.empty()) return;
    // Matching is done by clip, so the name is resolved first, which may load and cache a clip
    // that was never played.
    if (Clip clip = GetClip(clipName)) StopAudio(clip);
}

// Searches the effect list only; loops started through PlayAudioOnly are ended by id instead.
void SoundMgr::StopAudio(const Clip& clip) {
    if (!clip) return;
    // Partitioned first, so neighbours in the list are all released and none is skipped.
    std::vector<Carrier> matching;
    std::erase_if(m_soundEffectList, [&](const Carrier& carrier) {
        engine::AudioSource* source = SourceOf(carrier);
        // Destroyed carriers have no source, so they never match and stay in the list.
        if (!source || source->clip != clip) return false;
        matching.push_back(carrier);
        return true;
    });
    for (const Carrier& carrier : matching) ReturnToPool(carrier);
}

void SoundMgr::ClearSoundEffect() {
    // Collected into a copy so that all three containers can be emptied before the first carrier
    // goes back.
    std::vector<Carrier> carriers = m_soundEffectList;
    for (const auto& [id, carrier] : m_soundOnlyDic) carriers.push_back(carrier);
    // One-shots of PlayAudioOnly sit in neither list: the release cancelled here is done here.
    for (auto& [id, pending] : m_handlerDic) {
        pending.handle.Cancel();
        // A one-shot from PlayAudio is both in the effect list and pending; this test keeps it
        // from being released twice.
        if (std::find(carriers.begin(), carriers.end(), pending.carrier) == carriers.end())
            carriers.push_back(pending.carrier);
    }
    m_handlerDic.clear();
    m_soundEffectList.clear();
    m_soundOnlyDic.clear();
    for (const Carrier& carrier : carriers) Lum::PoolManager::Instance()->ReleaseObject(carrier, 0);
}

// The flag decides whether later effects may start, and the loop applies the same choice to
// tracked ones through their mute switch.
void SoundMgr::SetSoundEffect(bool value) {
    m_muteAudioFx = value;
    ForEachTracked([value](engine::AudioSource& source) { source.mute = !value; });
}

// Sources are silenced by volume, not stopped, and pending releases are left as they are. A
// one-shot can therefore go back to the pool before Resume.
void SoundMgr::Pause() {
    m_isPause = true;
    if (engine::AudioSource* bg = m_audioSourceBg.Get()) bg->SetVolume(0);
    ForEachTracked([](engine::AudioSource& source) { source.SetVolume(0); });
}

// No earlier volume is remembered: an effect started at 0.3 comes back at 1.
void SoundMgr::Resume() {
    m_isPause = false;
    if (engine::AudioSource* bg = m_audioSourceBg.Get()) bg->SetVolume(1);
    ForEachTracked([](engine::AudioSource& source) { source.SetVolume(1); });
}
