#include "shell/MusicTrack.h"

#include <nlohmann/json.hpp>

#include "platform/engine/Debug.h"
#include "platform/engine/Resources.h"

namespace {

// Melodies past these are refused as a whole: the synthesiser would have to cut them off.
constexpr std::size_t kMaxNotes = 20000;

std::shared_ptr<engine::AudioClip> ParseTrack(std::string_view json, std::string& error) {
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "not a JSON object";
        return nullptr;
    }
    auto bpm = doc.find("bpm");
    auto notes = doc.find("notes");
    if (bpm == doc.end() || !bpm->is_number() || bpm->get<double>() < 20 || bpm->get<double>() > 400) {
        error = "bpm must be a number from 20 to 400";
        return nullptr;
    }
    if (notes == doc.end() || !notes->is_array() || notes->empty()) {
        error = "notes must be a non-empty list";
        return nullptr;
    }
    if (notes->size() > kMaxNotes) {
        error = "notes has " + std::to_string(notes->size()) + " notes, more than " + std::to_string(kMaxNotes);
        return nullptr;
    }
    std::string name = "Music";
    if (auto field = doc.find("name"); field != doc.end()) {
        if (!field->is_string()) {
            error = "name must be a text";
            return nullptr;
        }
        name = field->get<std::string>();
    }
    std::vector<engine::AudioClip::Note> melody;
    double totalBeats = 0;
    for (std::size_t i = 0; i < notes->size(); ++i) {
        const auto& n = (*notes)[i];
        const bool fits = n.is_array() && n.size() == 3 && n[0].is_number_integer() && n[1].is_number() &&
                          n[2].is_number() && n[0].get<std::int64_t>() >= -1 && n[0].get<std::int64_t>() <= 127 &&
                          n[1].get<double>() > 0 && n[1].get<double>() <= 64 && n[2].get<double>() >= 0 &&
                          n[2].get<double>() <= 1;
        if (!fits) {
            error = "note " + std::to_string(i) + " is not [midi (-1 for a rest, up to 127), beats (> 0, <= 64), velocity (0 to 1)]";
            return nullptr;
        }
        totalBeats += n[1].get<double>();
        melody.push_back({static_cast<int>(n[0].get<std::int64_t>()), n[1].get<float>(), n[2].get<float>()});
    }
    const double seconds = totalBeats * 60.0 / bpm->get<double>();
    if (seconds > engine::AudioClip::kMaxMelodySeconds) {
        error = "the melody lasts " + std::to_string(static_cast<long>(seconds)) + " s, longer than " +
                std::to_string(static_cast<long>(engine::AudioClip::kMaxMelodySeconds)) + " s";
        return nullptr;
    }
    return engine::AudioClip::Melody(name, melody, bpm->get<float>());
}

}  // namespace

std::shared_ptr<engine::AudioClip> MusicTrack::Parse(std::string_view json, std::string& error) {
    // Every check above comes before a value is read; this only keeps a missed one from taking
    // the game down.
    try {
        return ParseTrack(json, error);
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
        return nullptr;
    }
}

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
