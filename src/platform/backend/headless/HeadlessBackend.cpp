/*
 * Installs itself as the engine's backend, steps frames of fixed length until the limit or a quit
 * request, then uninstalls itself; a limit of zero runs none.
 */
#include "platform/backend/headless/HeadlessBackend.h"

#include "platform/engine/Application.h"

namespace engine {

std::int64_t HeadlessBackend::Run(std::int64_t frames, const std::function<void()>& beforeFrame) {
    Engine& engine = Engine::Get();
    engine.SetBackend(this);
    std::int64_t ran = 0;
    while ((frames < 0 || ran < frames) && !Application::isQuitRequested()) {
        if (beforeFrame) beforeFrame();
        engine.Frame(step);
        ++ran;
    }
    engine.SetBackend(nullptr);
    return ran;
}

}  // namespace engine
