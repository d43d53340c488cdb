#pragma once
// AssetPack: what one downloadable pack holds, read from assets/packs/<name>/pack.json:
//
//   { "name": "update_2024", "sizeBytes": 96000000, "scenes": ["Driving"] }
//
// "scenes" are scene paths, each the name under which the scene is registered in the build
// list, so a loaded pack's scene loads with SceneManager::LoadScene(path). "sizeBytes" is the
// download size the store would report; it paces the simulated download and decides whether a
// download over mobile data needs the player's confirmation.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AssetPack {
    std::string name;
    std::int64_t sizeBytes = 0;
    std::vector<std::string> scenePaths;

    // Pack names reach the file system, so they are plain words: letters, digits, '_' and '-',
    // at most 64 characters. Anything else never becomes a path.
    static bool IsValidName(std::string_view name);
    // The manifest of pack `name`, or nothing with `error` saying why (missing, unreadable,
    // malformed, or naming another pack).
    static std::optional<AssetPack> Read(const std::string& name, std::string& error);
    static std::optional<AssetPack> Parse(std::string_view name, std::string_view json, std::string& error);
    // assets/packs/<name>/pack.json; empty for an invalid name.
    static std::string ManifestPath(const std::string& name);
};

}  // namespace engine
