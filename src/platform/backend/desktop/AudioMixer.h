#pragma once
// AudioMixer: plays the enabled AudioSources through one SDL audio device (44.1 kHz stereo
// float). The game thread hands the mixer a snapshot of what should sound once per frame
// (Sync); the audio thread keeps its own playback cursor per voice, so the sound runs smoothly
// between frames, and moves it only when the source was started or seeked (its seekCount
// changed). Volume and pan changes are ramped over one buffer to avoid clicks.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <SDL.h>

namespace engine {

class AudioClip;

class AudioMixer {
public:
    AudioMixer() = default;
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // Opens the default output device; false (with `error`) when there is none: the game then
    // runs silent.
    bool Open(std::string& error);
    bool isOpen() const { return device != 0; }
    // Takes the sources' state of this frame. Game thread only.
    void Sync();

private:
    struct Voice {
        std::uint64_t key = 0;  // the source (or one-shot) it plays
        std::shared_ptr<const AudioClip> clip;
        std::uint64_t seek = 0;  // the source's seekCount when the cursor was last set
        double startFrame = 0;   // where a new or seeked voice starts, in clip frames
        double step = 1;         // clip frames per output frame (pitch x rate ratio)
        float gainLeft = 0, gainRight = 0;
        bool loop = false;
    };
    struct Playing {
        Voice voice;
        double cursor = 0;
        float gainLeft = 0, gainRight = 0;  // what was last applied, for ramps
        bool ended = false;
    };
    static void Callback(void* self, Uint8* stream, int length);
    void Mix(float* out, int frames);

    SDL_AudioDeviceID device = 0;
    int rate = 44100;
    std::mutex lock;
    std::vector<Voice> pending;  // written by Sync under the lock
    bool pendingFresh = false;
    std::vector<Voice> snapshot;   // the game thread's scratch
    std::vector<Playing> playing;  // audio thread only
    std::vector<Playing> nextPlaying;
};

}  // namespace engine
