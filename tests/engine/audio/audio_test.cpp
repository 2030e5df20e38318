/*
 * Checks how an audio source tracks playback as a World is stepped: when a clip ends, what stops
 * it, and which plays get recorded. No sound output is examined; the tests read the playing flag,
 * the playback time, the list of plays and the console. The fixture supplies one active source
 * holding a 0.1 s clip, which is 5 frames of 0.02 s. Clip parsing is tested apart, without a
 * World.
 */
#include "engine/audio/audio.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/world.h"

namespace engine {
namespace {

class AudioTest : public ::testing::Test {
  protected:
    AudioTest() : click("click", 0.1f), music("music", 0.05f) {
        world.RegisterOwned(click);
        world.RegisterOwned(music);
        object = &world.CreateObject("Speaker");
        source = &object->AddComponent<AudioSource>();
        source->clip = click;
    }
    // The clips are declared after the world, so they are destroyed before it. Releasing them here
    // keeps the world from holding registrations of clips that are gone.
    ~AudioTest() override {
        world.ReleaseOwned(click);
        world.ReleaseOwned(music);
    }

    World world;
    AudioClip click;
    AudioClip music;
    SceneObject* object = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(AudioTest, NonLoopingClipEndsInUnscaledTimeAtTimeScaleZero) {
    world.time().SetTimeScale(0);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    // Four steps are 0.08 s of the 0.1 s clip, and the fifth ends it. At time scale 0 this works
    // only if playback follows unscaled time.
    for (int i = 0; i < 4; ++i) world.Step(0.02);
    EXPECT_TRUE(source->isPlaying());
    world.Step(0.02);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, LoopingPlaysUntilStopAndMuteKeepsPlaying) {
    source->loop = true;
    source->mute = true;
    source->Play();
    for (int i = 0; i < 50; ++i) world.Step(0.02);
    EXPECT_TRUE(source->isPlaying());
    // After 1 s of looping, the time must have wrapped to stay below the clip length.
    EXPECT_LT(source->time, 0.1f);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, PlayRestartsFromZero) {
    source->Play();
    world.Step(0.06);
    EXPECT_NEAR(source->time, 0.06f, 1e-6);
    source->Play();
    EXPECT_EQ(source->time, 0);
    // Without the restart this would be 0.12 s in total, past the end of the clip.
    world.Step(0.06);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioTest, OneShotIsLoggedAndLeavesClipAlone) {
    source->SetVolume(0.5f);
    source->PlayOneShot(music, 0.5f);
    EXPECT_EQ(source->clip.Get(), &click);
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    ASSERT_EQ(source->plays().size(), 2u);
    // The recorded volume is the source's times the one-shot's, 0.5 * 0.5 = 0.25. The last field
    // tells a one-shot from a normal play.
    EXPECT_EQ(source->plays()[0], (AudioPlayRecord{"music", 0.25f, false, true}));
    EXPECT_EQ(source->plays()[1], (AudioPlayRecord{"click", 0.5f, false, false}));
}

TEST_F(AudioTest, VolumeIsClamped) {
    // Each pair is the volume set and the volume expected after clamping to 0 to 1.
    const float cases[][2] = {{-1, 0}, {0.3f, 0.3f}, {4, 1}};
    for (const auto& c : cases) {
        source->SetVolume(c[0]);
        EXPECT_EQ(source->volume(), c[1]);
    }
}

TEST_F(AudioTest, DeactivatingOrDisablingStops) {
    source->loop = true;
    source->Play();
    object->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    object->SetActive(true);
    // The source has to be playing again, or the check after SetEnabled would pass without testing
    // anything.
    source->Play();
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, NoClipOrInactiveSourceWarnsAndPlaysNothing) {
    source->clip = nullptr;
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    source->clip = click;
    source->SetEnabled(false);
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->plays().empty());
    // One warning is for the null clip and one for the disabled source. A refused Play adds no
    // entry to plays().
    EXPECT_EQ(world.console().Count(LogLevel::Warning, "AudioSource.Play"), 2u);
}

TEST(AudioClipTest, Parse) {
    AudioClip clip("fallback");
    EXPECT_TRUE(clip.Parse(R"({"name": "bell", "length": 1.5})").ok());
    EXPECT_EQ(clip.name(), "bell");
    EXPECT_EQ(clip.length, 1.5f);
    // In turn: not an object, a length of the wrong type, a negative length, and a name that is
    // not a string. A failed Parse must leave the earlier length in place.
    for (const char* bad : {"3", R"({"length": "x"})", R"({"length": -2})", R"({"name": 1})"}) {
        EXPECT_FALSE(clip.Parse(bad).ok()) << bad;
        EXPECT_EQ(clip.length, 1.5f) << bad;
    }
}

}  // namespace
}  // namespace engine
