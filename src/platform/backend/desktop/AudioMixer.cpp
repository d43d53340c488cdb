/*
 * Carries the state of the enabled sources from the game thread to SDL's audio thread and sums it
 * into stereo output. Sync builds a list of voices outside the lock and swaps it in under the
 * lock; the callback runs Mix, which takes the newest list, matches it by key with the voices
 * already playing and moves its own cursors on. A voice absent from the newest list is dropped,
 * which is how stopped or held sources fall silent.
 */
#include "platform/backend/desktop/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"

namespace engine {

AudioMixer::~AudioMixer() {
    // The callback uses this object's members, so the device is closed before they are destroyed.
    if (device) SDL_CloseAudioDevice(device);
}

bool AudioMixer::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &AudioMixer::Callback;
    want.userdata = this;
    // Only the frequency may differ from the request, so Mix can count on stereo floats; each
    // voice's step absorbs another rate.
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (!device) {
        error = SDL_GetError();
        return false;
    }
    rate = have.freq;
    // SDL opens a device paused: the callback first runs after this, with the rate already set.
    SDL_PauseAudioDevice(device, 0);
    return true;
}

void AudioMixer::Sync() {
    if (!device) return;
    snapshot.clear();
    for (AudioSource* s : AudioSource::Enabled()) {
        if (s->HeldByListener()) continue;
        const float volume = s->EffectiveVolume();
        const float pan = std::clamp(s->panStereo, -1.0f, 1.0f);
        // Equal-power pan.
        const float left = std::cos((pan + 1) * 0.25f * 3.14159265f) * 1.41421356f;
        // In the centre both sides get 0.707 × 1.414 = 1, so an unpanned source keeps its volume;
        // hard left gives 1.414 and 0.
        const float right = std::sin((pan + 1) * 0.25f * 3.14159265f) * 1.41421356f;
        auto key = reinterpret_cast<std::uint64_t>(s);
        if (s->isPlaying() && s->clip && s->clip->samples() > 0) {
            Voice v;
            v.key = key;
            v.clip = s->clip;
            v.seek = s->seekCount();
            v.startFrame = s->timeAsDouble() * s->clip->frequency();
            // A 22050 Hz clip at pitch 2 on a 44100 Hz device moves 2 × 22050 / 44100 = 1 clip
            // frame per output frame.
            v.step = static_cast<double>(s->pitch) * s->clip->frequency() / rate;
            v.gainLeft = volume * left;
            v.gainRight = volume * right;
            v.loop = s->loop;
            snapshot.push_back(std::move(v));
        }
        for (const AudioSource::OneShot& shot : s->oneShots()) {
            Voice v;
            v.key = shot.id | (1ull << 63);  // one-shot ids never collide with a source's address
            v.clip = shot.clip;
            v.seek = 0;
            v.startFrame = shot.time * shot.clip->frequency();
            v.step = std::fabs(static_cast<double>(s->pitch)) * shot.clip->frequency() / rate;
            v.gainLeft = volume * shot.volumeScale * left;
            v.gainRight = volume * shot.volumeScale * right;
            snapshot.push_back(std::move(v));
        }
    }
    std::lock_guard<std::mutex> guard(lock);
    // A swap holds the lock only briefly, so the audio thread hardly waits, and the old vector's
    // storage serves the next frame.
    pending.swap(snapshot);
    pendingFresh = true;
}

void AudioMixer::Callback(void* self, Uint8* stream, int length) {
    auto* mixer = static_cast<AudioMixer*>(self);
    // SDL counts in bytes and a stereo float frame takes 8, so 8192 bytes are 1024 frames.
    mixer->Mix(reinterpret_cast<float*>(stream), length / static_cast<int>(sizeof(float) * 2));
}

void AudioMixer::Mix(float* out, int frames) {
    std::memset(out, 0, static_cast<std::size_t>(frames) * 2 * sizeof(float));
    {
        // Take the newest snapshot: keep the cursor of every voice that goes on unseeked.
        std::lock_guard<std::mutex> guard(lock);
        if (pendingFresh) {
            nextPlaying.clear();
            for (Voice& v : pending) {
                Playing p;
                auto it = std::find_if(playing.begin(), playing.end(),
                                       [&](const Playing& q) { return q.voice.key == v.key; });
                // The game's position moves once per frame, so following it would be heard as
                // jumps; it is taken over only for a new key, another clip or a changed seek
                // count.
                const bool same = it != playing.end() && it->voice.clip == v.clip && it->voice.seek == v.seek;
                if (same) {
                    if (it->ended) continue;
                    p.cursor = it->cursor;
                    p.gainLeft = it->gainLeft;
                    p.gainRight = it->gainRight;
                } else {
                    // The gains stay at 0 here, so a new or seeked voice rises from silence over
                    // its first buffer.
                    p.cursor = v.startFrame;
                }
                p.voice = v;
                nextPlaying.push_back(std::move(p));
            }
            playing.swap(nextPlaying);
            pendingFresh = false;
        }
    }
    for (Playing& p : playing) {
        if (p.ended || !p.voice.clip) continue;
        const AudioClip& clip = *p.voice.clip;
        const int n = clip.samples();
        const int channels = clip.channels();
        const float gl0 = p.gainLeft, gr0 = p.gainRight;
        const float gl1 = p.voice.gainLeft, gr1 = p.voice.gainRight;  // the listener's volume is in them
        const double step = p.voice.step;
        for (int i = 0; i < frames; ++i) {
            if (!p.voice.loop && (p.cursor >= n || p.cursor < 0)) {
                p.ended = true;
                break;
            }
            const float t = static_cast<float>(i) / static_cast<float>(frames);
            const float gl = gl0 + (gl1 - gl0) * t, gr = gr0 + (gr1 - gr0) * t;
            const float left = clip.Sample(p.cursor, 0, p.voice.loop);
            const float right = channels > 1 ? clip.Sample(p.cursor, 1, p.voice.loop) : left;
            out[i * 2] += left * gl;
            out[i * 2 + 1] += right * gr;
            p.cursor += step;
            if (p.voice.loop && n > 0) {
                // Wraps by whole lengths at once: with n = 100 a cursor of 250 becomes 50, and -30
                // becomes 70.
                if (p.cursor >= n)
                    p.cursor -= n * std::floor(p.cursor / n);
                else if (p.cursor < 0)
                    p.cursor += n * std::ceil(-p.cursor / n);
            }
        }
        // The next buffer's ramp starts from the gains this one was heading for.
        p.gainLeft = gl1;
        p.gainRight = gr1;
    }
    // A soft knee above 0.75, so many sources at once saturate gently instead of clipping hard.
    for (int i = 0; i < frames * 2; ++i) {
        float v = out[i], a = std::fabs(v);
        // A sum of 1.0 becomes 0.75 + 0.25 × tanh(1), about 0.94, and the result never exceeds 1.
        // The slope at 0.75 is 1, so the curve joins the straight part without a kink.
        if (a > 0.75f) out[i] = std::copysign(0.75f + 0.25f * std::tanh((a - 0.75f) * 4.0f), v);
    }
}

}  // namespace engine
