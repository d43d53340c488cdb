/*
 * Registers each truck with the garage selection, with its default lock state, and paints it in
 * the saved colour choice.
 */
#include "scenes/DrivingSceneGarage.h"

#include "garage/CarSelectionGamePlay.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "scenes/DrivingSceneTemplates.h"
#include "scenes/GaragePaint.h"

void AddGarageSelection(engine::Scene& scene, const std::vector<engine::Ref<engine::Transform>>& trucks) {
    // Created ahead of the job runner, so the selection is settled before it reads it.
    auto* selection = scene.CreateGameObject("CarSelectionGamePlay")->AddComponent<CarSelectionGamePlay>();
    const int paint = garagepaint::SavedChoice();
    const auto& models = DrivingSceneTemplates::TruckModels();
    for (std::size_t i = 0; i < trucks.size(); ++i) {
        engine::GameObject* truck = trucks[i] ? &trucks[i]->gameObject() : nullptr;
        selection->Cars.emplace_back(truck);
        // A truck is unlocked by default only when its model has a price of zero or less; one
        // beyond the model list counts as locked. Empty trucks are still entered, so both lists
        // keep the same index as the models.
        selection->DefaultLockStatus.push_back(i >= models.size() || models[i].price > 0);
        if (truck) garagepaint::Apply(*truck, static_cast<int>(i), paint);
    }
}
