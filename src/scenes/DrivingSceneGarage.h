#pragma once
// The garage's hand-over to the driving scene: which truck wakes (CarSelectionGamePlay, with the
// fall-back for a locked or missing selection and the upgrade levels bought for it) and its paint.
#include <vector>

#include "platform/engine/Ref.h"

namespace engine {
class Scene;
class Transform;
}  // namespace engine

// `trucks` are the scene's truck objects, one per model in garage order.
void AddGarageSelection(engine::Scene& scene, const std::vector<engine::Ref<engine::Transform>>& trucks);
