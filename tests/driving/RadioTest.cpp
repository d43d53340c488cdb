/*
 * Drives GameMusicRadio in a headless scene, with clips put straight into audioClips or with a
 * RadioLibrary that reads a folder and falls back to built-in tunes. MakeRadio wires up the
 * buttons and the position text, the test adds its tracks, and one frame runs before the radio is
 * used. Tests on generated tones then advance with Step, while those with a library wait in
 * StepUntil, since loading takes real time. The play and pause objects stay in the fixture so that
 * a test can read which of the two is active.
 */
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "driving/GameMusicRadio.h"
#include "driving/RadioLibrary.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "support/HeadlessScene.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

TEST(RadioPosition, ShowsMinutesAndSecondsRoundedDown) {
    EXPECT_EQ(GameMusicRadio::FormatPosition(187.5), "03:07");
    // Minutes are not carried into hours: 3725 s is 62 * 60 + 5.
    EXPECT_EQ(GameMusicRadio::FormatPosition(3725), "62:05");
    EXPECT_EQ(GameMusicRadio::FormatPosition(0), "00:00");
    // Rounding to the nearest second would give "01:00" here.
    EXPECT_EQ(GameMusicRadio::FormatPosition(59.999), "00:59");
    EXPECT_EQ(GameMusicRadio::FormatPosition(6000), "100:00");
}

// A mono 16-bit WAV of `seconds` of a quiet tone.
void WriteWav(const fs::path& file, float seconds) {
    // Two seconds at this rate make 16000 frames; the cast drops a part frame.
    const int rate = 8000, frames = static_cast<int>(seconds * rate);
    std::vector<std::int16_t> pcm(static_cast<std::size_t>(frames));
    // The sign flips every 20 samples, so one wave is 40 samples long, which at 8000 samples a
    // second is 200 Hz.
    for (int i = 0; i < frames; ++i)
        pcm[static_cast<std::size_t>(i)] = static_cast<std::int16_t>((i % 40 < 20) ? 3000 : -3000);
    std::ofstream out(file, std::ios::binary);
    // Both helpers write a number's bytes as they lie in memory. WAV fields are little-endian, so
    // the header comes out right on a little-endian machine.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const std::uint32_t bytes = static_cast<std::uint32_t>(pcm.size() * 2);
    // The comma operator runs these writes from left to right, which is the order of the header.
    // The 36 counts what follows the size field apart from the samples: 4 for "WAVE", 8 + 16 for
    // the format chunk and 8 for the data chunk's own header.
    out.write("RIFF", 4), u32(36 + bytes), out.write("WAVEfmt ", 8), u32(16), u16(1), u16(1), u32(rate), u32(rate * 2),
        u16(2), u16(16), out.write("data", 4), u32(bytes);
    out.write(reinterpret_cast<const char*>(pcm.data()), bytes);
}

class RadioTest : public testsupport::HeadlessScene {
protected:
    GameMusicRadio* MakeRadio() {
        engine::GameObject* go = Create("Radio");
        play = Create("PlayBtn", &go->transform());
        pause = Create("PauseBtn", &go->transform());
        auto* radio = go->AddComponent<GameMusicRadio>();
        radio->PlayBtn = engine::Ref<engine::GameObject>(play);
        radio->PauseBtn = engine::Ref<engine::GameObject>(pause);
        radio->DurationText = engine::Ref<engine::Text>(Create("Duration")->AddComponent<engine::Text>());
        return radio;
    }
    // Frames until `done` holds: loads run on a worker thread, so this waits in real time too
    // (at most ten seconds).
    template <class F>
    bool StepUntil(F done) {
        // A steady clock keeps the limit at ten seconds even if the system time is changed
        // meanwhile.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The condition is tested before the first frame, so one that already holds costs no frame
        // and no wait.
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    engine::GameObject* play = nullptr;
    engine::GameObject* pause = nullptr;
};

TEST_F(RadioTest, TheTrackListStopsAtBothEnds) {
    GameMusicRadio* radio = MakeRadio();
    for (int i = 0; i < 3; ++i)
        radio->audioClips.push_back(engine::AudioClip::Tone("Track" + std::to_string(i), 440, 30));
    Frames(1);
    ASSERT_TRUE(radio->MusicPlayerSource);
    EXPECT_EQ(radio->MusicPlayerSource->gameObject().name, "MPlayer");
    EXPECT_FALSE(radio->MusicPlayerSource->isPlaying());

    // Index 2 is the last of the three tracks, so a step forward has nowhere to go. It must
    // neither wrap to 0 nor restart the track: after two seconds of play the time is still above
    // 1.5.
    radio->Current = 2;
    radio->StartRadio();
    Step(2);
    radio->PlayNextTrack();
    EXPECT_EQ(radio->Current, 2);
    EXPECT_GT(radio->MusicPlayerSource->time(), 1.5f);  // still playing on

    radio->PauseCurrentTrack();
    EXPECT_TRUE(play->activeSelf());
    EXPECT_FALSE(pause->activeSelf());
    radio->PlayPreviousTrack();
    EXPECT_EQ(radio->Current, 1);
    EXPECT_EQ(radio->MusicPlayerSource->clip->name, "Track1");
    EXPECT_LT(radio->MusicPlayerSource->time(), 0.05f);  // from its start, though the last was paused mid-way
    EXPECT_TRUE(radio->MusicPlayerSource->isPlaying());
    EXPECT_TRUE(pause->activeSelf());
    EXPECT_FALSE(play->activeSelf());
    // The same at the front: stepping back from 0 stays at 0 and does not wrap to 2.
    radio->Current = 0;
    radio->PlayPreviousTrack();
    EXPECT_EQ(radio->Current, 0);
}

TEST_F(RadioTest, PauseKeepsThePositionAndThePositionTextFollowsPlay) {
    GameMusicRadio* radio = MakeRadio();
    radio->audioClips = {engine::AudioClip::Tone("Long", 220, 200)};
    Frames(1);
    radio->StartRadio();
    // Stopping a little past the whole second keeps the rounded-down text clear of a frame's
    // error. The later second of play leads to about 4.1 s, shown as "00:04"; had the two paused
    // seconds counted, it would show "00:06".
    Step(3.1f);
    EXPECT_EQ(radio->DurationText->text, "00:03");
    radio->PauseCurrentTrack();
    Step(2);
    EXPECT_EQ(radio->DurationText->text, "00:03");
    radio->PlayCurrentTrack();
    Step(1);
    EXPECT_EQ(radio->DurationText->text, "00:04");
}

TEST_F(RadioTest, AnEndedTrackHandsOnAndTheLastOneStops) {
    GameMusicRadio* radio = MakeRadio();
    // The first 0.8 s end about 0.3 s into B, and the next 0.8 s run past its end at about one
    // second. With no track after B the radio turns itself off and the play button returns.
    radio->audioClips = {engine::AudioClip::Tone("A", 440, 0.5f), engine::AudioClip::Tone("B", 550, 0.5f)};
    Frames(1);
    radio->StartRadio();
    Step(0.8f);
    EXPECT_EQ(radio->Current, 1);
    EXPECT_TRUE(radio->MusicPlayerSource->isPlaying());
    Step(0.8f);
    EXPECT_FALSE(radio->isOn());
    EXPECT_TRUE(play->activeSelf());
}

TEST_F(RadioTest, OwnMusicPlaysInNameOrderAndAFileThatDoesNotDecodeIsSkippedWithOneLine) {
    testsupport::TempDir dir("haulway-music");
    // The broken file sorts before both good ones, so the radio has to get past it to reach "b
    // second". The upper-case extension must be accepted as well, while the text file and the
    // directory named like a track must not be listed.
    WriteWav(fs::path(dir.path) / "b second.wav", 2);
    WriteWav(fs::path(dir.path) / "c third.WAV", 2);
    std::ofstream(fs::path(dir.path) / "a broken.mp3") << "this is no mp3";
    std::ofstream(fs::path(dir.path) / "notes.txt") << "not music";
    fs::create_directory(fs::path(dir.path) / "folder.ogg");

    GameMusicRadio* radio = MakeRadio();
    auto library = std::make_shared<RadioLibrary>(dir.path);
    radio->library = library;
    radio->TitleText = engine::Ref<engine::Text>(Create("Title")->AddComponent<engine::Text>());
    Frames(1);
    radio->PlayCurrentTrack();  // pressed before the folder is listed: plays once it is
    ASSERT_TRUE(StepUntil([&] { return radio->MusicPlayerSource->isPlaying(); }));
    // Of the five entries in the folder two remain, so the file that failed to decode has left the
    // count too.
    EXPECT_EQ(library->Count(), 2);
    EXPECT_EQ(radio->TitleText->text, "b second");
    EXPECT_EQ(log->CountLevel(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log->ContainsSubstring("skipping \"a broken.mp3\""));

    radio->PlayNextTrack();
    ASSERT_TRUE(StepUntil([&] { return radio->MusicPlayerSource->isPlaying(); }));
    EXPECT_EQ(radio->TitleText->text, "c third");
    // Only the current track stays decoded.
    EXPECT_FALSE(radio->audioClips[0]);
    EXPECT_TRUE(radio->audioClips[1]);
    // Current is an index into the list without the broken file, so "c third" is number 1 and the
    // last.
    radio->PlayNextTrack();
    EXPECT_EQ(radio->Current, 1);
}

// The music folder is missing (true) or holds only a file that does not decode (false).
class RadioWithoutOwnMusicTest : public RadioTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RadioWithoutOwnMusicTest, WithoutOwnMusicTheBuiltInTunesPlay) {
    testsupport::TempDir dir("haulway-music");
    std::ofstream(fs::path(dir.path) / "only.flac") << "broken";
    // The temporary directory exists in both cases; the missing folder is a path below it that is
    // never created.
    const std::string folder = GetParam() ? dir.path + "/missing" : dir.path;
    GameMusicRadio* radio = MakeRadio();
    auto library = std::make_shared<RadioLibrary>(folder);
    radio->library = library;
    Frames(1);
    radio->StartRadio();
    ASSERT_TRUE(StepUntil([&] { return radio->MusicPlayerSource->isPlaying(); }));
    // "only.flac" cannot be played, so a count of five or more can only come from the built-in
    // tunes.
    EXPECT_GE(library->Count(), 5);
    EXPECT_FALSE(library->PlaysOwnMusic());
    EXPECT_GT(radio->MusicPlayerSource->clip->length(), 30.0f);
}

INSTANTIATE_TEST_SUITE_P(Folders, RadioWithoutOwnMusicTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& point) {
                             // These names replace the default 0 and 1 in the test's full name;
                             // they may hold only letters, digits and underscores.
                             return point.param ? "Missing" : "OnlyABrokenFile";
                         });

TEST(RadioBuiltIns, FiveDistinctTunes) {
    std::vector<std::shared_ptr<engine::AudioClip>> clips;
    // The loop follows kBuiltInCount, so an added tune is checked too, and the assertion below
    // keeps the number from falling under five.
    for (int i = 0; i < RadioLibrary::kBuiltInCount; ++i) clips.push_back(RadioLibrary::BuiltInClip(i));
    ASSERT_GE(clips.size(), 5u);
    for (std::size_t i = 1; i < clips.size(); ++i) EXPECT_NE(clips[i]->Data(), clips[0]->Data()) << i;
}

}  // namespace
