#pragma once
// The driving scene's job completed and job failed screens: the job's name, labelled rows
// (Cargo, From, To, Distance, Pay and the balance) and the ways on (Next job or Retry, beside
// Menu). The job runner fills the five value labels under `details`.
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

struct JobResultScreens {
    engine::Ref<engine::GameObject> completed, failed;
    engine::Ref<engine::Transform> details;  // exactly the five value labels, in the runner's order
};

JobResultScreens BuildJobResultScreens(engine::Transform& canvasRoot);
