#pragma once
// NewsHeadlines: a ticker that shows a random line of its text resource every Delay seconds.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

namespace Pluginss {

class NewsHeadlines : public engine::Component {
public:
    // The content of the text resource, one headline per line.
    std::string textAsset;
    float Delay = 3;
    bool StartOnEnable = true;
    engine::Ref<engine::Text> text;

    // Each call starts a rotation of its own; StopHeadlines stops the one started last.
    void StartHeadlines();
    void StopHeadlines();
    // A uniformly random line (repeats allowed), remembered as the current headline.
    std::string GetHeadline();

    const std::string& CurrentHeadline() const { return currentHeadline; }
    int Current() const { return current; }
    const std::vector<std::string>& Lines() const { return lines; }

protected:
    void Start() override;

private:
    engine::Routine Rotate();
    std::string currentHeadline;
    int current = 0;
    std::vector<std::string> lines;
    engine::RoutineHandle rotation;
};

}  // namespace Pluginss
