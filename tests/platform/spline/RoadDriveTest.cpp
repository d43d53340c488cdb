// A truck on baked spline roads: it follows an S-bend laid on a bridge over nothing (the ground
// is metres below, so a wheel ray that slipped through would drop it), and it runs over a
// kerb and shoulder onto the ground without snagging.
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

#include "platform/render/Mesh.h"
#include "platform/spline/RoadMesh.h"
#include "platform/vehicle/TruckScene.h"  // the vehicle tests' fixture

using namespace engine;

namespace {

class RoadDriveTest : public testsupport::TruckScene {
protected:
    static Spline SBend(float y) {
        Spline s;
        for (const Vector3& p :
             {Vector3{0, y, -20}, Vector3{0, y, 60}, Vector3{45, y, 140}, Vector3{45, y, 220}, Vector3{0, y, 300}})
            s.AddNode(p);
        for (int i = 0; i < 4; ++i) s.AddCurve(i, i + 1);
        s.Smooth();
        return s;
    }
    void Bake(const Spline& s, const RoadMeshOptions& o) {
        samples = s.Sample(o.maxSpacing, o.maxTurnDeg);
        BakeRoad(scene(), "Road", nullptr, BuildRoadMesh(samples, o), {}, true);
    }
    // Pure pursuit on the samples' centre line, `lookahead` metres ahead of the nearest one.
    float Steer(float lookahead) const {
        const Vector3 at = truck->transform().position();
        std::size_t nearest = 0;
        for (std::size_t i = 0; i < samples.size(); ++i)
            if (Vector3::Distance(samples[i].position, at) < Vector3::Distance(samples[nearest].position, at))
                nearest = i;
        std::size_t target = nearest;
        while (target + 1 < samples.size() && samples[target].distance < samples[nearest].distance + lookahead)
            ++target;
        const Vector3 local = truck->transform().InverseTransformPoint(samples[target].position);
        return std::clamp(std::atan2(local.x, local.z) * 2.5f, -1.0f, 1.0f);
    }

    std::vector<SplineSample> samples;
    VehicleController* truck = nullptr;
};

TEST_F(RoadDriveTest, FollowsACurvedRoadOnABridgeWithoutFallingThroughOrSnagging) {
    RoadMeshOptions o;
    o.width = 10;
    o.kerbWidth = 0.8f;
    o.shoulder = 1.5f;
    Bake(SBend(6.0f), o);
    truck = Truck({0, 6.5f, 0});
    Step(1.0f);
    float lowest = 1e9f, slowest = 1e9f, worstOff = 0, worstTilt = 0;
    int frames = 0;
    while (truck->transform().position().z < 290 && frames < 60 * 60) {
        HoldSpeed(*truck, 40, Steer(14));
        Frames(1);
        ++frames;
        const Vector3 at = truck->transform().position();
        lowest = std::min(lowest, at.y);
        worstOff = std::max(worstOff, DistanceToSamples(samples, at));
        worstTilt = std::max(worstTilt, Tilt(truck->transform()));
        if (at.z > 40) slowest = std::min(slowest, truck->speedKmh());
    }
    EXPECT_GE(truck->transform().position().z, 290.0f) << "stuck after " << frames << " frames";
    EXPECT_GT(lowest, 5.5f);    // on the deck all the way
    EXPECT_LT(worstOff, 3.0f);  // within the lane: the road is where its samples say
    EXPECT_GT(slowest, 30.0f);  // no seam between triangles catches a wheel
    EXPECT_LT(worstTilt, 4.0f);
}

TEST_F(RoadDriveTest, RunsOverTheKerbAndShoulderOntoTheGroundWithoutABump) {
    RoadMeshOptions o;
    o.width = 10;
    o.kerbWidth = 0.8f;
    o.kerbHeight = 0.1f;
    o.shoulder = 1.5f;
    o.lift = 0.08f;
    Spline s;
    s.AddNode({0, 0, -50});
    s.AddNode({0, 0, 400});
    s.AddCurve(0, 1);
    Bake(s, o);
    // Heading 15 degrees off the road's line: it leaves the carriageway about 20 m on.
    truck = Truck({0, 0.6f, 0}, 15);
    Step(1.0f);
    float slowest = 1e9f, worstTilt = 0, highest = 0;
    const float baseY = truck->transform().position().y;
    for (int i = 0; i < 60 * 12; ++i) {
        HoldSpeed(*truck, 30, 0);
        Frames(1);
        if (i > 60 * 4) slowest = std::min(slowest, truck->speedKmh());
        worstTilt = std::max(worstTilt, Tilt(truck->transform()));
        highest = std::max(highest, truck->transform().position().y - baseY);
    }
    EXPECT_GT(truck->transform().position().x, 20.0f);  // well off the road, on the grass
    EXPECT_GT(slowest, 25.0f);
    EXPECT_LT(worstTilt, 6.0f);  // one side up a 10 cm kerb, on a 2 m track: about 3 degrees and the springs' sway
    EXPECT_LT(highest, 0.25f);   // nothing threw it up
}

}  // namespace
