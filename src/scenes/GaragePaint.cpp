/*
 * Holds the paint list, turns the saved choice into a usable index and writes the chosen colour
 * into a truck's paint material.
 */
#include "scenes/GaragePaint.h"

#include "core/PrefsStore.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Format.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/DrivingSceneTemplates.h"

namespace garagepaint {

// A colour's position in this list is what gets saved, so reordering entries would change what
// existing saves mean.
const std::vector<PaintColour>& Colours() {
    static const std::vector<PaintColour> colours = {
        {"Factory", "paintfactory", 0, {}},
        {"Crimson", "paintcrimson", 800, {0.62f, 0.05f, 0.09f, 1}},
        {"Ocean", "paintocean", 800, {0.05f, 0.36f, 0.55f, 1}},
        {"Forest", "paintforest", 1000, {0.16f, 0.33f, 0.15f, 1}},
        {"Sunburst", "paintsunburst", 1000, {0.98f, 0.55f, 0.05f, 1}},
        {"Midnight", "paintmidnight", 1200, {0.06f, 0.07f, 0.12f, 1}},
        {"Pearl", "paintpearl", 1500, {0.94f, 0.93f, 0.88f, 1}},
    };
    return colours;
}

int SavedChoice() {
    const int saved = Pluginss::PrefsStore::GetInt(PaintSelectionKey, 0);
    const auto& colours = Colours();
    if (saved == 0) return 0;
    if (saved < 0 || saved >= static_cast<int>(colours.size())) {
        engine::Debug::LogError(
            engine::Format("The saved paint {0} is not in the paint shop; using the factory colour", saved));
        return 0;
    }
    // The flag under a colour's id means locked, and a missing flag counts as locked, so true here
    // is a colour not bought.
    if (Pluginss::PrefsStore::GetBoolOrDefault(colours[static_cast<std::size_t>(saved)].id, true)) {
        engine::Debug::LogError("The saved paint " + colours[static_cast<std::size_t>(saved)].name +
                                " was never bought; using the factory colour");
        return 0;
    }
    return saved;
}

void Apply(engine::GameObject& truck, int model, int choice) {
    engine::Transform* paint = truck.transform().Find("Paint");
    auto* renderer = paint ? paint->gameObject().GetComponent<engine::MeshRenderer>() : nullptr;
    // A truck without a Paint child, renderer or material is left unpainted.
    if (!renderer || !renderer->sharedMaterial()) return;
    const auto& colours = Colours();
    // With seven entries, -1, 0 and 7 all take the model's own colour, while 1 to 6 index the
    // list. The model must be a valid index, as at() throws otherwise.
    const bool factory = choice <= 0 || choice >= static_cast<int>(colours.size());
    renderer->sharedMaterial()->SetColor(
        factory ? DrivingSceneTemplates::TruckModels().at(static_cast<std::size_t>(model)).color
                : colours[static_cast<std::size_t>(choice)].color);
}

}  // namespace garagepaint
