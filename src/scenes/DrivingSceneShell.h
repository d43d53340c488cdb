#pragma once
namespace engine {
class GameObject;
class Scene;
}  // namespace engine

// The driving scene's shell controls, on a canvas of their own: a "Jobs" button that opens the
// panel of upcoming career jobs (JobsListingGamePlay; a tile's button starts the next job) and a
// "Menu" button that returns to the main menu through the LevelLoader; and the
// ControllerTypeSwitch that hands the stored steering type to the vehicle input. Call it once
// from the driving scene's builder, anywhere after the scene exists: the panel finds the scene's
// JobsHolder itself when it starts. Returns the Jobs button's object.
engine::GameObject* AddUpcomingJobsPanel(engine::Scene& scene);
