#include "shell/MusicTrack.h"

#include <nlohmann/json.hpp>

#include "platform/engine/Debug.h"
#include "platform/engine/Resources.h"

std::shared_ptr<engine::AudioClip> MusicTrack::Parse(std::string_view json, std::string& error) {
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
    std::vector<engine::AudioClip::Note> melody;
    for (std::size_t i = 0; i < notes->size(); ++i) {
        const auto& n = (*notes)[i];
        if (!n.is_array() || n.size() != 3 || !n[0].is_number_integer() || !n[1].is_number() || !n[2].is_number() ||
            n[1].get<double>() <= 0 || n[1].get<double>() > 64 || n[0].get<int>() > 127) {
            error = "note " + std::to_string(i) + " is not [midi (<= 127), beats (> 0), velocity]";
            return nullptr;
        }
        melody.push_back({n[0].get<int>(), n[1].get<float>(), std::clamp(n[2].get<float>(), 0.0f, 1.0f)});
    }
    std::string name = doc.value("name", std::string("Music"));
    return engine::AudioClip::Melody(name, melody, bpm->get<float>());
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
