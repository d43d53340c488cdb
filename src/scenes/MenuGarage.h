#pragma once
// The garage of the menu scene: the showroom (the trucks one at a time on a turntable, the
// garage camera circling them, a blur between trucks, the lock overlay with the price, buy and
// select), the details panel, the upgrades screen with its ten rows, the cosmetic parts of the
// truck on display, the paint shop (a purchasable list with its own selection key), the
// money-short panel and a wallet line. The menu's "GarageButton" opens it; closing it returns to
// the menu. While it is open the menu's own canvas is hidden.
namespace engine {
class Canvas;
class Scene;
}  // namespace engine

void BuildMenuGarage(engine::Scene& scene, engine::Canvas& menuCanvas);
