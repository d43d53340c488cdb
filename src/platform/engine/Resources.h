#pragma once
// Content read by name from assets/: "jobs" finds assets/jobs.json or assets/jobs.txt.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Resources {
public:
    static std::optional<std::string> LoadText(const std::string& name);
    // The file a name resolves to, or empty when there is none.
    static std::string PathOf(const std::string& name);
    // Whether a content name stays inside assets/: not empty, no "..", not starting at the root.
    // Every loader that turns a name into a file under assets/ checks it first.
    static bool IsSafeName(std::string_view name);
    static const std::string& AssetsDirectory();
    static void SetAssetsDirectory(std::string directory);
};

}  // namespace engine
