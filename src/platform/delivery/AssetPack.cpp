/*
 * Finds a pack's manifest on disk and turns it into an AssetPack, or into no value plus an error
 * text. Read checks the name and file and passes the text to Parse, which wraps ParseManifest so
 * that JSON library exceptions become ordinary errors. The error string is written only on
 * failure.
 */
#include "platform/delivery/AssetPack.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/engine/Resources.h"

namespace engine {

// The name becomes a folder name, so dots and slashes are refused and it stays a single path
// component.
bool AssetPack::IsValidName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

std::string AssetPack::ManifestPath(const std::string& name) {
    // The empty path is no regular file, so callers testing for one treat a bad name as missing.
    if (!IsValidName(name)) return {};
    return (std::filesystem::path(Resources::AssetsDirectory()) / "packs" / name / "pack.json").string();
}

std::optional<AssetPack> AssetPack::Read(const std::string& name, std::string& error) {
    if (!IsValidName(name)) {
        error = "not a valid pack name";
        return std::nullopt;
    }
    std::string path = ManifestPath(name);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = "no pack manifest at " + path;
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(name, text.str(), error);
}

namespace {
// Larger than any pack the store delivers; a size past it is a damaged manifest.
constexpr std::uint64_t kMaxPackBytes = std::uint64_t{1} << 40;

std::optional<AssetPack> ParseManifest(std::string_view name, std::string_view json, std::string& error);
}  // namespace

std::optional<AssetPack> AssetPack::Parse(std::string_view name, std::string_view json, std::string& error) {
    try {
        return ParseManifest(name, json, error);
    } catch (const nlohmann::json::exception& e) {
        error = "pack.json: " + std::string(e.what());
        return std::nullopt;
    }
}

namespace {

std::optional<AssetPack> ParseManifest(std::string_view name, std::string_view json, std::string& error) {
    // With exceptions turned off, malformed text comes back as a discarded value, tested next.
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "pack.json is not a JSON object";
        return std::nullopt;
    }
    AssetPack pack;
    auto nameField = doc.find("name");
    // The manifest must repeat the requested name exactly, case included, so a copied or renamed
    // folder is rejected.
    if (nameField == doc.end() || !nameField->is_string() || nameField->get<std::string>() != name) {
        error = "pack.json does not name the pack \"" + std::string(name) + "\"";
        return std::nullopt;
    }
    pack.name = std::string(name);
    if (auto size = doc.find("sizeBytes"); size != doc.end()) {
        // Fractions and exponent forms such as 1e3 parse as floating point and are refused. An
        // unsigned value from 2^63 up turns negative as int64 and fails the second test; 2^40
        // itself passes.
        if (!size->is_number_integer() || size->get<std::int64_t>() < 0 || size->get<std::uint64_t>() > kMaxPackBytes) {
            error = "pack.json: sizeBytes is not a whole number from 0 to 2^40";
            return std::nullopt;
        }
        pack.sizeBytes = size->get<std::int64_t>();
    }
    // A missing list is allowed and leaves no scenes, but an explicit null is an error.
    auto scenes = doc.find("scenes");
    if (scenes != doc.end()) {
        if (!scenes->is_array()) {
            error = "pack.json: scenes is not a list";
            return std::nullopt;
        }
        // One bad entry rejects the whole manifest; order and duplicates are kept.
        for (const auto& s : *scenes) {
            if (!s.is_string() || s.get<std::string>().empty()) {
                error = "pack.json: every scene path must be a non-empty text";
                return std::nullopt;
            }
            pack.scenePaths.push_back(s.get<std::string>());
        }
    }
    return pack;
}

}  // namespace

}  // namespace engine
