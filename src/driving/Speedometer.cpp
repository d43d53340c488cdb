/*
 * Turns the truck's speed into the HUD's speed, gear and rev readings. Read computes them from the
 * vehicle alone, and LateUpdate compares them with the last shown values before touching a label.
 */
#include "driving/Speedometer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "jobs/JobsManager.h"
#include "platform/audio/EngineSound.h"
#include "platform/engine/Format.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleController.h"

Speedometer::Reading Speedometer::Read(const engine::VehicleController& v) {
    Reading r;
    const float kmh = v.speedKmh();
    r.kmh = engine::RoundToInt(std::fabs(kmh));
    const bool reversing = v.reversing();
    const float top = reversing ? v.settings.reverseTopSpeedKmh : v.settings.topSpeedKmh;
    // The floor of 1 prevents a division by zero when a top speed is set to 0.
    const engine::EngineSound::Revs revs =
        engine::EngineSound::EngineSpeed(std::fabs(kmh) / std::max(top, 1.0f), Gears);
    if (reversing)
        r.gear = "R";
    else if (r.kmh < 1)
        r.gear = "N";
    else
        r.gear = "D" + std::to_string(revs.gear);
    if (v.engineRunning()) {
        r.rpmShare = revs.rpm;
        // A share of 0.56 gives 1440, shown as 1450.
        r.rpm = 50 * engine::RoundToInt((IdleRpm + (MaxRpm - IdleRpm) * revs.rpm) / 50.0f);
    }
    return r;
}

void Speedometer::LateUpdate() {
    // Asked again each frame until the jobs manager has a truck controller to give.
    if (!truck && jobs) truck = engine::Ref<engine::VehicleController>(jobs->TruckController());
    if (!truck) return;
    const Reading r = Read(*truck);
    if (r.kmh != shownKmh && SpeedText) SpeedText->text = std::to_string(r.kmh);
    if (r.gear != shownGear && GearText) GearText->text = r.gear;
    if (r.rpm != shownRpm && RpmText) RpmText->text = std::to_string(r.rpm) + " RPM";
    if (RpmBar) RpmBar->SetFillAmount(r.rpmShare);
    shownKmh = r.kmh;
    shownGear = r.gear;
    shownRpm = r.rpm;
}
