#pragma once
// FakerLoader: the start-up bar. It fills over `duration` seconds of game time and then raises
// its complete events; the first launch (nothing stored under "first_time_start" yet) raises the
// first-time events instead. The flag is cleared only when a first-launch bar completes, so
// quitting during the first bar repeats the first-launch events next time.
#include "platform/engine/Component.h"
#include "platform/engine/EventList.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"

namespace Pluginss {

class FakerLoader : public engine::Component {
public:
    engine::Ref<engine::Image> progressBar;
    float duration = 5;
    engine::EventList<> onLoadingStart;
    engine::EventList<> onLoadingComplete;
    engine::EventList<> onLoadingFirstTimeStart;
    engine::EventList<> onLoadingFirstTimeComplete;
    float elapsedTime = 0;
    bool isLoading = false;

    static inline const std::string FirstTimeKey = "first_time_start";
    // The stored flag; true when absent (and, with a log line, when the entry is damaged).
    bool FirstTime() const;
    void SetFirstTime(bool value);

    // Ignored while a bar runs.
    void StartLoading();

protected:
    void Start() override;
    void Update() override;
};

}  // namespace Pluginss
