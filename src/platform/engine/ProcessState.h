#pragma once
// ProcessState: the one list of state that lives outside the scenes for the whole process (device
// settings, service singletons, shared caches), so that Engine::Reset can return all of it to its
// start and no test or new game inherits what the last one left. Each owner registers its reset
// once, from its own source file:
//
//   const bool registered = engine::ProcessState::Register("RenderSettings", &RenderSettings::Reset);
//
// Engine::Reset runs every reset, in registration order, after the old scenes are gone.
#include <string>
#include <vector>

namespace engine {

class ProcessState {
public:
    using ResetFunction = void (*)();
    // Returns true, so a namespace-scope constant can carry the registration.
    static bool Register(const char* owner, ResetFunction reset);
    static void ResetAll();
    static std::vector<std::string> Owners();

private:
    struct Entry {
        const char* owner;
        ResetFunction reset;
    };
    static std::vector<Entry>& Entries();
};

}  // namespace engine
