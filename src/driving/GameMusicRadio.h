#pragma once
// GameMusicRadio: the cab radio. Play, pause, stop, next and previous over a track list that
// does not wrap at either end, a play/pause button pair (the one not applicable is hidden) and
// the play position as mm:ss, refreshed four times a second while a track plays.
//
// The tracks are `audioClips`, or, with a `library`, the library's list: its clips load off the
// frame (the current one as soon as the list is known, another when it is chosen, which then
// starts once it has loaded), and only the current track's clip is held. A track that ends moves on to the next; the
// last one stops.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class AudioSource;
class GameObject;
class Text;
}  // namespace engine
class RadioLibrary;

class GameMusicRadio : public engine::Component {
public:
    std::vector<std::shared_ptr<engine::AudioClip>> audioClips;
    int Current = 0;
    engine::Ref<engine::Text> DurationText;
    engine::Ref<engine::GameObject> PlayBtn;
    engine::Ref<engine::GameObject> PauseBtn;
    engine::Ref<engine::AudioSource> MusicPlayerSource;
    // Optional: where the tracks come from when the scene does not list them.
    std::shared_ptr<RadioLibrary> library;
    // Optional: shows the current track's name (as plain text).
    engine::Ref<engine::Text> TitleText;
    // Called with true when the radio starts playing and false when it stops, pauses or goes
    // away with its scene (the scene quietens its background music meanwhile).
    std::function<void(bool playing)> onPlayingChanged;

    void StartRadio();
    void StopRadio();
    void PlayCurrentTrack();
    void PauseCurrentTrack();
    void PlayNextTrack();
    void PlayPreviousTrack();
    void SetTrack(int i);
    void UpdateDuration();
    void PlayButton();
    void PauseButton();
    std::string formatedduration() const;
    // mm:ss of a play position in seconds (minutes may pass 99).
    static std::string FormatPosition(double seconds);

    int TrackCount() const;
    // True from play until pause or stop, including while the chosen track is still loading.
    bool isOn() const { return on; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void SetOn(bool value);
    void Assign(std::shared_ptr<engine::AudioClip> clip);
    void ShowTitle();
    void BeginPlayback();

    bool on = false;
    bool waitingForClip = false;
};
