#pragma once
// AudioClip: a sound as float samples (interleaved when stereo) at a sample rate. Clips are
// immutable once made and shared by std::shared_ptr, so the desktop mixer can read them from its
// own thread while the game holds them.
//
// Content clips are synthesised here (tones, the engine loop, the menu theme) or read from
// WAV files in assets/audio/.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class Waveform { Sine, Square, Triangle, Saw };

class AudioClip {
public:
    // A note of a melody: MIDI note number (60 is middle C; below 0 a rest), length in beats,
    // loudness 0..1.
    struct Note {
        int midi = 60;
        float beats = 1.0f;
        float velocity = 0.8f;
    };

    const std::string name;

    AudioClip(std::string clipName, int channelCount, int sampleRate, std::vector<float> interleaved);

    int channels() const { return channelCount; }
    int frequency() const { return rate; }
    // Sample frames (one per channel each).
    int samples() const { return static_cast<int>(data.size() / static_cast<std::size_t>(channelCount)); }
    float length() const { return static_cast<float>(samples()) / static_cast<float>(rate); }
    const std::vector<float>& Data() const { return data; }
    // The sample of channel `channel` at a frame, with linear interpolation between frames;
    // `wrap` reads a looping clip across its end.
    float Sample(double frame, int channel, bool wrap) const;

    static constexpr int kSampleRate = 44100;
    // Cached synthesised clips are keyed by this (ClipCache): bump it whenever Tone, EngineLoop or
    // Melody come to sound different for the same input, so no cache serves the old sound.
    static constexpr std::uint32_t kSynthesiserVersion = 1;

    // A tone with 5 ms fades at both ends so it starts and stops without a click.
    static std::shared_ptr<AudioClip> Tone(std::string clipName, float hertz, float seconds, float amplitude = 0.5f,
                                           Waveform shape = Waveform::Sine);
    // A seamless loop of a diesel engine at idle (about 30 firings a second); played faster with
    // the source's pitch as the engine speeds up.
    static std::shared_ptr<AudioClip> EngineLoop(std::string clipName, float seconds = 1.0f);
    // The longest melody Melody synthesises; the notes past it are cut off (a clip of this
    // length is about 53 MB of samples).
    static constexpr double kMaxMelodySeconds = 300.0;
    // A melody over a soft chord pad, at `bpm` beats per minute; loops cleanly at its end.
    // Never longer than maxSeconds (at most kMaxMelodySeconds).
    static std::shared_ptr<AudioClip> Melody(std::string clipName, const std::vector<Note>& notes, float bpm,
                                             float amplitude = 0.35f, double maxSeconds = kMaxMelodySeconds);
    // A WAV file (PCM 8, 16, 24 or 32 bit, or 32-bit float; mono or stereo). Null, with an
    // error line, when the file is missing or not a WAV this reads.
    static std::shared_ptr<AudioClip> FromFile(const std::string& path);
    static std::shared_ptr<AudioClip> FromWavBytes(std::string clipName, const std::vector<std::uint8_t>& bytes,
                                                   std::string& error);
    // assets/audio/<name>.wav.
    static std::shared_ptr<AudioClip> Load(const std::string& contentName);

private:
    int channelCount;
    int rate;
    std::vector<float> data;
};

}  // namespace engine
