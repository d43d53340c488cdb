#include "shell/NewsHeadlines.h"

#include "platform/engine/Random.h"

namespace Pluginss {

void NewsHeadlines::Start() {
    // Split at every line feed only: empty lines stay, and a carriage return stays with its line.
    lines.clear();
    std::size_t begin = 0;
    while (true) {
        std::size_t end = textAsset.find('\n', begin);
        if (end == std::string::npos) {
            lines.push_back(textAsset.substr(begin));
            break;
        }
        lines.push_back(textAsset.substr(begin, end - begin));
        begin = end + 1;
    }
    if (StartOnEnable) StartHeadlines();
}

void NewsHeadlines::StartHeadlines() { rotation = StartRoutine(Rotate()); }

void NewsHeadlines::StopHeadlines() {
    if (rotation) StopRoutine(rotation);
    rotation = {};
}

std::string NewsHeadlines::GetHeadline() {
    if (lines.empty()) return {};  // before the component started
    current = engine::Random::Range(0, static_cast<int>(lines.size()));
    currentHeadline = lines[static_cast<std::size_t>(current)];
    return currentHeadline;
}

engine::Routine NewsHeadlines::Rotate() {
    while (true) {
        std::string headline = GetHeadline();
        if (text) text->text = headline;
        co_await engine::Wait(Delay);
    }
}

}  // namespace Pluginss
