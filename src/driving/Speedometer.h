#pragma once
// Speedometer: the selected truck's road speed, gear and engine speed on the HUD. The gear and
// the engine speed follow the same six-gear sweep as the engine's note: "N" at a standstill,
// "R" in reverse, "D1".."D6" driving; the engine idles at 600 rpm and tops out at 2100, 0 with
// the engine off. Labels are rewritten only when what they show changes.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Image;
class Text;
class VehicleController;
}  // namespace engine
class JobsManager;

class Speedometer : public engine::Component {
public:
    static constexpr int Gears = 6;
    static constexpr float IdleRpm = 600, MaxRpm = 2100;

    // ---- settings ----
    engine::Ref<JobsManager> jobs;
    engine::Ref<engine::Text> SpeedText;  // "72"
    engine::Ref<engine::Text> GearText;   // "D3"
    engine::Ref<engine::Text> RpmText;    // "1450 RPM"
    engine::Ref<engine::Image> RpmBar;    // optional: fill = share of the rev range

    struct Reading {
        int kmh = 0;
        std::string gear = "N";
        int rpm = 0;  // in steps of 50
        float rpmShare = 0;
    };
    static Reading Read(const engine::VehicleController& truck);

protected:
    void LateUpdate() override;

private:
    engine::Ref<engine::VehicleController> truck;
    int shownKmh = -1, shownRpm = -1;
    std::string shownGear;
};
