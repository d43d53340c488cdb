#pragma once
// MusicTrack: the background music as content. assets/music.json holds the melody (MIDI notes,
// beats, loudness) and tempo, synthesised over a soft chord pad when the game starts:
//
//   { "name": "HaulwayTheme", "bpm": 96, "notes": [[64, 1, 0.8], [-1, 0.5, 0], ...] }
//
// A note below 0 is a rest.
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"

struct MusicTrack {
    static constexpr const char* ResourceName = "music";
    // The track, or null with an error line when the file is missing or malformed (the game
    // then runs silent; nothing else depends on the music).
    static std::shared_ptr<engine::AudioClip> Load(const std::string& resourceName = ResourceName);
    static std::shared_ptr<engine::AudioClip> Parse(std::string_view json, std::string& error);
};
