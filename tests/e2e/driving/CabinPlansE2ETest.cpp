// The clock and cab plans end to end: the real haulway executable, headless (and once in the
// window with SDL's disk audio driver, so the radio's sound is read back from the file it writes).
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/engine/DateTime.h"
#include "support/RunGame.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadPref;
using testsupport::RunGame;
using testsupport::TempDir;

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// A mono 16-bit WAV of a few seconds of a square wave.
void WriteWav(const fs::path& file, float seconds) {
    const int rate = 11025, frames = static_cast<int>(seconds * rate);
    std::vector<std::int16_t> pcm(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i)
        pcm[static_cast<std::size_t>(i)] = static_cast<std::int16_t>((i / 25) % 2 ? 4000 : -4000);
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const auto bytes = static_cast<std::uint32_t>(pcm.size() * 2);
    out.write("RIFF", 4), u32(36 + bytes), out.write("WAVEfmt ", 8), u32(16), u16(1), u16(1), u32(rate), u32(rate * 2),
        u16(2), u16(16), out.write("data", 4), u32(bytes);
    out.write(reinterpret_cast<const char*>(pcm.data()), bytes);
}

TEST(CabinPlansE2E, NightSeesTheLightsComeOnAtSixAndDelivers) {
    TempDir dir;
    const auto run = RunGame({"--headless", "--save-dir", dir.path, "--autoplay", "night"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("night: street lights and headlights on at 06:00 PM"), std::string::npos);
    EXPECT_EQ(ReadPref(dir.path, "job0")->value, "true");
    // The clock was saved on the way out, well past six at x24.
    const auto saved = ReadPref(dir.path, "LastGameTime");
    ASSERT_TRUE(saved);
    engine::DateTime clock;
    ASSERT_TRUE(engine::DateTime::TryFromBinary(std::stoll(saved->value), clock));
    EXPECT_EQ(clock.Hour(), 18);
    EXPECT_EQ(ReadPref(dir.path, "TimeMultiplier")->value, "24");
}

TEST(CabinPlansE2E, RadioPlaysThePlayersMusicAndSkipsAFileThatDoesNotDecode) {
    TempDir dir;
    fs::create_directories(fs::path(dir.path) / "music");
    WriteWav(fs::path(dir.path) / "music" / "01 first.wav", 6);
    WriteWav(fs::path(dir.path) / "music" / "02 second.wav", 6);
    std::ofstream(fs::path(dir.path) / "music" / "00 broken.ogg") << "not an ogg";
    const auto run = RunGame({"--headless", "--save-dir", dir.path, "--autoplay", "radio"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(Count(run.output, "skipping \"00 broken.ogg\""), 1) << run.output;
    EXPECT_NE(run.output.find("(\"01 first\")"), std::string::npos) << run.output;
}

TEST(CabinPlansE2E, RadioWithoutMusicPlaysTheBuiltInTunes) {
    TempDir dir;
    const auto run = RunGame({"--headless", "--save-dir", dir.path, "--autoplay", "radio"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("(\"Open Road\")"), std::string::npos) << run.output;
}

TEST(CabinPlansE2E, UnknownCabPlansAndBadClockTimesAreRefused) {
    for (const char* plan : {"night:1", "radio:loud", "nights"}) {
        TempDir dir;
        EXPECT_EQ(RunGame({"--headless", "--save-dir", dir.path, "--autoplay", plan}).exitCode, 2) << plan;
    }
    for (const char* clock : {"24:00", "7:5", "12:60", "noon", "-1:00"}) {
        TempDir dir;
        const auto run = RunGame({"--headless", "--save-dir", dir.path, "--frames", "1", "--clock", clock});
        EXPECT_NE(run.exitCode, 0) << clock;
        EXPECT_NE(run.output.find("--clock needs a time of day"), std::string::npos) << clock;
    }
}

// --clock is the time the driving scene starts at, also on a shifted wall clock: neither the
// start-up nor the shift is time the game's clock has run.
TEST(CabinPlansE2E, AClockSetOnTheCommandLineIsWhereTheDrivingStarts) {
    TempDir dir;
    const auto run = RunGame({"--headless", "--save-dir", dir.path, "--clock", "13:00", "--clock-shift", "1h",
                              "--autoplay", "job:0", "--frames", "120"});
    ASSERT_NE(run.output.find("Current job is = 0"), std::string::npos) << run.output;  // the clock ran
    const auto saved = ReadPref(dir.path, "LastGameTime");                              // saved on quitting
    ASSERT_TRUE(saved) << run.output;
    engine::DateTime at;
    ASSERT_TRUE(engine::DateTime::TryFromBinary(std::stoll(saved->value), at)) << saved->value;
    EXPECT_EQ(at.Hour(), 13);
    EXPECT_EQ(at.Minute(), 0) << "two seconds of driving at x12 are 24 s of the game's time";
}

// In the window, with SDL writing its audio device's output to a file: the radio is heard.
TEST(CabinPlansE2E, RadioSoundReachesTheAudioDevice) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
    TempDir dir;
    const std::string sound = dir.path + "/device.raw";
    // The window's system libraries keep allocations to the end (as in the CI pictures): under the
    // sanitizers this run checks memory errors and leaves leaks to the headless runs.
    const std::string command =
        "ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + testsupport::ShellQuote(sound) +
        " xvfb-run -a -s '-screen 0 1280x720x24' " + testsupport::ShellQuote(HAULWAY_BINARY) + " --save-dir " +
        testsupport::ShellQuote(dir.path) + " --autoplay radio 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_TRUE(pipe);
    std::string output;
    char buffer[4096];
    while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    const int status = pclose(pipe);
    if (output.find("no desktop window") != std::string::npos) GTEST_SKIP() << "a build without the desktop window";
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;

    // 44.1 kHz stereo float: at least a second of it, and not silence.
    std::ifstream in(sound, std::ios::binary);
    std::vector<float> samples;
    for (float v; in.read(reinterpret_cast<char*>(&v), sizeof v);) samples.push_back(v);
    ASSERT_GT(samples.size(), 44100u * 2) << output;
    float loudest = 0;
    for (float v : samples) loudest = std::max(loudest, std::fabs(v));
    EXPECT_GT(loudest, 0.02f);
}

}  // namespace
