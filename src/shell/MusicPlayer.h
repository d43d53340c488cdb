#pragma once
// MusicPlayer: the one persistent background-music player and the master volume. It plays the
// audio source on its own object; pausing keeps the track's position, so music switched off and
// on again resumes where it stopped.
#include <string_view>
#include <utility>

#include "platform/audio/AudioSource.h"
#include "platform/engine/EnumNames.h"
#include "shell/ComponentSingleton.h"

namespace Pluginss {

class MusicPlayer : public ComponentSingleton<MusicPlayer> {
public:
    enum class VolumeTypes { Full = 0, Medium = 1, Low = 2 };

    float volume = 0;
    bool music = true;
    bool sfx = true;

    engine::AudioSource* BackgroundMusicPlayer() const { return GetComponent<engine::AudioSource>(); }
    bool IsMusic() const { return music; }
    static bool IsSfx() { return Instance()->sfx; }

    // The master (listener) volume.
    void SetVolumeValue(float vol);
    void SetMusic(bool isOn);
    // Kept for the effects' owners; nothing here plays effects.
    void SetSFX(bool isOn) { sfx = isOn; }
    // A preset master volume (not stored).
    void SetVolume(VolumeTypes value);
    static float PresetVolume(VolumeTypes value);

protected:
    void OnEnable() override;
};

}  // namespace Pluginss

template <>
struct engine::EnumTable<Pluginss::MusicPlayer::VolumeTypes> {
    using V = Pluginss::MusicPlayer::VolumeTypes;
    static constexpr std::pair<V, std::string_view> entries[] = {
        {V::Full, "Full"}, {V::Medium, "Medium"}, {V::Low, "Low"}};
};
