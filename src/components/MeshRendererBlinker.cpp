/*
 * The first Blink gathers the renderers and their materials' colours, then starts Run, which
 * alternates the two Paint states. The routine handle marks a blink in progress. Blink will not
 * start over a running one, and OnDisable repaints only when the handle is set.
 */
#include "components/MeshRendererBlinker.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

void MeshRendererBlinker::Blink() {
    if (renderers.empty())
        for (engine::MeshRenderer* r : gameObject().GetComponentsInChildren<engine::MeshRenderer>(true))
            renderers.emplace_back(r);
    // Recorded once, also when the scene gave the renderers.
    if (materialsColors.empty()) {
        for (auto& r : renderers) {
            if (!r) continue;
            for (std::size_t slot = 0; slot < r->sharedMaterials.size(); ++slot) {
                // Called before sharedMaterials is read, because this is the step that gives the
                // renderer its own copy; the slot then holds the material to record.
                if (!r->materialAt(slot)) continue;
                const std::shared_ptr<engine::Material>& m = r->sharedMaterials[slot];
                // A material found in several slots is recorded once.
                const bool known = std::any_of(materialsColors.begin(), materialsColors.end(),
                                               [&](const Recorded& k) { return k.material.lock() == m; });
                if (!known) materialsColors.push_back({m, m->color()});
            }
        }
    }
    if (IsBlinking()) return;
    routine = StartRoutine(Run());
    // With totalBlinks at 1 or less, Run finishes inside StartRoutine, and the assignment above
    // then overwrites the handle it had cleared.
    if (!IsRunning(routine)) routine = {};  // no cycles: over already
}

engine::Routine MeshRendererBlinker::Run() {
    // A totalBlinks of 3 gives cycles 0 and 1: two flashes, four waits, 1.2 s at a delay of 0.3.
    for (int cycle = 0; cycle < totalBlinks - 1; ++cycle) {
        Paint(true);
        co_await engine::Wait(delay);
        Paint(false);
        co_await engine::Wait(delay);
    }
    routine = {};
}

void MeshRendererBlinker::Paint(bool blinking) {
    for (const Recorded& r : materialsColors)
        if (auto m = r.material.lock()) m->SetColor(blinking ? blinkColor : r.color);
}

const engine::Color* MeshRendererBlinker::RecordedColor(const engine::Material* material) const {
    for (const Recorded& r : materialsColors)
        if (r.material.lock().get() == material) return &r.color;
    return nullptr;
}

void MeshRendererBlinker::OnDisable() {
    if (!routine) return;  // set from a start to the routine's end, whoever stops it
    StopRoutine(routine);
    routine = {};
    Paint(false);
}
