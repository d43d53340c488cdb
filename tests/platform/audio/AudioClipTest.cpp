/*
 * Checks how AudioClip gets its samples, either decoded from WAV bytes or synthesised as tones,
 * engine loops and melodies. The Wav helper assembles small files in memory, so each test controls
 * the format, the chunk layout and the sample bytes. Decoding failures return null with a message,
 * while odd synthesis input must still give a clip of bounded length.
 */
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>

#include "platform/audio/AudioClip.h"

namespace {

using engine::AudioClip;

// Builds a little-endian RIFF file. Format 1 is integer PCM and 3 is floating point; other values
// go in unchanged so that refusals can be tested.
std::vector<std::uint8_t> Wav(int format, int channels, int rate, int bits, const std::vector<std::uint8_t>& pcm,
                              bool extraChunk = false) {
    std::vector<std::uint8_t> out;
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
    tag("RIFF");
    // The overall RIFF size is left at zero, so a reader that relied on it would fail every test
    // here.
    u32(0);
    tag("WAVE");
    if (extraChunk) {  // an odd-sized chunk before fmt: readers must skip its pad byte
        tag("LIST");
        u32(3);
        out.insert(out.end(), {1, 2, 3, 0});
    }
    tag("fmt ");
    u32(16);
    u16(static_cast<std::uint16_t>(format));
    u16(static_cast<std::uint16_t>(channels));
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate * channels * bits / 8));
    // Bytes per frame across all channels: 16-bit stereo gives 2 * 16 / 8 = 4.
    u16(static_cast<std::uint16_t>(channels * bits / 8));
    u16(static_cast<std::uint16_t>(bits));
    tag("data");
    u32(static_cast<std::uint32_t>(pcm.size()));
    out.insert(out.end(), pcm.begin(), pcm.end());
    return out;
}

TEST(AudioClipTest, ReadsPcmAndFloatWavs) {
    std::string error;
    // 16-bit stereo: (0.5, -0.5), (-1, 0)
    auto s16 = AudioClip::FromWavBytes(
        "s16", Wav(1, 2, 22050, 16, {0x00, 0x40, 0x00, 0xC0, 0x00, 0x80, 0x00, 0x00}, true), error);
    ASSERT_NE(s16, nullptr) << error;
    EXPECT_EQ(s16->channels(), 2);
    EXPECT_EQ(s16->frequency(), 22050);
    EXPECT_EQ(s16->samples(), 2);
    // The bytes 00 40 are 0x4000, or 16384, and divided by 32768 that is 0.5. Likewise 0xC000
    // gives -0.5 and 0x8000 gives -1.
    EXPECT_FLOAT_EQ(s16->Sample(0, 0, false), 0.5f);
    EXPECT_FLOAT_EQ(s16->Sample(0, 1, false), -0.5f);
    EXPECT_FLOAT_EQ(s16->Sample(1, 0, false), -1.0f);
    // A fractional position blends the neighbouring frames: (0.5 + -1) / 2 = -0.25.
    EXPECT_FLOAT_EQ(s16->Sample(0.5, 0, false), -0.25f) << "halfway between frames";

    // 8-bit WAV samples are unsigned with silence at 128, so 0 becomes (0 - 128) / 128 = -1.
    auto u8 = AudioClip::FromWavBytes("u8", Wav(1, 1, 8000, 8, {128, 255, 0}), error);
    ASSERT_NE(u8, nullptr);
    EXPECT_FLOAT_EQ(u8->Sample(0, 0, false), 0.0f);
    EXPECT_FLOAT_EQ(u8->Sample(2, 0, false), -1.0f);

    float f = 0.25f;
    std::vector<std::uint8_t> bytes(4);
    std::memcpy(bytes.data(), &f, 4);
    auto f32 = AudioClip::FromWavBytes("f32", Wav(3, 1, 48000, 32, bytes), error);
    ASSERT_NE(f32, nullptr);
    EXPECT_FLOAT_EQ(f32->Sample(0, 0, false), 0.25f);
}

TEST(AudioClipTest, RefusesWhatItCannotRead) {
    struct Case {
        std::vector<std::uint8_t> bytes;
        const char* error;
    };
    const Case cases[] = {
        {{'R', 'I', 'F', 'F'}, "not a RIFF WAVE file"},
        {Wav(2, 1, 8000, 4, {1, 2}), "unsupported sample format 2 with 4 bits"},
        {Wav(1, 6, 8000, 16, {1, 2}), "the file has no usable format or data chunk"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(AudioClip::FromWavBytes("x", c.bytes, error), nullptr);
        EXPECT_EQ(error, c.error);
    }
    // A data chunk that claims more than the file holds is read as far as it goes.
    auto cut = Wav(1, 1, 8000, 16, {0x00, 0x40, 0x00, 0x40});
    // The header still claims 4 data bytes but 2 remain, which is one 16-bit mono frame.
    cut.resize(cut.size() - 2);
    std::string error;
    auto clip = AudioClip::FromWavBytes("cut", cut, error);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->samples(), 1);
}

TEST(AudioClipTest, SynthesisedClipsHaveTheirLengthAndTheEngineLoopMeetsItsStart) {
    auto tone = AudioClip::Tone("a", 440, 0.5f, 0.5f);
    EXPECT_NEAR(tone->length(), 0.5f, 1e-4f);
    EXPECT_EQ(tone->Data().front(), 0.0f) << "faded in";
    float peak = 0;
    for (float v : tone->Data()) peak = std::max(peak, std::fabs(v));
    EXPECT_NEAR(peak, 0.5f, 0.01f);

    auto engine = AudioClip::EngineLoop("engine", 1.0f);
    EXPECT_EQ(engine->samples(), AudioClip::kSampleRate);
    // Reading across the loop point is as smooth as reading inside the clip.
    const int n = engine->samples();
    // With looping on, position n wraps to the first sample, so this is the step from the last
    // sample back to the start.
    float seam = std::fabs(engine->Sample(n - 1, 0, true) - engine->Sample(n, 0, true));
    // Despite its name this holds the largest step between neighbouring samples, which is the
    // limit the seam must keep to.
    float typical = 0;
    for (int i = 1; i < n; ++i)
        typical = std::max(typical, std::fabs(engine->Data()[static_cast<std::size_t>(i)] -
                                              engine->Data()[static_cast<std::size_t>(i - 1)]));
    EXPECT_LE(seam, typical);

    // The pitch -1 is a rest and still takes time: 1 + 1 + 2 = 4 beats at 120 a minute make 2
    // seconds.
    auto tune = AudioClip::Melody("theme", {{60, 1}, {-1, 1}, {67, 2}}, 120);
    EXPECT_NEAR(tune->length(), 2.0f, 1e-3f);
}

TEST(AudioClipTest, AMelodyPastEveryIndexStopsAtItsLongestLength) {
    // A rest of a billion beats at 1 bpm puts the next note's first sample far past 32 bits.
    auto tune = AudioClip::Melody("endless", {{-1, 1e9f}, {60, 1e9f}, {64, 1}}, 1);
    // The rest alone would last 60 billion seconds, so the cap decides the length, and no later
    // note begins before it.
    EXPECT_FLOAT_EQ(tune->length(), static_cast<float>(AudioClip::kMaxMelodySeconds));
    EXPECT_EQ(tune->Data().back(), 0.0f);
    // An infinite note length, a very high pitch and a tempo that is not a number: the test asks
    // only for a clip of positive length.
    auto odd = AudioClip::Melody("odd", {{60, std::numeric_limits<float>::infinity()}, {200, 1}}, std::nanf(""));
    EXPECT_GT(odd->length(), 0.0f);
}

}  // namespace
