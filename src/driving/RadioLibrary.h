#pragma once
// RadioLibrary: the cab radio's tracks. The player's own music is every Ogg, Opus, MP3, FLAC and
// WAV file directly in the music folder (<save dir>/music), in name order; with none there the
// radio plays its built-in tunes, synthesised like the menu theme.
//
// Listing the folder and decoding a track both run on a worker thread so a frame never waits for
// the disk: Listed() and Poll() are asked each frame. Only file names read from the folder itself
// are opened, each as a path inside it; nothing else the folder holds (sub-folders, other files)
// is looked at. A file that does not decode is dropped from the list with one log line naming it;
// when no file is left the built-in tunes take over.
#include <atomic>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioFileDecoder.h"

class RadioLibrary {
public:
    struct Track {
        std::string title;
        std::filesystem::path file;  // empty for a built-in tune
        int builtIn = -1;
    };
    enum class Status { Pending, Ready, Failed };

    static constexpr int kBuiltInCount = 5;

    // An empty folder path gives the built-in tunes only.
    explicit RadioLibrary(std::filesystem::path musicFolder);
    ~RadioLibrary();
    RadioLibrary(const RadioLibrary&) = delete;
    RadioLibrary& operator=(const RadioLibrary&) = delete;

    // True once the list is known (at once for built-ins only).
    bool Listed();
    int Count() const { return static_cast<int>(tracks.size()); }
    const Track& At(int index) const { return tracks[static_cast<std::size_t>(index)]; }
    bool PlaysOwnMusic() const { return !tracks.empty() && tracks.front().builtIn < 0; }

    // Starts loading track `index`; a load still running for another track is abandoned.
    void Request(int index);
    // The state of the load of track `index`: Ready hands over the clip; Failed has dropped the
    // track from the list (the tracks after it move up one).
    Status Poll(int index, std::shared_ptr<engine::AudioClip>& clip);

    static bool IsMusicFile(const std::filesystem::path& file);
    static std::vector<Track> BuiltInTracks();
    // Built-in tune `index` (0 .. kBuiltInCount - 1), synthesised on the spot.
    static std::shared_ptr<engine::AudioClip> BuiltInClip(int index);
    // The music files of a folder, sorted by name; no folder: none.
    static std::vector<Track> ListFolder(const std::filesystem::path& folder);

private:
    struct Load {
        int index = -1;
        std::shared_ptr<std::atomic<bool>> cancel;
        std::future<engine::AudioFileDecoder::Result> result;
    };
    void Drop(int index, const std::string& why);

    std::filesystem::path folder;
    std::future<std::vector<Track>> listing;
    bool listed = false;
    std::vector<Track> tracks;
    std::optional<Load> load;
    // Abandoned loads finish on their own; kept so that the library waits for them when it goes.
    std::vector<std::future<engine::AudioFileDecoder::Result>> abandoned;
};
