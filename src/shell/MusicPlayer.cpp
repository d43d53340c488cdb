/*
 * Drives the looping state of one audio source and the listener's master volume. SetMusic records
 * the choice even without a source, so it can be applied later.
 */
#include "shell/MusicPlayer.h"

#include "platform/audio/AudioListener.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ProcessState.h"

namespace Pluginss {

namespace {
// Registered with ProcessState so that the static instance can be cleared from outside this class.
void ForgetPlayer() { MusicPlayer::instance.Reset(); }
const bool registered = engine::ProcessState::Register("MusicPlayer", &ForgetPlayer);
}  // namespace

// Adds a source only if the object has none, so enabling again does not stack a second one.
void MusicPlayer::OnEnable() {
    if (!BackgroundMusicPlayer()) gameObject().AddComponent<engine::AudioSource>();
}

void MusicPlayer::SetVolumeValue(float vol) {
    volume = vol;
    engine::AudioListener::SetVolume(vol);
}

void MusicPlayer::SetMusic(bool isOn) {
    music = isOn;
    engine::AudioSource* source = BackgroundMusicPlayer();
    if (!source) return;
    // Play() on a playing source would restart the track; only a stopped or paused one starts.
    if (isOn && !source->isPlaying())
        source->Play();
    else if (!isOn && source->isPlaying())
        source->Pause();
}

float MusicPlayer::PresetVolume(VolumeTypes value) {
    switch (value) {
        case VolumeTypes::Full:
            return 1.0f;
        case VolumeTypes::Medium:
            return 0.5f;
        case VolumeTypes::Low:
            return 0.3f;
    }
    // Reached only by a value outside the enum, which counts as full volume.
    return 1.0f;
}

void MusicPlayer::SetVolume(VolumeTypes value) { engine::AudioListener::SetVolume(PresetVolume(value)); }

}  // namespace Pluginss
