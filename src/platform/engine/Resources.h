#pragma once
// Content read by name from assets/: "jobs" finds assets/jobs.json or assets/jobs.txt.
#include <optional>
#include <string>

namespace engine {

class Resources {
public:
    static std::optional<std::string> LoadText(const std::string& name);
    // The file a name resolves to, or empty when there is none.
    static std::string PathOf(const std::string& name);
    static const std::string& AssetsDirectory();
    static void SetAssetsDirectory(std::string directory);
};

}  // namespace engine
