#pragma once
// The track builder: a scene of rolling grass seen from high above, where the player clicks a
// closed loop of points (RaceTrackMaker), bakes it into the ground with Return, and then drives
// the loop with the truck chosen in the garage, one timed lap after another. Reached from the
// menu's career panel; Escape or Back returns to the menu.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneManager.h"
#include "platform/spline/Spline.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

constexpr int TrackBuilderSceneBuildIndex = 3;
inline constexpr const char* TrackBuilderSceneName = "TrackBuilder";

void BuildTrackBuilderScene(engine::SceneBuild& build);

// Counts laps of the baked loop: the truck's way round is summed from where it stands on the
// centre line (only while it is on or beside the road, so a short cut across the grass gains
// nothing); a lap closes each time the sum passes the loop's length.
class TrackLapCounter : public engine::Component {
public:
    static constexpr float OnTrackMetres = 12.0f;  // from the centre line

    engine::Ref<engine::Text> label;

    // A new loop: the count starts again with the truck where it stands.
    void Begin(engine::Transform& truck, std::vector<engine::SplineSample> centre);
    int laps() const { return lapCount; }
    float lastLapSeconds() const { return lastLap; }
    const std::vector<engine::SplineSample>& centre() const { return line; }

protected:
    void Update() override;

private:
    engine::Ref<engine::Transform> truckRef;
    std::vector<engine::SplineSample> line;
    std::size_t nearest = 0;
    float covered = 0;
    float lapStart = 0;
    float lastLap = 0;
    int lapCount = 0;
};
