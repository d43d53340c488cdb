/*
 * Turns JSON note lists into audio clips, either at once through MusicTrack::Load or in the
 * background through MusicTrackLoader. Both routes pass the text through ParseTrack, which refuses
 * the whole melody at the first bad value, and hand the result to the synthesiser. In the
 * background route Begin reads the text and starts a worker, LoadCached takes the clip from the
 * cache or makes it, and Update polls for the result and puts the clip on the audio source. The
 * worker only returns a result; logging and component access stay in Begin and Update.
 */
#include "shell/MusicTrack.h"

#include <chrono>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipCache.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "shell/MusicPlayer.h"

namespace {

// Melodies past these are refused as a whole: the synthesiser would have to cut them off.
constexpr std::size_t kMaxNotes = 20000;

// A melody that has passed ParseTrack: at least one note, at most kMaxNotes, and a tempo from 20
// to 400.
struct Melody {
    std::string name;
    std::vector<engine::AudioClip::Note> notes;
    float bpm = 0;
};

std::optional<Melody> ParseTrack(std::string_view json, std::string& error) {
    // With exceptions turned off, broken syntax yields a discarded value, so it ends in the same
    // error as valid JSON that is not an object.
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    auto bpm = doc.find("bpm");
    auto notes = doc.find("notes");
    // The type test comes first because get<double>() throws on a value that is not a number.
    if (bpm == doc.end() || !bpm->is_number() || bpm->get<double>() < 20 || bpm->get<double>() > 400) {
        error = "bpm must be a number from 20 to 400";
        return std::nullopt;
    }
    if (notes == doc.end() || !notes->is_array() || notes->empty()) {
        error = "notes must be a non-empty list";
        return std::nullopt;
    }
    if (notes->size() > kMaxNotes) {
        error = "notes has " + std::to_string(notes->size()) + " notes, more than " + std::to_string(kMaxNotes);
        return std::nullopt;
    }
    std::string name = "Music";
    if (auto field = doc.find("name"); field != doc.end()) {
        if (!field->is_string()) {
            error = "name must be a text";
            return std::nullopt;
        }
        name = field->get<std::string>();
    }
    std::vector<engine::AudioClip::Note> melody;
    double totalBeats = 0;
    for (std::size_t i = 0; i < notes->size(); ++i) {
        const auto& n = (*notes)[i];
        // The order matters: the list and its length of 3 are confirmed before n[0] to n[2] are
        // indexed, and each type before its get. [64, 1, 0.8] and the rest [-1, 0.5, 0] pass; [60,
        // 0, 1] fails because its beats must be above 0.
        const bool fits = n.is_array() && n.size() == 3 && n[0].is_number_integer() && n[1].is_number() &&
                          n[2].is_number() && n[0].get<std::int64_t>() >= -1 && n[0].get<std::int64_t>() <= 127 &&
                          n[1].get<double>() > 0 && n[1].get<double>() <= 64 && n[2].get<double>() >= 0 &&
                          n[2].get<double>() <= 1;
        if (!fits) {
            error = "note " + std::to_string(i) +
                    " is not [midi (-1 for a rest, up to 127), beats (> 0, <= 64), velocity (0 to 1)]";
            return std::nullopt;
        }
        totalBeats += n[1].get<double>();
        melody.push_back({static_cast<int>(n[0].get<std::int64_t>()), n[1].get<float>(), n[2].get<float>()});
    }
    // Rests count towards the length too. At 96 bpm, 192 beats last 192 * 60 / 96 = 120 s.
    const double seconds = totalBeats * 60.0 / bpm->get<double>();
    if (seconds > engine::AudioClip::kMaxMelodySeconds) {
        error = "the melody lasts " + std::to_string(static_cast<long>(seconds)) + " s, longer than " +
                std::to_string(static_cast<long>(engine::AudioClip::kMaxMelodySeconds)) + " s";
        return std::nullopt;
    }
    return Melody{name, std::move(melody), bpm->get<float>()};
}

// Every check above comes before a value is read; this only keeps a missed one from taking the
// game down.
std::optional<Melody> SafeParse(std::string_view json, std::string& error) {
    try {
        return ParseTrack(json, error);
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

std::shared_ptr<engine::AudioClip> Synthesise(const Melody& m) {
    return engine::AudioClip::Melody(m.name, m.notes, m.bpm);
}

}  // namespace

std::shared_ptr<engine::AudioClip> MusicTrack::Parse(std::string_view json, std::string& error) {
    auto melody = SafeParse(json, error);
    return melody ? Synthesise(*melody) : nullptr;
}

std::filesystem::path MusicTrack::CacheFile(const std::filesystem::path& saveDirectory,
                                            const std::string& resourceName) {
    return saveDirectory / "cache" / (resourceName + ".clip");
}

MusicTrack::Cached MusicTrack::LoadCached(const std::string& json, const std::filesystem::path& cacheFile) {
    Cached out;
    // Parsing comes before the cache is consulted, so a refused track never reaches the cache
    // file.
    auto melody = SafeParse(json, out.error);
    if (!melody) return out;
    if (cacheFile.empty()) {
        out.clip = Synthesise(*melody);
        return out;
    }
    // The content and every setting the synthesiser is called with.
    const std::string settings = std::to_string(engine::AudioClip::kSynthesiserVersion) + "/" +
                                 std::to_string(engine::AudioClip::kSampleRate) + "/" + melody->name;
    // The settings' fingerprint feeds into the content's, so one key depends on both the text and
    // the synthesiser settings.
    const std::uint64_t key = engine::ClipCache::Fingerprint(json, engine::ClipCache::Fingerprint(settings));
    auto made = engine::ClipCache::LoadOrMake(cacheFile, key, melody->name, [&] { return Synthesise(*melody); });
    // Clip and problem are handed on separately: trouble with the cache file does not discard a
    // clip that was made.
    out.clip = std::move(made.clip);
    out.cacheProblem = std::move(made.problem);
    return out;
}

void MusicTrackLoader::Begin(const std::string& saveDirectory, const std::string& resourceName) {
    resource = resourceName;
    auto text = engine::Resources::LoadText(resourceName);
    if (!text) {
        engine::Debug::LogError("MusicTrack: no music content \"" + resourceName + "\"; the game runs without music");
        return;
    }
    const std::filesystem::path cache =
        saveDirectory.empty() ? std::filesystem::path() : MusicTrack::CacheFile(saveDirectory, resourceName);
    // The worker holds its own copies of the text and path, so it reads nothing of this component.
    // std::launch::async is needed: a deferred task would never report ready to the zero wait in
    // Update.
    pending = std::async(std::launch::async,
                         [json = std::move(*text), cache] { return MusicTrack::LoadCached(json, cache); });
}

void MusicTrackLoader::Update() {
    if (!pending.valid()) {
        engine::Destroy(this);  // Begin found no track
        return;
    }
    if (pending.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    // get() empties the future, so Loading() is false from here on and the result can be taken
    // only once.
    MusicTrack::Cached result = pending.get();
    if (!result.cacheProblem.empty()) engine::Debug::LogWarning("MusicTrack: " + result.cacheProblem);
    if (!result.clip) {
        engine::Debug::LogError("MusicTrack: " + engine::Resources::PathOf(resource) + ": " + result.error);
    } else if (auto* source = GetComponent<engine::AudioSource>()) {
        // The clip goes in before SetMusic(true), which calls Play() on a source that is not
        // playing.
        source->clip = std::move(result.clip);
        // The saved choice was applied while there was nothing to play.
        auto* player = GetComponent<Pluginss::MusicPlayer>();
        if (player && player->IsMusic()) player->SetMusic(true);
    }
    engine::Destroy(this);
}

// Reads, parses and synthesises on the calling thread, without the cache.
std::shared_ptr<engine::AudioClip> MusicTrack::Load(const std::string& resourceName) {
    auto text = engine::Resources::LoadText(resourceName);
    if (!text) {
        engine::Debug::LogError("MusicTrack: no music content \"" + resourceName + "\"; the game runs without music");
        return nullptr;
    }
    std::string error;
    auto clip = Parse(*text, error);
    if (!clip) engine::Debug::LogError("MusicTrack: " + engine::Resources::PathOf(resourceName) + ": " + error);
    return clip;
}
