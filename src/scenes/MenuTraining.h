#pragma once
// The menu's training entry and screen: a Training button on the career tab (hidden once every
// training task is done) opens an overlay with a welcome card and then the task list: the
// progress bar, "TASKS done/total" and one tile per pending task. Choosing a tile drives that
// task in the driving scene. The TrainingSession component sits on an object of its own that
// stays active, so the market can ask it whether training is finished.
namespace engine {
class Scene;
}

// Adds the entry, the screen and the TrainingSession to the built menu scene.
void AddTrainingScreen(engine::Scene& scene);
