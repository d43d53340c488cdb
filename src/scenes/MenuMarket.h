#pragma once
// The menu's market screen: the next career jobs as tiles, the selected job's road route growing
// as dots on a map of the driving world, zoom by slider or wheel and drag to pan, the route's
// length from the map scale, Start (or the training pop-up while training is unfinished) and a
// "random offers" panel.

namespace engine {
class Canvas;
}  // namespace engine
class JobsHolder;

// Builds the screen over the whole canvas, hidden, and a "MarketButton" on the career panel that
// opens it. The top right of its header stays free for the wallet.
void BuildMenuMarket(engine::Canvas& canvas, JobsHolder* holder);
