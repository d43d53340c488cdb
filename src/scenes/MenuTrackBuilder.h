#pragma once
namespace engine {
class Scene;
}  // namespace engine

// The way into the track builder: a button on the career panel, under the market's.
void AddTrackBuilderEntry(engine::Scene& scene);
