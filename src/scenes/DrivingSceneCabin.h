#pragma once
// DrivingSceneCabin: the game clock with its day and night, the cab's controls and the radio in
// the driving scene, as a designer would place them:
//
//   "GameClock"       GameTimeManager at the player's speed setting, its text on the HUD (top
//                     centre, under the job panel), driving "DayNight"
//   "DayNight"        DayNightCycleManager: the sun, ambient, sky exposure and fog over the hour;
//                     from 6:00 PM to 6:00 AM the street lights, the cities' lit windows and the
//                     trucks' head and tail lights are on
//   "StreetLights"    lamp posts along the roads in and near every city; each city's lit lamps
//                     are one object, "Lamps <city>"
//   each truck        "Headlights" and "TailLights" (the model's own when it has children so
//                     named, else placed on the cab), cab doors "DoorLeft" and "DoorRight" with
//                     a DoorsController (the model's own when present)
//   HUD               "PowerButton" (bottom centre; the engines start off and this starts the
//                     one being driven), "DoorsButton" beside it, the "Radio" panel (previous,
//                     play, pause, next, the position and the track's name)
//
// The radio plays the player's music from <save dir>/music, else its built-in tunes. Meshes
// (lamps, pools of light, windows, door panels) are made only when the scene is drawn.
#include <vector>

#include "platform/engine/Ref.h"

namespace engine {
class Scene;
class Transform;
}  // namespace engine

// `trucks`: the scene's truck objects, in model order.
void AddCabinAndClock(engine::Scene& scene, const std::vector<engine::Ref<engine::Transform>>& trucks);

// Names the plans and tests look for.
struct DrivingSceneCabin {
    static constexpr const char* ClockObject = "GameClock";
    static constexpr const char* StreetLights = "StreetLights";
    static constexpr const char* Headlights = "Headlights";
    static constexpr const char* TailLights = "TailLights";
    static constexpr const char* PowerButton = "PowerButton";
    static constexpr const char* RadioPanel = "Radio";
};
