#pragma once
// The menu's market screen: the next career jobs as tiles, the selected job's road route growing
// as dots on a map of the driving world, zoom by slider or wheel and drag to pan, the route's
// length from the map scale, Start (or the training pop-up while training is unfinished) and a
// "random offers" panel.

namespace engine {
class Canvas;
class Scene;
}  // namespace engine
class JobsHolder;

// Builds the screen over the whole canvas, hidden, and a "MarketButton" on the career panel that
// opens it. The top right of its header stays free for the wallet.
void BuildMenuMarket(engine::Scene& scene, engine::Canvas& canvas, JobsHolder* holder);

namespace marketmap {
// Map units (anchored position on the map, from its centre) of a world position, and back.
constexpr float Scale = 0.108f;
constexpr float WorldWidth = 9600, WorldHeight = 7000;  // metres the picture spans
}  // namespace marketmap
