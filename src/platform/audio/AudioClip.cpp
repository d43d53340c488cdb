/*
 * Makes clips from formulas or from WAV data, and reads them back at fractional frame positions.
 * Tone, EngineLoop and Melody each fill a mono buffer at kSampleRate, while Load leads through
 * FromFile to FromWavBytes, which converts the samples to floats. Both routes end in the
 * constructor, which puts the channel count and rate in range so that later divisions by them
 * hold. Failed loads return null.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <random>

#include "platform/engine/Debug.h"
#include "platform/engine/Resources.h"

namespace engine {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Only the fraction of the phase counts, and floor keeps it in 0..1 for negative phases too.
// Results lie in -1..1; the triangle starts at -1, passes 0 at a quarter cycle and peaks at a
// half.
double Wave(Waveform shape, double phase) {  // phase in cycles
    double f = phase - std::floor(phase);
    switch (shape) {
        case Waveform::Sine:
            return std::sin(kTwoPi * f);
        case Waveform::Square:
            return f < 0.5 ? 1.0 : -1.0;
        case Waveform::Triangle:
            return f < 0.5 ? 4.0 * f - 1.0 : 3.0 - 4.0 * f;
        case Waveform::Saw:
            return 2.0 * f - 1.0;
    }
    return 0;
}

// A zero or negative length still gives one frame, so the synthesisers never divide by a zero
// length. 0.5 seconds gives 22050 frames.
int FramesFor(float seconds) {
    return std::max(1, static_cast<int>(std::lround(std::max(seconds, 0.0f) * AudioClip::kSampleRate)));
}

// WAV numbers are little-endian. The top byte is widened to unsigned first, because shifting a
// byte of 128 or more into an int's sign bit would turn the value negative.
std::uint32_t ReadU32(const std::uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t ReadU16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

AudioClip::AudioClip(std::string clipName, int channelCount_, int sampleRate, std::vector<float> interleaved)
    : name(std::move(clipName)),
      channelCount(std::clamp(channelCount_, 1, 2)),
      rate(std::max(sampleRate, 1)),
      data(std::move(interleaved)) {
    // Drops an incomplete last frame: five floats in stereo become four, so each frame has a value
    // for both channels.
    data.resize(data.size() - data.size() % static_cast<std::size_t>(channelCount));
}

float AudioClip::Sample(double frame, int channel, bool wrap) const {
    const int n = samples();
    if (n == 0) return 0;
    channel = std::clamp(channel, 0, channelCount - 1);
    // fmod keeps the sign of its input, so a negative position needs one clip length added: with
    // 10 frames, -1 becomes 9.
    if (wrap) frame = std::fmod(frame, static_cast<double>(n)), frame = frame < 0 ? frame + n : frame;
    if (frame < 0 || frame >= n) return 0;
    auto i0 = static_cast<int>(frame);
    int i1 = i0 + 1;
    // Past the last frame a looping clip blends towards frame 0; a clip played once holds its last
    // value.
    if (i1 >= n) i1 = wrap ? 0 : i0;
    auto t = static_cast<float>(frame - i0);
    float a = data[static_cast<std::size_t>(i0 * channelCount + channel)];
    float b = data[static_cast<std::size_t>(i1 * channelCount + channel)];
    return a + (b - a) * t;
}

std::shared_ptr<AudioClip> AudioClip::Tone(std::string clipName, float hertz, float seconds, float amplitude,
                                           Waveform shape) {
    const int n = FramesFor(seconds);
    // 44100 / 200 is 220 frames, about 5 ms. Half the clip is the upper bound, so the two fades
    // never overlap; a one-frame clip gets no fade, which the test below needs to avoid dividing
    // by zero.
    const int fade = std::min(n / 2, kSampleRate / 200);
    std::vector<float> out(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        double env = 1.0;
        if (fade > 0) env = std::min({1.0, static_cast<double>(i) / fade, static_cast<double>(n - 1 - i) / fade});
        out[static_cast<std::size_t>(i)] =
            static_cast<float>(amplitude * env * Wave(shape, static_cast<double>(hertz) * i / kSampleRate));
    }
    return std::make_shared<AudioClip>(std::move(clipName), 1, kSampleRate, std::move(out));
}

std::shared_ptr<AudioClip> AudioClip::EngineLoop(std::string clipName, float seconds) {
    // Every partial runs a whole number of cycles over the loop, so the end meets the start.
    const int n = FramesFor(seconds);
    const double loopSeconds = static_cast<double>(n) / kSampleRate;
    // Moves a frequency to the nearest one with a whole number of cycles in the loop, at least
    // one. In a 0.25 second loop, 30 Hz would make 7.5 cycles, so it becomes 8 cycles, or 32 Hz.
    auto whole = [&](double hz) { return std::max(1.0, std::round(hz * loopSeconds)) / loopSeconds; };
    const double firing = whole(30.0);
    struct Partial {
        double hz, amp, phase;
    };
    const Partial partials[] = {
        {whole(firing * 0.5), 0.30, 0.0}, {firing, 0.55, 0.3},
        {whole(firing * 2), 0.30, 0.1},   {whole(firing * 3), 0.16, 0.7},
        {whole(firing * 4.5), 0.08, 0.2}, {whole(firing * 7), 0.04, 0.5},
    };
    // Combustion roughness: a noise burst on every firing, repeating exactly each loop.
    std::mt19937 rng(7);
    // The generator's seed is fixed, so repeated calls draw the same noise and give the same clip.
    std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
    std::vector<float> grit(static_cast<std::size_t>(n));
    for (auto& g : grit) g = noise(rng);
    std::vector<float> out(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        double s = 0;
        for (const Partial& p : partials) s += p.amp * std::sin(kTwoPi * (p.hz * t + p.phase));
        // Swings between 0 and 1 once per firing. Squaring it below narrows the burst: a quarter
        // cycle from the peak it is 0.5, which leaves 0.25 of the noise.
        double pulse = 0.5 + 0.5 * std::cos(kTwoPi * firing * t);
        s += 0.12 * grit[static_cast<std::size_t>(i)] * pulse * pulse;
        // tanh rounds off the peaks and stays within -1..1, so the output never passes 0.45 either
        // way.
        out[static_cast<std::size_t>(i)] = static_cast<float>(0.45 * std::tanh(s));
    }
    return std::make_shared<AudioClip>(std::move(clipName), 1, kSampleRate, std::move(out));
}

std::shared_ptr<AudioClip> AudioClip::Melody(std::string clipName, const std::vector<Note>& notes, float bpm,
                                             float amplitude, double maxSeconds) {
    // Sample positions are counted in 64 bits and the clip stops at kMaxMelodySeconds: a long
    // melody, a tiny tempo or a huge note must never overflow an index.
    const double beat = 60.0 / (std::isfinite(bpm) ? std::max(bpm, 1.0f) : 1.0f);
    // Negative and non-finite lengths count as zero beats, so the start of a note never moves
    // backwards.
    auto beats = [](float b) { return std::isfinite(b) ? std::max(static_cast<double>(b), 0.0) : 0.0; };
    double totalBeats = 0;
    for (const Note& nt : notes) totalBeats += beats(nt.beats);
    // The limit is in frames: 300 seconds make 13,230,000. A non-finite maxSeconds counts as zero,
    // which still leaves a clip of one frame.
    const double limit = std::clamp(std::isfinite(maxSeconds) ? maxSeconds : 0.0, 0.0, kMaxMelodySeconds) * kSampleRate;
    // The minimum is taken before the conversion to an integer, so a huge total cannot overflow
    // it. Four beats at 120 bpm last 2 seconds, or 88200 frames.
    const auto n =
        static_cast<std::int64_t>(std::max(1.0, std::min(std::round(totalBeats * beat * kSampleRate), limit)));
    std::vector<float> out(static_cast<std::size_t>(n), 0.0f);
    // Note 69 is 440 Hz and every 12 notes double it, so 81 gives 880 Hz.
    auto midiHz = [](double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); };
    double startBeat = 0;
    for (const Note& nt : notes) {
        const double lengthBeats = beats(nt.beats);
        // Each start comes from the running sum of beats, not from rounded frame counts, so
        // rounding errors don't add up over a long tune.
        const double fromSample = startBeat * beat * kSampleRate;
        startBeat += lengthBeats;
        // Starts never decrease, so all later notes would lie past the end as well.
        if (fromSample >= static_cast<double>(n)) break;
        // A rest has already advanced startBeat above, so skipping it leaves silence of the right
        // length.
        if (nt.midi < 0 || lengthBeats <= 0) continue;
        const auto from = static_cast<std::int64_t>(fromSample);
        const auto count = static_cast<std::int64_t>(std::min(lengthBeats * beat * kSampleRate, limit));
        const double hz = midiHz(std::min(nt.midi, 127));
        const double len = static_cast<double>(count) / kSampleRate;
        for (std::int64_t i = 0; i < count && from + i < n; ++i) {
            const double t = static_cast<double>(i) / kSampleRate;
            // A plucked envelope: quick attack, exponential decay, short release at the end.
            double env = std::min(1.0, t / 0.01) * std::exp(-2.5 * t) * std::min(1.0, (len - t) / 0.03);
            double voice =
                std::sin(kTwoPi * hz * t) + 0.3 * std::sin(kTwoPi * 2 * hz * t) + 0.1 * std::sin(kTwoPi * 3 * hz * t);
            float& sample = out[static_cast<std::size_t>(from + i)];
            sample += static_cast<float>(amplitude * nt.velocity * env * voice * 0.7);
            // The pad: the note's fifth below, soft and steady, gives the tune a floor.
            double pad = std::sin(kTwoPi * hz * 0.5 * t) + 0.5 * std::sin(kTwoPi * hz * 0.75 * t);
            // The pad ignores the note's velocity. It fades in and out over 0.08 seconds, so it is
            // at zero where one note meets the next.
            sample += static_cast<float>(amplitude * 0.18 * std::min(1.0, std::min(t, len - t) / 0.08) * pad);
        }
    }
    // Amplitude and velocity are not limited here, so the sum of voice and pad can leave -1..1.
    for (auto& v : out) v = std::clamp(v, -1.0f, 1.0f);
    return std::make_shared<AudioClip>(std::move(clipName), 1, kSampleRate, std::move(out));
}

// Walks the chunks to find the format and the data, then converts the samples to floats in -1..1.
// On failure it sets error and returns null; on success it leaves error untouched.
std::shared_ptr<AudioClip> AudioClip::FromWavBytes(std::string clipName, const std::vector<std::uint8_t>& bytes,
                                                   std::string& error) {
    const std::uint8_t* p = bytes.data();
    const std::size_t size = bytes.size();
    if (size < 12 || std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WAVE", 4) != 0) {
        error = "not a RIFF WAVE file";
        return nullptr;
    }
    int format = 0, channelCount = 0, sampleRate = 0, bits = 0;
    const std::uint8_t* pcm = nullptr;
    std::size_t pcmSize = 0;
    for (std::size_t at = 12; at + 8 <= size;) {
        std::uint32_t chunk = ReadU32(p + at + 4);
        const std::uint8_t* body = p + at + 8;
        std::size_t avail = size - at - 8;
        // A chunk may declare more bytes than the file holds. Cutting the length to what is there
        // keeps reads inside the buffer and still plays the part of a shortened file that exists.
        std::size_t len = std::min<std::size_t>(chunk, avail);
        if (std::memcmp(p + at, "fmt ", 4) == 0 && len >= 16) {
            format = ReadU16(body);
            channelCount = ReadU16(body + 2);
            // A rate of 2^31 or more turns negative here and is refused by the check after the
            // loop.
            sampleRate = static_cast<int>(ReadU32(body + 4));
            bits = ReadU16(body + 14);
            if (format == 0xFFFE && len >= 26) format = ReadU16(body + 24);  // WAVE_FORMAT_EXTENSIBLE: the sub-format
        } else if (std::memcmp(p + at, "data", 4) == 0) {
            pcm = body;
            pcmSize = len;
        }
        // Chunks start at even offsets, so an odd length is followed by a pad byte: a 5-byte chunk
        // advances 8 + 5 + 1 = 14.
        at += 8 + static_cast<std::size_t>(chunk) + (chunk & 1);
        if (chunk > avail) break;
    }
    if (!pcm || channelCount < 1 || channelCount > 2 || sampleRate <= 0) {
        error = "the file has no usable format or data chunk";
        return nullptr;
    }
    // Format 1 is integer PCM and format 3 is floating point.
    const bool isFloat = format == 3 && bits == 32;
    if (!(format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) && !isFloat) {
        error = "unsupported sample format " + std::to_string(format) + " with " + std::to_string(bits) + " bits";
        return nullptr;
    }
    const std::size_t step = static_cast<std::size_t>(bits / 8);
    const std::size_t count = pcmSize / step;
    // Whole frames only: 7 bytes of 16-bit stereo hold 3 samples, of which 2 are kept.
    std::vector<float> out(count - count % static_cast<std::size_t>(channelCount));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const std::uint8_t* s = pcm + i * step;
        float v = 0;
        // Integers are divided by their negative full scale, so 16-bit -32768 gives -1 and 16384
        // gives 0.5. 8-bit samples are unsigned with silence at 128. 24-bit samples are built in
        // the top three bytes of an int and shifted back down, which carries the sign along.
        if (isFloat)
            std::memcpy(&v, s, 4);
        else if (bits == 8)
            v = (static_cast<float>(s[0]) - 128.0f) / 128.0f;
        else if (bits == 16)
            v = static_cast<float>(static_cast<std::int16_t>(ReadU16(s))) / 32768.0f;
        else if (bits == 24)
            v = static_cast<float>(
                    static_cast<std::int32_t>((s[0] << 8) | (s[1] << 16) | (static_cast<std::uint32_t>(s[2]) << 24)) >>
                    8) /
                8388608.0f;
        else
            v = static_cast<float>(static_cast<std::int32_t>(ReadU32(s))) / 2147483648.0f;
        // Matters for float files, whose samples may exceed full scale.
        out[i] = std::clamp(v, -1.0f, 1.0f);
    }
    return std::make_shared<AudioClip>(std::move(clipName), channelCount, sampleRate, std::move(out));
}

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Debug::LogError("AudioClip: cannot open " + path);
        return nullptr;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    // The clip is named after the file without folder or extension.
    auto clip = FromWavBytes(std::filesystem::path(path).stem().string(), bytes, error);
    if (!clip) Debug::LogError("AudioClip: cannot read " + path + ": " + error);
    return clip;
}

// The name is checked before it becomes part of a path, so a refused one never reaches the file
// system.
std::shared_ptr<AudioClip> AudioClip::Load(const std::string& contentName) {
    if (!Resources::IsSafeName(contentName)) {
        Debug::LogError("AudioClip: not a content name: " + contentName);
        return nullptr;
    }
    return FromFile((std::filesystem::path(Resources::AssetsDirectory()) / "audio" / (contentName + ".wav")).string());
}

}  // namespace engine
