#pragma once
// MusicTrack: the background music as content. assets/music.json holds the melody (MIDI notes,
// beats, loudness) and tempo, synthesised over a soft chord pad when the game starts:
//
//   { "name": "HaulwayTheme", "bpm": 96, "notes": [[64, 1, 0.8], [-1, 0.5, 0], ...] }
//
// A note below 0 is a rest. The synthesised track is cached in the save directory
// (<save dir>/cache/music.clip) and made again only when the content or the synthesiser changes;
// MusicTrackLoader reads or makes it on a worker thread, off the start-up frame.
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"

struct MusicTrack {
    static constexpr const char* ResourceName = "music";
    // The track, or null with an error line when the file is missing or malformed (the game
    // then runs silent; nothing else depends on the music).
    static std::shared_ptr<engine::AudioClip> Load(const std::string& resourceName = ResourceName);
    static std::shared_ptr<engine::AudioClip> Parse(std::string_view json, std::string& error);

    // The cache file of a track under a save directory.
    static std::filesystem::path CacheFile(const std::filesystem::path& saveDirectory,
                                           const std::string& resourceName = ResourceName);
    struct Cached {
        std::shared_ptr<engine::AudioClip> clip;  // null for a bad track (error says why)
        std::string error;
        std::string cacheProblem;  // a cache file that could not be used or written, for the log
    };
    // The track `json` describes, from `cacheFile` when that holds this very track, else
    // synthesised and stored there (an empty path: synthesised only). Logs nothing and touches
    // no engine state, so it may run on a worker thread.
    static Cached LoadCached(const std::string& json, const std::filesystem::path& cacheFile);
};

// Puts the theme on the music source of its object once a worker has read or made it, so no
// frame waits for the synthesiser; the music starts then if the player has it on. Removes itself
// when done. Only the start-up scene adds it, and only when sound is heard (AudioOutput).
class MusicTrackLoader : public engine::Component {
public:
    // Starts the worker; `saveDirectory` empty: no cache.
    void Begin(const std::string& saveDirectory, const std::string& resourceName = MusicTrack::ResourceName);
    bool Loading() const { return pending.valid(); }

protected:
    void Update() override;

private:
    std::string resource;
    std::future<MusicTrack::Cached> pending;
};
