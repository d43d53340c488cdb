#pragma once
// RandomColorOnClick: a click on its object's button paints its image in one of `Colors`, picked
// at random. The button is added when the object has none.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/EventList.h"
#include "platform/engine/Math.h"

class RandomColorOnClick : public engine::Component {
public:
    std::vector<engine::Color> Colors;

    void Change();

protected:
    void OnEnable() override;
    // Off again with the component, so a re-enabled one changes the colour once a click.
    void OnDisable() override;

private:
    engine::ListenerToken token = 0;
};
