#include "driving/GameMusicRadio.h"

#include <cmath>

#include "driving/RadioLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Format.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Text.h"

void GameMusicRadio::OnEnable() {
    if (MusicPlayerSource) return;
    engine::GameObject* player = gameObject().scene().CreateGameObject("MPlayer", &transform());
    auto* source = player->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    MusicPlayerSource = engine::Ref<engine::AudioSource>(source);
}

// A disabled source falls silent by itself; the radio is off with it.
void GameMusicRadio::OnDisable() {
    CancelInvoke();
    SetOn(false);
}

int GameMusicRadio::TrackCount() const { return library ? library->Count() : static_cast<int>(audioClips.size()); }

void GameMusicRadio::PlayButton() {
    if (PauseBtn) PauseBtn->SetActive(false);
    if (PlayBtn) PlayBtn->SetActive(true);
}

void GameMusicRadio::PauseButton() {
    if (PauseBtn) PauseBtn->SetActive(true);
    if (PlayBtn) PlayBtn->SetActive(false);
}

void GameMusicRadio::SetOn(bool value) {
    if (on == value) return;
    on = value;
    if (onPlayingChanged) onPlayingChanged(value);
}

void GameMusicRadio::SetTrack(int i) {
    if (!MusicPlayerSource) return;
    if (!library) {
        if (i >= 0 && i < static_cast<int>(audioClips.size())) Assign(audioClips[static_cast<std::size_t>(i)]);
        ShowTitle();
        return;
    }
    audioClips.resize(static_cast<std::size_t>(TrackCount()));
    if (i < 0 || i >= TrackCount()) return;
    // One decoded track at a time: a player's album would not fit in memory all at once.
    for (std::size_t k = 0; k < audioClips.size(); ++k)
        if (static_cast<int>(k) != i) audioClips[k].reset();
    Assign(audioClips[static_cast<std::size_t>(i)]);
    waitingForClip = !MusicPlayerSource->clip;
    if (waitingForClip) library->Request(i);
    ShowTitle();
}

void GameMusicRadio::Assign(std::shared_ptr<engine::AudioClip> clip) {
    // Another track starts from its beginning, also when the radio was paused in the last one.
    if (MusicPlayerSource->clip == clip) return;
    MusicPlayerSource->Stop();
    MusicPlayerSource->clip = std::move(clip);
}

void GameMusicRadio::ShowTitle() {
    if (!TitleText) return;
    std::string title;
    if (library && Current >= 0 && Current < library->Count())
        title = library->At(Current).title;
    else if (!library && Current >= 0 && Current < static_cast<int>(audioClips.size()) &&
             audioClips[static_cast<std::size_t>(Current)])
        title = audioClips[static_cast<std::size_t>(Current)]->name;
    // A file's name is shown as it is, never read as markup.
    TitleText->richText = false;
    TitleText->text = title;
}

void GameMusicRadio::StartRadio() {
    StopRadio();
    SetTrack(Current);
    PlayCurrentTrack();
}

void GameMusicRadio::StopRadio() {
    if (MusicPlayerSource && MusicPlayerSource->isPlaying()) MusicPlayerSource->Stop();
    PlayButton();
    CancelInvoke();
    SetOn(false);
}

void GameMusicRadio::BeginPlayback() {
    if (MusicPlayerSource && MusicPlayerSource->clip) MusicPlayerSource->Play();
}

void GameMusicRadio::PlayCurrentTrack() {
    if (!MusicPlayerSource) return;
    if (!MusicPlayerSource->clip) SetTrack(Current);
    BeginPlayback();
    PauseButton();
    SetOn(true);
    CancelInvoke();
    UpdateDuration();
    InvokeRepeating([this] { UpdateDuration(); }, 0.25f, 0.25f);
}

void GameMusicRadio::PauseCurrentTrack() {
    if (MusicPlayerSource && MusicPlayerSource->isPlaying()) MusicPlayerSource->Pause();
    PlayButton();
    CancelInvoke();
    SetOn(false);
}

void GameMusicRadio::PlayNextTrack() {
    if (Current + 1 >= TrackCount()) return;
    ++Current;
    StopRadio();
    SetTrack(Current);
    PlayCurrentTrack();
}

void GameMusicRadio::PlayPreviousTrack() {
    if (Current <= 0) return;
    --Current;
    StopRadio();
    SetTrack(Current);
    PlayCurrentTrack();
}

void GameMusicRadio::UpdateDuration() {
    if (DurationText) DurationText->text = formatedduration();
}

std::string GameMusicRadio::FormatPosition(double seconds) {
    const double p = std::max(seconds, 0.0);
    const long long minutes = static_cast<long long>(std::floor(p / 60.0));
    const long long secs = static_cast<long long>(std::floor(std::fmod(p, 60.0)));
    return engine::FormatPadded(minutes, 2) + ":" + engine::FormatPadded(secs, 2);
}

std::string GameMusicRadio::formatedduration() const {
    return FormatPosition(MusicPlayerSource ? MusicPlayerSource->timeAsDouble() : 0.0);
}

void GameMusicRadio::Update() {
    if (!MusicPlayerSource) return;
    if (library) {
        const bool wasListed = library->Listed();
        // The current track loads as soon as the list is known, so a press of play is heard at once.
        if (wasListed && !MusicPlayerSource->clip && !waitingForClip && TrackCount() > 0) SetTrack(Current);
        if (waitingForClip) {
            std::shared_ptr<engine::AudioClip> clip;
            switch (library->Poll(Current, clip)) {
                case RadioLibrary::Status::Pending:
                    break;
                case RadioLibrary::Status::Ready:
                    waitingForClip = false;
                    audioClips[static_cast<std::size_t>(Current)] = clip;
                    Assign(clip);
                    if (on) BeginPlayback();
                    break;
                case RadioLibrary::Status::Failed:
                    // The next track has moved into this place; at the end, the last one before it.
                    waitingForClip = false;
                    audioClips.assign(static_cast<std::size_t>(TrackCount()), nullptr);
                    Current = std::min(Current, TrackCount() - 1);
                    SetTrack(Current);
                    break;
            }
            return;
        }
    }
    // A track that played to its end hands on to the next; the last one stops the radio.
    if (on && MusicPlayerSource->clip && !MusicPlayerSource->isPlaying() && !MusicPlayerSource->isPaused()) {
        if (Current + 1 < TrackCount())
            PlayNextTrack();
        else {
            StopRadio();
            UpdateDuration();
        }
    }
}
