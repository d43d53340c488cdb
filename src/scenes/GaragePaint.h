#pragma once
// GaragePaint: the paint shop's colours, a purchasable list of its own (SelectionManager under
// PaintSelectionKey, one PurchaseObject per colour). The first entry is each truck's factory
// colour and free; the colour chosen paints every truck, in the garage and on the road.
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace engine {
class GameObject;
}

namespace garagepaint {

struct PaintColour {
    std::string name;
    std::string id;  // the saved lock flag's key
    int price;
    engine::Color color;  // unused by the factory entry
};

inline constexpr const char* PaintSelectionKey = "selectionpaint";

const std::vector<PaintColour>& Colours();
// The saved choice, checked: a choice outside the list or of a colour never bought (an edited or
// damaged save) counts as the factory colour, with an error line.
int SavedChoice();
// Paints a truck built by DrivingSceneTemplates::BuildTruck: the colour `choice`, or the model's
// own for the factory entry.
void Apply(engine::GameObject& truck, int model, int choice);

}  // namespace garagepaint
