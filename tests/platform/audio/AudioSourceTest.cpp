/*
 * Checks AudioSource playback by stepping time and reading back state, without listening to any
 * sound. Play, Pause and Stop move a position through a clip, and each Step advances it by elapsed
 * time times pitch. One-shots run beside that clip in a list of their own. The global
 * AudioListener adds a pause and a volume on top of each source's settings, so the fixture resets
 * it before and after each test. Most tests share a two-second clip, and their expected times
 * follow from that length.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Time.h"
#include "support/HeadlessScene.h"

namespace {

using engine::AudioClip;
using engine::AudioListener;
using engine::AudioSource;

class AudioSourceTest : public testsupport::HeadlessScene {
protected:
    void SetUp() override {
        HeadlessScene::SetUp();
        // Listener pause and volume are static and would otherwise carry over from an earlier
        // test.
        AudioListener::Reset();
        clip = AudioClip::Tone("beep", 440, 2.0f);
        go = Create("Speaker");
        source = go->AddComponent<AudioSource>();
        // Cleared before the clip is assigned, so that playback starts only when a test calls
        // Play.
        source->playOnAwake = false;
        source->clip = clip;
    }
    void TearDown() override {
        AudioListener::Reset();
        HeadlessScene::TearDown();
    }
    std::shared_ptr<AudioClip> clip;
    engine::GameObject* go = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PositionAdvancesWithRealTimeTimesPitchEvenWhenTheGameIsPaused) {
    source->Play();
    Step(0.5f);
    EXPECT_NEAR(source->time(), 0.5f, 1e-3f);
    source->pitch = 2.0f;
    // A quarter second at double pitch covers half a second of clip: 0.5 + 0.25 * 2 = 1.0.
    Step(0.25f);
    EXPECT_NEAR(source->time(), 1.0f, 1e-3f);
    source->pitch = 1.0f;
    engine::Time::SetTimeScale(0);  // the pause menu: music goes on
    Step(0.5f);
    EXPECT_NEAR(source->time(), 1.5f, 1e-3f);
    // The time scale is global, so it is put back for the tests that follow.
    engine::Time::SetTimeScale(1);
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndStopRewinds) {
    source->Play();
    Step(0.5f);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->isPaused());
    Step(1.0f);
    EXPECT_NEAR(source->time(), 0.5f, 1e-3f);
    source->UnPause();
    Step(0.25f);
    EXPECT_NEAR(source->time(), 0.75f, 1e-3f);
    // Play while playing restarts; Play after Pause carries on from where it stood.
    source->Play();
    EXPECT_EQ(source->time(), 0.0f);
    Step(0.5f);
    source->Pause();
    source->Play();
    EXPECT_NEAR(source->time(), 0.5f, 1e-3f);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
    // A stopped source must not move, so the position stays at zero however much time passes.
    Step(0.5f);
    EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(AudioSourceTest, EndOfClipStopsOrLoops) {
    struct Case {
        bool loop;
        float pitch;
        float seconds;
        bool playing;
        float time;
    };
    // Expected times wrap on the two-second clip: 2.5 - 2 = 0.5 when looping, 1.5 * 2 - 2 = 1.0 at
    // the higher pitch, and 2 - 0.5 = 1.5 backwards. Without looping, running off either end stops
    // the source and leaves the time at zero.
    const Case cases[] = {
        {false, 1.0f, 2.5f, false, 0.0f},  {true, 1.0f, 2.5f, true, 0.5f},
        {true, 1.5f, 2.0f, true, 1.0f},   // 3 s of clip in 2 s
        {true, -1.0f, 0.5f, true, 1.5f},  // backwards from the end
        {false, -1.0f, 2.5f, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "loop " << c.loop << " pitch " << c.pitch);
        // Clears the position and playing state of the previous case, so each one starts afresh.
        source->Stop();
        source->loop = c.loop;
        source->pitch = c.pitch;
        source->Play();
        Step(c.seconds);
        EXPECT_EQ(source->isPlaying(), c.playing);
        EXPECT_NEAR(source->time(), c.time, 2e-3f);
    }
}

TEST_F(AudioSourceTest, SetTimeClampsIntoTheClipAndCountsAsASeek) {
    // Only the difference is compared, so the test does not depend on where the counter starts.
    auto seeks = source->seekCount();
    source->SetTime(5.0f);
    EXPECT_FLOAT_EQ(source->time(), 2.0f);
    source->SetTime(-1.0f);
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
    source->SetTimeSamples(AudioClip::kSampleRate / 2);
    EXPECT_FLOAT_EQ(source->time(), 0.5f);
    EXPECT_EQ(source->timeSamples(), AudioClip::kSampleRate / 2);
    // All three calls count, including the two whose values were clamped.
    EXPECT_EQ(source->seekCount(), seeks + 3);
    source->Play();  // from the time set
    Step(0.25f);
    EXPECT_NEAR(source->time(), 0.75f, 1e-3f);
}

TEST_F(AudioSourceTest, ListenerPauseHoldsAllButSourcesThatIgnoreIt) {
    auto* ui = Create("Clicks")->AddComponent<AudioSource>();
    ui->playOnAwake = false;
    ui->clip = clip;
    ui->ignoreListenerPause = true;
    source->Play();
    ui->Play();
    AudioListener::SetPause(true);
    Step(0.5f);
    EXPECT_EQ(source->time(), 0.0f);
    // A listener pause freezes the position but is not the source's own pause: the source still
    // reports itself as playing and carries on without another Play.
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(ui->time(), 0.5f, 1e-3f);
    AudioListener::SetPause(false);
    Step(0.5f);
    EXPECT_NEAR(source->time(), 0.5f, 1e-3f);
}

TEST_F(AudioSourceTest, VolumeIsSourceTimesListenerUnlessMutedOrIgnoring) {
    source->volume = 0.5f;
    AudioListener::SetVolume(0.5f);
    EXPECT_FLOAT_EQ(source->EffectiveVolume(), 0.25f);
    // Listener volume is capped at 1, so a setting of 3 cannot amplify the sources.
    AudioListener::SetVolume(3.0f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
    AudioListener::SetVolume(0.0f);
    source->ignoreListenerVolume = true;
    EXPECT_FLOAT_EQ(source->EffectiveVolume(), 0.5f);
    // Mute wins even over a source that ignores the listener volume.
    source->mute = true;
    EXPECT_FLOAT_EQ(source->EffectiveVolume(), 0.0f);
}

TEST_F(AudioSourceTest, OneShotsRunToTheirEndBesideTheClipAndStopClearsThem) {
    auto click = AudioClip::Tone("click", 1000, 0.1f);
    source->PlayOneShot(click, 0.5f);
    source->PlayOneShot(click);
    EXPECT_FALSE(source->isPlaying()) << "a one-shot is not the source's clip";
    ASSERT_EQ(source->oneShots().size(), 2u);
    EXPECT_NE(source->oneShots()[0].id, source->oneShots()[1].id);
    // The clicks last 0.1 s, so both are still there after 0.05 s and both are gone after 0.15 s.
    Step(0.05f);
    EXPECT_EQ(source->oneShots().size(), 2u);
    Step(0.1f);
    EXPECT_TRUE(source->oneShots().empty());
    source->PlayOneShot(click);
    source->Stop();
    EXPECT_TRUE(source->oneShots().empty());
    // A null clip adds no entry to the list.
    source->PlayOneShot(nullptr);
    EXPECT_TRUE(source->oneShots().empty());
}

TEST_F(AudioSourceTest, EnablingPlaysOnAwakeAndDisablingStops) {
    auto* music = Create("Music")->AddComponent<AudioSource>();  // playOnAwake by default, no clip yet
    EXPECT_FALSE(music->isPlaying());
    music->clip = clip;
    music->loop = true;
    // Play on awake acts on each enabling, not just the first. The source had no clip when it was
    // created, so switching the object off and on gives it a second chance to start.
    music->gameObject().SetActive(false);
    music->gameObject().SetActive(true);
    EXPECT_TRUE(music->isPlaying());
    Step(0.5f);
    music->SetEnabled(false);
    EXPECT_FALSE(music->isPlaying());
    // Disabling works like Stop, not like Pause: the position returns to zero, and the source also
    // leaves the enabled list.
    EXPECT_EQ(music->time(), 0.0f);
    const auto& list = AudioSource::Enabled();
    EXPECT_EQ(std::find(list.begin(), list.end(), music), list.end());
    music->SetEnabled(true);
    EXPECT_TRUE(music->isPlaying());
}

TEST_F(AudioSourceTest, PlayClipAtPointCleansUpAfterTheClip) {
    auto* shot = AudioSource::PlayClipAtPoint(AudioClip::Tone("blip", 800, 0.2f), {1, 2, 3});
    ASSERT_NE(shot, nullptr);
    // Destroying the object leaves the raw shot pointer dangling. This reference turns false
    // instead, so it is taken before time moves on and is the only one used afterwards.
    engine::Ref<engine::GameObject> holder(&shot->gameObject());
    EXPECT_TRUE(shot->isPlaying());
    EXPECT_EQ(holder->transform().position(), (engine::Vector3{1, 2, 3}));
    // Steps past the 0.2 s clip, after which the temporary object must be gone.
    Step(0.3f);
    EXPECT_FALSE(holder);
}

TEST_F(AudioSourceTest, WithoutAClipNothingPlays) {
    source->clip = nullptr;
    // Play without a clip is ignored, so the source neither reports playing nor moves its
    // position.
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    Step(0.1f);
    EXPECT_EQ(source->time(), 0.0f);
}

}  // namespace
