// The wheels stand on every kind of static ground the world is made of, met where its surface
// is: a road slab and a heightfield raised a metre above the ground plane must carry the truck at
// their own height, not let its wheels drop through to the plane.
#include <gtest/gtest.h>
#include <string>

#include "platform/physics/HeightfieldCollider.h"
#include "platform/vehicle/TruckScene.h"  // this folder's fixture

using namespace engine;

namespace {

enum class Ground { Plane, RoadSlab, TurnedRoadSlab, Heightfield };

struct GroundCase {
    std::string name;
    Ground ground;
    float top;  // the surface's height
};

void PrintTo(const GroundCase& c, std::ostream* os) { *os << c.name; }

class WheelGroundTest : public testsupport::TruckScene, public ::testing::WithParamInterface<GroundCase> {};
class TruckSceneGround : public testsupport::TruckScene {};

TEST_P(WheelGroundTest, TruckRestsOnTheSurfaceWithEveryWheelOnIt) {
    const GroundCase& c = GetParam();
    const Vector3 at{2000, 0, 1500};  // far out, where float precision is thin
    switch (c.ground) {
        case Ground::Plane:
            break;
        case Ground::RoadSlab:
        case Ground::TurnedRoadSlab: {
            GameObject* slab = Create("Slab");
            slab->transform().SetPositionAndRotation(
                at + Vector3{0, c.top, 0}, Quaternion::Euler(0, c.ground == Ground::TurnedRoadSlab ? 37.0f : 0.0f, 0));
            Box(slab, {10.0f, 0.2f, 1000.0f}, {0, -0.1f, 0});
            break;
        }
        case Ground::Heightfield: {
            GameObject* terrain = Create("Terrain");
            terrain->transform().SetPosition(at - Vector3{100, 0, 100});
            auto* field = terrain->AddComponent<HeightfieldCollider>();
            field->columns = field->rows = 5;
            field->cellSize = 50;
            field->heights.assign(25, c.top);
            break;
        }
    }
    VehicleController* truck = Truck(at + Vector3{0, c.top + 0.3f, 0});
    truck->SetInput(0, 0, 0, true);
    Step(3.0f);
    EXPECT_EQ(truck->wheelsOnGround(), truck->wheelCount());
    // The truck's origin is the ground under its chassis; the tyres squat a few centimetres.
    EXPECT_NEAR(truck->transform().position().y, c.top, 0.1f);
    EXPECT_LT(Tilt(truck->transform()), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Grounds, WheelGroundTest,
                         ::testing::Values(GroundCase{"Plane", Ground::Plane, 0.0f},
                                           GroundCase{"RoadSlab", Ground::RoadSlab, 1.0f},
                                           GroundCase{"TurnedRoadSlab", Ground::TurnedRoadSlab, 1.0f},
                                           GroundCase{"Heightfield", Ground::Heightfield, 1.0f}),
                         [](const auto& param) { return param.param.name; });

// The wheels find ground that appears, moves or goes under a parked truck at once, however
// long the truck has stood still reading the same ground.
TEST_F(TruckSceneGround, GroundAddedMovedAndRemovedUnderAParkedTruck) {
    VehicleController* truck = Truck({0, 0.3f, 0});
    truck->SetInput(0, 0, 0, true);
    Step(2.0f);
    ASSERT_NEAR(truck->transform().position().y, 0.0f, 0.1f);

    GameObject* slab = Create("Slab");
    slab->transform().SetPosition({0, 0.2f, 0});
    Box(slab, {10.0f, 0.2f, 40.0f}, {0, -0.1f, 0});
    Step(2.0f);
    EXPECT_NEAR(truck->transform().position().y, 0.2f, 0.1f);

    slab->transform().SetPosition({0, 0.4f, 0});
    Step(2.0f);
    EXPECT_NEAR(truck->transform().position().y, 0.4f, 0.1f);

    Destroy(slab);
    Step(2.0f);
    EXPECT_NEAR(truck->transform().position().y, 0.0f, 0.1f);
    EXPECT_EQ(truck->wheelsOnGround(), truck->wheelCount());
}

}  // namespace
