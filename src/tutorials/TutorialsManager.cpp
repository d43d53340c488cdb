/*
 * Caches references to the tutorial runners and finds one by TutorialID, checking on each lookup
 * whether the cache must be refilled.
 */
#include "tutorials/TutorialsManager.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "tutorials/Tutorials.h"

namespace TutorialsSystem {

const std::vector<engine::Ref<Tutorials>>& TutorialsManager::GetAllTutorials() {
    // A single dead reference discards the whole list, so surviving runners are collected again
    // along with new ones.
    const bool stale = std::any_of(AllTutorials.begin(), AllTutorials.end(), [](const auto& r) { return !r; });
    if (AllTutorials.empty() || stale) {
        AllTutorials.clear();
        for (Tutorials* t : engine::FindObjectsOfType<Tutorials>()) AllTutorials.emplace_back(t);
    }
    return AllTutorials;
}

Tutorials* TutorialsManager::GetTutorialByID(int ID) {
    for (const auto& t : GetAllTutorials())
        if (t && t->TutorialID == ID) return t.get();
    return nullptr;
}

}  // namespace TutorialsSystem
