#pragma once
// TutorialsManager: the registry of tutorial runners, a static that lives for the whole run.
// It is filled on first use with every active runner of the loaded scenes. A registry whose
// runners have gone with their scene (or that holds none) is filled afresh at the next use, so a
// scene loaded later finds its own runners; while every listed runner lives it is not refilled.
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Signal.h"

namespace TutorialsSystem {

class Tutorials;

class TutorialsManager {
public:
    using currentTutorialCompleted = engine::Signal<int>;

    static inline std::vector<engine::Ref<Tutorials>> AllTutorials;
    // Nothing in the game raises it; every runner listens while enabled.
    static inline currentTutorialCompleted OnCurrentTutorialCompleted;

    static const std::vector<engine::Ref<Tutorials>>& GetAllTutorials();
    // The first listed runner with that identifier that still exists; null when none.
    static Tutorials* GetTutorialByID(int ID);
    // Forgets every runner (tests; a new run).
    static void Clear() { AllTutorials.clear(); }
};

}  // namespace TutorialsSystem
