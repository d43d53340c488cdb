/*
 * Selects the backend from the headless flag and from whether the build includes the window.
 * BackendAvailable answers without constructing a backend, while OpenBackend creates one and
 * passes ownership to the caller. Headless is decided first in both, so it works in either build.
 */
#include "app/BackendChoice.h"

#include "platform/backend/headless/HeadlessBackend.h"
// The one place that knows whether this build has the window (src/app/CMakeLists.txt).
#if HAULWAY_HAS_DESKTOP
#include "platform/backend/desktop/DesktopBackend.h"
#endif

bool BackendAvailable(const CommandLine& line, std::string& why) {
    if (line.headless) return true;
#if HAULWAY_HAS_DESKTOP
    return engine::DesktopBackend::DisplayAvailable(why);
#else
    why = "this build has no desktop window";
    return false;
#endif
}

std::unique_ptr<engine::Backend> OpenBackend(const CommandLine& line, [[maybe_unused]] bool fixedClock,
                                             std::string& error) {
    if (line.headless) return std::make_unique<engine::HeadlessBackend>();
#if HAULWAY_HAS_DESKTOP
    engine::DesktopOptions options;
    options.fixedClock = fixedClock;
    options.screenshotPath = line.screenshot;
    options.benchFrames = line.benchFrames;
    auto window = std::make_unique<engine::DesktopBackend>(options);
    // On failure the early return destroys the window object, and the caller gets null.
    if (!window->Open(error)) return nullptr;
    return window;
#else
    error = "this build has no desktop window";
    return nullptr;
#endif
}
