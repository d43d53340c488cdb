#pragma once
// ReversingGuide: helps the player back the truck under a trailer. While the player's truck has
// no trailer and an uncoupled trailer's coupling zone is within `ShowWithin` metres of its fifth
// wheel, it draws the line from the fifth wheel to that trailer's kingpin on the road and shows
// the distance, the angle between truck and trailer and how far off the trailer's centre line
// the fifth wheel is, with the keys that do it. Hidden otherwise.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine
class CouplingZone;

class ReversingGuide : public engine::Component {
public:
    engine::Ref<engine::GameObject> Panel;  // the on-screen readout
    engine::Ref<engine::Text> Label;
    engine::Ref<engine::Transform> Line;  // a unit cube laid on the road as the line
    float ShowWithin = 35.0f;             // metres
    float LineWidth = 0.14f;
    float LineHeight = 0.14f;  // over the road's drawn surface

    struct Reading {
        float distance = 0;  // fifth wheel to kingpin, on the ground, metres
        float angle = 0;     // truck heading minus trailer heading, degrees, -180..180
        float offLine = 0;   // fifth wheel right (+) or left (-) of the trailer's centre line, metres
    };
    // The readout's text for a reading.
    static std::string Describe(const Reading& r);

    // The zone being guided to now, if any.
    CouplingZone* guiding() const { return zone.get(); }
    const Reading& reading() const { return current; }

protected:
    void LateUpdate() override;

private:
    void Show(bool show);

    engine::Ref<CouplingZone> zone;
    Reading current;
    long shownKey = -1;  // the rounded reading Label shows
};
