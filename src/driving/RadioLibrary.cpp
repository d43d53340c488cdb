/*
 * Supplies the radio with a track list and decoded clips without blocking the caller's frame. The
 * constructor starts the folder listing on a worker, and Listed collects it, falling back to the
 * synthesised tunes when it is empty. Request then starts one load at a time, and Poll hands over
 * its clip or drops the track. Workers get copies of what they need, so the list and the current
 * load are touched only from the calling side.
 */
#include "driving/RadioLibrary.h"

#include <algorithm>
#include <chrono>
#include <system_error>

#include "platform/engine/Debug.h"

namespace fs = std::filesystem;
using engine::AudioClip;
using engine::AudioFileDecoder;

namespace {

bool Done(const std::future<AudioFileDecoder::Result>& f) {
    return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

// A tune from a seed: a melody walking a pentatonic scale in phrases of eight notes, each phrase
// answered by a variation of itself, over the synthesiser's pad.
std::vector<AudioClip::Note> Tune(std::uint32_t seed, int root, int bars) {
    static constexpr int scale[] = {0, 2, 4, 7, 9, 12, 14, 16, 19, 21};
    auto next = [&seed] {
        // The low bits of such a generator repeat in very short cycles, so they are shifted out
        // before the callers take remainders.
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    std::vector<AudioClip::Note> notes;
    int degree = 3;
    for (int bar = 0; bar < bars; bar += 2) {
        std::vector<AudioClip::Note> phrase;
        float beats = 0;
        while (beats < 4) {
            // Moves at most two scale steps either way; the clamp keeps the index inside the
            // ten-entry scale.
            degree = std::clamp(degree + static_cast<int>(next() % 5) - 2, 0, 9);
            float len = (next() % 3 == 0) ? 1.0f : 0.5f;
            // Cuts the last note so that a phrase is exactly four beats: with its answer it fills
            // the two bars the loop advances by.
            if (beats + len > 4) len = 4 - beats;
            const bool rest = next() % 9 == 0;
            phrase.push_back({rest ? -1 : root + scale[degree], len, 0.55f + static_cast<float>(next() % 25) / 100.0f});
            beats += len;
        }
        notes.insert(notes.end(), phrase.begin(), phrase.end());
        // The answer: the same rhythm, its last notes moved towards the root.
        for (std::size_t i = 0; i < phrase.size(); ++i) {
            AudioClip::Note n = phrase[i];
            // Only the last three notes change, and rests stay rests. If the phrase ended on
            // degree 5, they take degrees 2, 3 and 4.
            if (n.midi >= 0 && i + 3 >= phrase.size())
                n.midi = root + scale[std::max(0, degree - static_cast<int>(phrase.size() - i))];
            notes.push_back(n);
        }
    }
    notes.push_back({root, 2, 0.7f});
    notes.push_back({-1, 2, 0});
    return notes;
}

struct TuneSpec {
    const char* title;
    std::uint32_t seed;
    int root;
    float bpm;
};
constexpr TuneSpec kTunes[RadioLibrary::kBuiltInCount] = {{"Open Road", 11, 62, 104},
                                                          {"Night Haul", 23, 57, 84},
                                                          {"Diesel Sunrise", 37, 64, 112},
                                                          {"Long Way Home", 41, 60, 92},
                                                          {"Chrome and Dust", 53, 59, 120}};

}  // namespace

RadioLibrary::RadioLibrary(fs::path musicFolder) : folder(std::move(musicFolder)) {
    if (folder.empty()) {
        tracks = BuiltInTracks();
        listed = true;
        return;
    }
    listing = std::async(std::launch::async, [dir = folder] { return ListFolder(dir); });
}

RadioLibrary::~RadioLibrary() {
    // The flag must be set before the members go: a future from std::async blocks in its
    // destructor until its task has ended.
    if (load) load->cancel->store(true);
}

bool RadioLibrary::IsMusicFile(const fs::path& file) {
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".ogg" || ext == ".oga" || ext == ".opus" || ext == ".mp3" || ext == ".flac" || ext == ".wav";
}

std::vector<RadioLibrary::Track> RadioLibrary::ListFolder(const fs::path& dir) {
    std::vector<Track> found;
    std::error_code ec;
    fs::directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec);
    // A folder that can't be opened sets ec, so the loop never runs and the list is empty. An
    // error while advancing ends the loop but keeps the files found so far.
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const fs::path name = it->path().filename();
        if (!IsMusicFile(name)) continue;
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        // The entry's own name joined to the folder: a path inside it, whatever the name holds.
        found.push_back({name.stem().string(), dir / name, -1});
    }
    std::sort(found.begin(), found.end(),
              [](const Track& a, const Track& b) { return a.file.filename() < b.file.filename(); });
    return found;
}

std::vector<RadioLibrary::Track> RadioLibrary::BuiltInTracks() {
    std::vector<Track> list;
    for (int i = 0; i < kBuiltInCount; ++i) list.push_back({kTunes[i].title, {}, i});
    return list;
}

std::shared_ptr<AudioClip> RadioLibrary::BuiltInClip(int index) {
    const TuneSpec& t = kTunes[std::clamp(index, 0, kBuiltInCount - 1)];
    return AudioClip::Melody(t.title, Tune(t.seed, t.root, 32), t.bpm, 0.3f);
}

bool RadioLibrary::Listed() {
    if (listed) return true;
    if (listing.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
    // get() may be called only once on this future; the listed flag keeps later calls away from
    // it.
    tracks = listing.get();
    listed = true;
    if (tracks.empty())
        tracks = BuiltInTracks();
    else
        engine::Debug::Log("Radio: " + std::to_string(tracks.size()) + " tracks in " + folder.string());
    return true;
}

void RadioLibrary::Request(int index) {
    if (!Listed() || index < 0 || index >= Count()) return;
    // Asking again for the same track keeps its load, even a finished one that Poll has not
    // collected yet.
    if (load && load->index == index) return;
    if (load) {
        load->cancel->store(true);
        // Overwriting the load with its future still inside would block here until the old task
        // ended, so the future is moved out first.
        abandoned.push_back(std::move(load->result));
    }
    // Abandoned loads that have ended are let go.
    std::erase_if(abandoned, [](const auto& f) { return Done(f); });
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    // A copy, because Drop or a new list may change the tracks while the worker runs.
    const Track track = At(index);
    load = Load{index, cancel, std::async(std::launch::async, [track, cancel] {
                    if (track.builtIn >= 0) return AudioFileDecoder::Result{BuiltInClip(track.builtIn), {}, false};
                    return AudioFileDecoder::Decode(track.file.string(), AudioFileDecoder::kDefaultMaxSeconds,
                                                    cancel.get());
                })};
}

RadioLibrary::Status RadioLibrary::Poll(int index, std::shared_ptr<AudioClip>& clip) {
    // Pending also covers a track that was never requested, or whose clip was already handed over,
    // so a caller must Request before polling.
    if (!load || load->index != index || !Done(load->result)) return Status::Pending;
    AudioFileDecoder::Result result = load->result.get();
    // Cleared before Drop shifts the list, so no load is left holding an index that now means
    // another track.
    load.reset();
    if (!result.clip) {
        Drop(index, result.error);
        return Status::Failed;
    }
    if (result.truncated)
        engine::Debug::Log("Radio: \"" + At(index).file.filename().string() +
                           "\" is longer than the radio holds; it plays its first 15 minutes");
    clip = std::move(result.clip);
    return Status::Ready;
}

void RadioLibrary::Drop(int index, const std::string& why) {
    engine::Debug::LogError("Radio: skipping \"" + At(index).file.filename().string() + "\", it does not decode (" +
                            why + ")");
    tracks.erase(tracks.begin() + index);
    if (tracks.empty()) tracks = BuiltInTracks();
}
