/*
 * Turns a content name into a file under one process-wide assets directory and reads it whole,
 * with PathOf doing the name check for loads too.
 */
#include "platform/engine/Resources.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

std::string& Directory() {
    // Settled on the first call: a non-empty environment variable beats the compiled-in path, and
    // later changes to the variable go unseen.
    static std::string dir = [] {
        if (const char* env = std::getenv("HAULWAY_ASSETS_DIR"); env && *env) return std::string(env);
        return std::string(HAULWAY_ASSETS_DIR);
    }();
    return dir;
}

}  // namespace

const std::string& Resources::AssetsDirectory() { return Directory(); }
void Resources::SetAssetsDirectory(std::string directory) { Directory() = std::move(directory); }

bool Resources::IsSafeName(std::string_view name) {
    return !name.empty() && name.find("..") == std::string_view::npos && name.front() != '/';
}

std::string Resources::PathOf(const std::string& name) {
    namespace fs = std::filesystem;
    // Names are content names, never paths from outside: refuse anything that climbs out.
    if (!IsSafeName(name)) return {};
    // The bare name is tried first, so for "jobs" a file called jobs wins over jobs.json, which
    // wins over jobs.txt.
    for (const char* ext : {"", ".json", ".txt"}) {
        fs::path p = fs::path(Directory()) / (name + ext);
        std::error_code ec;
        if (fs::is_regular_file(p, ec)) return p.string();
    }
    return {};
}

std::optional<std::string> Resources::LoadText(const std::string& name) {
    std::string path = PathOf(name);
    if (path.empty()) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace engine
