/*
 * Drives SoundMgr through its public calls and checks what they leave behind: which carriers are
 * active, what the two lists hold, how many releases are pending and how many copies the pool
 * counts as spawned. The fixture packs a small audio bundle, starts the facade and then fetches
 * the singleton, so a test begins with Start or StartEnabled and works on the manager it returns.
 * Tests move time by stepping frames of a fixed length, which puts the end of a clip on a known
 * frame. The last test skips the fixture's bundle and plays from the content folder of the build.
 */
#include "framework/app/sound_mgr.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/audio.h"
#include "engine/scene/resource_store.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "framework/app/app_testing.h"
#include "framework/app/pool_manager.h"
#include "framework/app/register_app_types.h"
#include "framework/core/main_ctx_evt_manager.h"
#include "tests/framework/assets/assets_fixture.h"

namespace {

using engine::LogLevel;
using Carrier = SoundMgr::Carrier;

constexpr double kFrame = 0.125;  // exact in binary, so a 0.5 s clip ends on the fourth frame

// The root name is read back through SoundEffectPrefab in the init test, and Source() dereferences
// the AudioSource, so both must stay in this text.
std::string CarrierTemplate() {
    return R"({"format":1,"root":{"name":"soundEffect","components":[{"type":"engine.AudioSource"}]}})";
}
// std::to_string gives 0.5f as 0.500000, which is a valid JSON number. The name goes in unescaped,
// so it must not hold quotes or backslashes.
std::string ClipText(const std::string& name, float length) {
    return R"({"name":")" + name + R"(","length":)" + std::to_string(length) + "}";
}

// An "Audio" bundle with the carrier and two clips (0.5 s each), and a 10 s theme among the built-in
// resources only.
class SoundMgrTest : public assets_test::AssetsFixture {
  protected:
    // The singletons would outlive a test within one process, so they are reset here as well as in
    // TearDown; a test then does not depend on the one that ran before it.
    void SetUp() override {
        AssetsFixture::SetUp();
        ResetShell();
        Lum::RegisterAppTypes(engine::TypeRegistry::Global());
    }
    // Runs in the reverse order of SetUp: the managers are dropped while the base fixture still
    // stands.
    void TearDown() override {
        ResetShell();
        AssetsFixture::TearDown();
    }
    static void ResetShell() {
        AppTesting::ResetAll();
        Lum::CoreTesting::ResetSingletonComponent<SoundMgr>();
        Lum::CoreTesting::ResetSingletonComponent<Lum::PoolManager>();
    }

    // Packs the content (with or without the carrier), starts the facade and makes the manager.
    SoundMgr& Start(bool withCarrier = true) {
        assets_test::FakeBundle audio{"audio.orv",
                                      {{"Default/Audio/click.clip", ClipText("click", 0.5f)},
                                       {"Default/Audio/whoosh.clip", ClipText("whoosh", 0.5f)}},
                                      {},
                                      ""};
        // Keys are the bundle name, an @ and the asset name in lower case, so the file
        // soundEffect.template is listed below as audio@soundeffect.
        nlohmann::ordered_json map = {{"audio@click", {"Default/Audio/click.clip"}},
                                      {"audio@whoosh", {"Default/Audio/whoosh.clip"}}};
        // Without the carrier both the file and its map entry are left out, so the manifest does
        // not name an asset that the bundle lacks.
        if (withCarrier) {
            audio.entries.emplace_back("Default/Audio/soundEffect.template", CarrierTemplate());
            map["audio@soundeffect"] = {"Default/Audio/soundEffect.template"};
        }
        // The order matters: the content has to be packed before the facade starts, and the
        // manager comes last because it already holds its carrier template when Start returns.
        Pack({audio}, map);
        StartFacade();
        engine::ResourceStore::Register("Audio/theme", std::make_unique<engine::AudioClip>("theme", 10.0f));
        return *SoundMgr::Instance();
    }
    // A new manager refuses effects until they are switched on, so tests that need a playing
    // carrier start here.
    SoundMgr& StartEnabled() {
        SoundMgr& m = Start();
        m.SetSoundEffect(true);
        return m;
    }

    // Dereferences both the carrier and its AudioSource unchecked, so callers assert first that
    // the play returned a carrier.
    static engine::AudioSource& Source(const Carrier& c) { return *c->GetComponent<engine::AudioSource>(); }
    // A released carrier is inactive and sits under the pool manager, while a playing one is
    // active under the SoundMgr. An empty or destroyed reference gives false, so a carrier that
    // was destroyed instead of returned fails the check too.
    static bool InPool(const Carrier& c) {
        return c && !c->activeSelf() && c->transform().parent() == &Lum::PoolManager::Instance()->transform();
    }
    static int Spawned() { return Lum::PoolManager::Instance()->SpawnedCount(); }
    void Frames(int n) { Step(n, kFrame); }
};

TEST_F(SoundMgrTest, InitMakesTheBackgroundSourceAndLoadsTheCarrier) {
    SoundMgr& m = Start();
    ASSERT_NE(m.BackgroundSource(), nullptr);
    // Compares addresses: the background source has to be a component of the manager's own object,
    // not of a child.
    EXPECT_EQ(&m.BackgroundSource()->object(), &m.object());
    ASSERT_TRUE(m.SoundEffectPrefab());
    EXPECT_EQ(m.SoundEffectPrefab()->name(), "soundEffect");
    EXPECT_FALSE(m.IsPause());
}

TEST_F(SoundMgrTest, PlaysReturnNoneUntilEffectsAreEnabled) {
    SoundMgr& m = Start();
    // The three ways to play are refused alike, and the spawn count shows that no carrier was
    // taken from the pool for them.
    EXPECT_FALSE(m.PlayAudio("click", 1, false));
    EXPECT_FALSE(m.PlayAudio(m.GetClip("click"), 1, false));
    EXPECT_FALSE(m.PlayAudioOnly(3, "click", 1, true));
    EXPECT_EQ(Spawned(), 0);

    m.SetSoundEffect(true);
    Carrier c = m.PlayAudio("click", 0.25f, false);
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->activeSelf());
    EXPECT_EQ(c->transform().parent(), &m.transform());
    EXPECT_TRUE(Source(c).isPlaying());
    EXPECT_EQ(Source(c).clip->name(), "click");
    EXPECT_FLOAT_EQ(Source(c).volume(), 0.25f);
    EXPECT_EQ(m.SoundEffects().size(), 1u);
}

TEST_F(SoundMgrTest, WhilePausedNothingPlaysButPlayAudioOnlyStillStopsItsId) {
    SoundMgr& m = StartEnabled();
    Carrier looping = m.PlayAudioOnly(7, "click", 1, true);
    ASSERT_TRUE(looping);
    EXPECT_EQ(m.SoundOnly().size(), 1u);

    // PubEvt returns true here because the manager listens; the test of the destroyed manager
    // relies on the same result being false.
    EXPECT_TRUE(Lum::MainCtxEvtManager::PubEvt("pauseSound"));
    EXPECT_TRUE(m.IsPause());
    EXPECT_FALSE(m.PlayAudio("click", 1, false));
    // The call returns none because of the pause, yet it first releases what id 7 was playing.
    // That is why the looping carrier is in the pool and the id map is empty although nothing new
    // started.
    EXPECT_FALSE(m.PlayAudioOnly(7, "whoosh", 1, true));
    EXPECT_TRUE(InPool(looping));
    EXPECT_TRUE(m.SoundOnly().empty());
    EXPECT_EQ(Spawned(), 0);

    Lum::MainCtxEvtManager::PubEvt("resumeSound");
    EXPECT_FALSE(m.IsPause());
    EXPECT_TRUE(m.PlayAudio("click", 1, false));
}

TEST_F(SoundMgrTest, BackgroundMusicDoesNotRestartTheSameClip) {
    SoundMgr& m = Start();
    engine::AudioSource& bg = *m.BackgroundSource();
    m.PlayBackgroundMusic(true, "theme");  // from the built-in resources
    ASSERT_TRUE(bg.isPlaying());
    EXPECT_TRUE(bg.loop);
    EXPECT_EQ(bg.plays().size(), 1u);
    Frames(2);
    m.PlayBackgroundMusic(true, "theme");
    EXPECT_EQ(bg.plays().size(), 1u);
    // Two frames of 0.125 s make 0.25 s, so the second call neither restarted nor rewound the
    // clip.
    EXPECT_FLOAT_EQ(bg.time, 0.25f);

    m.StopBackgroundMusic();
    // After a stop the same clip counts as a new play, and the loop flag is taken from the new
    // call.
    m.PlayBackgroundMusic(false, "theme");
    EXPECT_EQ(bg.plays().size(), 2u);
    EXPECT_FALSE(bg.loop);
    m.PlayBackgroundMusic(false, "click");  // another clip, from the bundle
    EXPECT_EQ(bg.plays().size(), 3u);
    EXPECT_EQ(bg.clip->name(), "click");

    // The two switches have opposite senses: true mutes in TurnBgAudio and unmutes in
    // SetBackgroundEffect.
    m.TurnBgAudio(true);
    EXPECT_TRUE(bg.mute);
    m.SetBackgroundEffect(true);
    EXPECT_FALSE(bg.mute);
}

TEST_F(SoundMgrTest, OneShotReturnsAfterExactlyItsLengthAndAnEarlyStopCancelsThat) {
    SoundMgr& m = StartEnabled();
    Carrier c = m.PlayAudio("click", 1, false);
    ASSERT_TRUE(c);
    EXPECT_EQ(m.PendingReleaseCount(), 1u);
    // Three frames reach 0.375 s, short of the 0.5 s clip; the fourth reaches 0.5 s and releases
    // the carrier.
    Frames(3);
    EXPECT_TRUE(c->activeSelf());
    Frames(1);
    EXPECT_TRUE(InPool(c));
    EXPECT_TRUE(m.SoundEffects().empty());
    EXPECT_EQ(m.PendingReleaseCount(), 0u);
    EXPECT_EQ(Spawned(), 0);

    // Stopped after one frame; the copy reused two frames later must live its own full length.
    Carrier first = m.PlayAudio("click", 1, false);
    Frames(1);
    m.StopAudio("click");
    EXPECT_TRUE(InPool(first));
    EXPECT_EQ(m.PendingReleaseCount(), 0u);
    Frames(1);
    Carrier second = m.PlayAudio("click", 1, false);
    ASSERT_TRUE(second);
    // The pool must hand out the same object again, otherwise a leftover timer of the first play
    // could not hit the second and the checks below would prove nothing.
    EXPECT_EQ(second, first);
    // The first play started two frames before the second, so its end would fall two frames into
    // this one. After three frames the second is at 0.375 s of its own 0.5 s and must still be
    // active.
    Frames(3);  // past the first one's end
    EXPECT_TRUE(second->activeSelf());
    Frames(1);
    EXPECT_TRUE(InPool(second));
}

TEST_F(SoundMgrTest, StopAudioReleasesNeighbouringCarriersOfOneClip) {
    SoundMgr& m = StartEnabled();
    // The order of the plays is the point: a and b are neighbours in the list, so a removal that
    // skips an element after erasing one would leave b behind. The one-shot c adds a pending
    // release that the stop must cancel.
    Carrier a = m.PlayAudio("click", 1, true);
    Carrier b = m.PlayAudio("click", 1, true);
    Carrier other = m.PlayAudio("whoosh", 1, true);
    Carrier c = m.PlayAudio("click", 1, false);
    ASSERT_TRUE(a && b && other && c);
    m.StopAudio(m.GetClip("click"));
    EXPECT_TRUE(InPool(a));
    EXPECT_TRUE(InPool(b));
    EXPECT_TRUE(InPool(c));
    EXPECT_EQ(m.PendingReleaseCount(), 0u);
    ASSERT_EQ(m.SoundEffects().size(), 1u);
    EXPECT_EQ(m.SoundEffects()[0], other);
    EXPECT_TRUE(other->activeSelf());

    // An empty name and an unknown one match no carrier, so the list stays as it was.
    m.StopAudio("");
    m.StopAudio("nothing");
    EXPECT_EQ(m.SoundEffects().size(), 1u);
}

TEST_F(SoundMgrTest, PauseThenResumeGivesVolumeOneEverywhere) {
    SoundMgr& m = StartEnabled();
    m.PlayBackgroundMusic(true, "theme");
    m.BackgroundSource()->SetVolume(0.4f);
    Carrier listed = m.PlayAudio("click", 0.3f, true);
    Carrier byId = m.PlayAudioOnly(1, "whoosh", 0.6f, true);
    m.Pause();
    EXPECT_FLOAT_EQ(m.BackgroundSource()->volume(), 0);
    EXPECT_FLOAT_EQ(Source(listed).volume(), 0);
    EXPECT_FLOAT_EQ(Source(byId).volume(), 0);
    // Resume does not bring back the earlier volumes: 0.4, 0.3 and 0.6 all become 1.
    m.Resume();
    EXPECT_FLOAT_EQ(m.BackgroundSource()->volume(), 1);
    EXPECT_FLOAT_EQ(Source(listed).volume(), 1);
    EXPECT_FLOAT_EQ(Source(byId).volume(), 1);

    // Switching effects off mutes the carriers of both lists but does not release them, so
    // switching on again can simply unmute them.
    m.SetSoundEffect(false);
    EXPECT_TRUE(Source(listed).mute);
    EXPECT_TRUE(Source(byId).mute);
    EXPECT_FALSE(m.PlayAudio("click", 1, false));
    m.SetSoundEffect(true);
    EXPECT_FALSE(Source(listed).mute);
}

TEST_F(SoundMgrTest, AOneShotOfAnIdForgetsItsReleaseSoTheReusedCarrierIsReleasedAgain) {
    SoundMgr& m = StartEnabled();
    Carrier once = m.PlayAudioOnly(1, "click", 1, false);
    ASSERT_TRUE(once);
    EXPECT_TRUE(m.SoundOnly().empty());  // a one-shot is not tracked by its id
    EXPECT_EQ(m.PendingReleaseCount(), 1u);
    Frames(4);
    EXPECT_TRUE(InPool(once));
    EXPECT_EQ(m.PendingReleaseCount(), 0u);

    // The pool gives out the same carrier, now through the other play call. Its first release must
    // have left no record behind, so that this play adds its own and the count goes from 0 to 1
    // again.
    Carrier reused = m.PlayAudio("click", 1, false);
    ASSERT_EQ(reused, once);
    EXPECT_EQ(m.PendingReleaseCount(), 1u);
    Frames(4);
    EXPECT_TRUE(InPool(reused));
    EXPECT_TRUE(m.SoundEffects().empty());
    EXPECT_EQ(Spawned(), 0);
}

TEST_F(SoundMgrTest, ClearSoundEffectAlsoReturnsTheOneShotsWhoseReleaseItCancels) {
    SoundMgr& m = StartEnabled();
    Carrier listed = m.PlayAudio("click", 1, false);
    Carrier looping = m.PlayAudioOnly(1, "whoosh", 1, true);
    // This one-shot is not kept under its id, so emptying the id map would not reach it. Once its
    // timer is cancelled, the clear itself has to return it.
    Carrier once = m.PlayAudioOnly(2, "click", 1, false);
    ASSERT_TRUE(listed && looping && once);
    EXPECT_EQ(Spawned(), 3);
    m.ClearSoundEffect();
    EXPECT_TRUE(InPool(listed));
    EXPECT_TRUE(InPool(looping));
    EXPECT_TRUE(InPool(once));
    EXPECT_EQ(Spawned(), 0);
    EXPECT_EQ(m.PendingReleaseCount(), 0u);
    EXPECT_TRUE(m.SoundEffects().empty());
    EXPECT_TRUE(m.SoundOnly().empty());

    // The cancelled timers release nothing later: a carrier spawned now keeps playing.
    Carrier next = m.PlayAudio("whoosh", 1, true);
    // Eight frames are 1 s, twice the length of the cancelled 0.5 s clips, so a timer still alive
    // would have fired by now.
    Frames(8);
    EXPECT_TRUE(next->activeSelf());
}

TEST_F(SoundMgrTest, AMissingClipGivesTheCarrierBackAndReturnsNone) {
    SoundMgr& m = StartEnabled();
    Carrier playing = m.PlayAudioOnly(4, "whoosh", 1, true);
    EXPECT_FALSE(m.PlayAudio("nope", 1, false));
    // The Chinese text says that the sound file nope was not found. The count covers the whole
    // test, hence 1 here and 2 after the second miss.
    EXPECT_EQ(Count(LogLevel::Warning, "声音文件 nope 未找到"), 1);
    EXPECT_FALSE(m.PlayAudioOnly(5, "nope", 1, true));
    EXPECT_EQ(Count(LogLevel::Warning, "声音文件 nope 未找到"), 2);
    EXPECT_TRUE(m.SoundEffects().empty());
    EXPECT_EQ(m.SoundOnly().size(), 1u);
    EXPECT_EQ(m.PendingReleaseCount(), 0u);
    // The one copy still out is the looping whoosh under id 4; a failed play under another id does
    // not disturb it.
    EXPECT_EQ(Spawned(), 1);
    EXPECT_TRUE(playing->activeSelf());
    EXPECT_FALSE(m.PlayAudio(SoundMgr::Clip(), 1, false));
}

TEST_F(SoundMgrTest, WithoutACarrierTemplatePlaysWriteAnErrorAndSpawnNothing) {
    SoundMgr& m = Start(false);
    m.SetSoundEffect(true);
    EXPECT_FALSE(m.SoundEffectPrefab());
    EXPECT_FALSE(m.PlayAudio("click", 1, false));
    EXPECT_FALSE(m.PlayAudioOnly(1, "click", 1, true));
    EXPECT_EQ(Count(LogLevel::Error, "SoundMgr: no sound effect carrier is loaded"), 2);
    // The manager has to stop with its own error before it asks for a spawn, so the message about
    // spawning a missing template must not appear.
    EXPECT_FALSE(Logged("cannot spawn a missing template"));
    EXPECT_EQ(Spawned(), 0);
}

TEST_F(SoundMgrTest, ClipsAreCachedAndAMissOnlyUntilTheClipExists) {
    SoundMgr& m = Start();
    SoundMgr::Clip click = m.GetClip("click");
    ASSERT_TRUE(click);
    EXPECT_FLOAT_EQ(click->length, 0.5f);
    EXPECT_EQ(m.GetClip("click"), click);
    // A miss must not be remembered: once the clip is registered, the same name has to be found.
    EXPECT_FALSE(m.GetClip("later"));
    engine::ResourceStore::Register("Audio/later", std::make_unique<engine::AudioClip>("later", 1.0f));
    ASSERT_TRUE(m.GetClip("later"));
    EXPECT_EQ(m.GetClip("later")->name(), "later");
    m.PreloadMusic("theme");
    EXPECT_EQ(m.GetClip("theme")->name(), "theme");
}

TEST_F(SoundMgrTest, ResetAfterAReloadTakesTheNewTemplateAndClipsLoadAgain) {
    SoundMgr& m = StartEnabled();
    const SoundMgr::Clip oldClick = m.GetClip("click");
    const engine::Ref<engine::SceneObject> oldTemplate = m.SoundEffectPrefab();
    bool reloaded = false;
    // The callback has run by the end of the next Step. Resetting inside it lets the manager take
    // its template from the reloaded bundles; the references captured here stay valid because that
    // Step runs within this test.
    Lum::AssetBundleManager::ResetManifestAsset([&] {
        reloaded = true;
        m.Reset();
    });
    Step();
    ASSERT_TRUE(reloaded);
    EXPECT_FALSE(oldTemplate);  // its bundle was closed
    EXPECT_FALSE(oldClick);
    ASSERT_TRUE(m.SoundEffectPrefab());
    // The old clip died with its bundle, so this play shows that the name leads to a freshly
    // loaded clip and not to the dead cached one.
    Carrier c = m.PlayAudio("click", 1, false);
    ASSERT_TRUE(c);
    ASSERT_TRUE(Source(c).clip);
    EXPECT_FLOAT_EQ(Source(c).clip->length, 0.5f);
}

TEST_F(SoundMgrTest, DestroyedManagerUnsubscribesItsEvents) {
    SoundMgr& m = Start();
    engine::Destroy(m);
    // The step lets the destruction take effect. A handler left subscribed would be called on a
    // manager that no longer exists, so both events must find no listener.
    Step();
    EXPECT_FALSE(Lum::MainCtxEvtManager::PubEvt("pauseSound"));
    EXPECT_FALSE(Lum::MainCtxEvtManager::PubEvt("resumeSound"));
}

// The content the build packed (<build>/content, a dependency of this test binary): the carrier and the
// clips under "Audio".
std::string PackedAudioFolder() {
    const std::string folder = NIGHTBAR_PACKED_CONTENT_DIR "/StreamingAssets/AssetBundles/StandaloneWindows/";
    // An ASSERT would not compile here, since it returns without a value from a function that
    // returns a string. The test therefore goes on after a missing file and fails further down as
    // well.
    EXPECT_TRUE(std::filesystem::is_regular_file(folder + "audio.orv")) << "no packed audio in " << folder;
    return folder;
}

TEST_F(SoundMgrTest, PackedAudioContentPlays) {
    const std::string folder = PackedAudioFolder();
    // The search path is added after Init and before the facade starts, so that the start already
    // finds the packed bundles. Start() is not used because it would pack the fixture's own
    // content.
    Lum::PathHelper::Init(Lum::EnumI18nType::kDefault);
    Lum::PathHelper::AddSearchPath(folder, true);
    StartFacade();
    SoundMgr& m = *SoundMgr::Instance();
    m.SetSoundEffect(true);
    ASSERT_TRUE(m.SoundEffectPrefab());
    for (const char* name : {"click", "coin", "bar_theme"}) {
        SCOPED_TRACE(name);
        Carrier c = m.PlayAudio(name, 1, false);
        ASSERT_TRUE(c);
        EXPECT_EQ(Source(c).clip->name(), name);
        EXPECT_GT(Source(c).clip->length, 0);
    }
    EXPECT_FALSE(Logged("could not load"));
}

}  // namespace
