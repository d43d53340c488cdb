// The track builder driven through the pointer and the keyboard as a player drives it: points
// land where clicks hit the ground, a right click takes away the first point near it, the loop
// is laid node to node and back to the first, and Return bakes only a loop of three or more.
#include <gtest/gtest.h>
#include <string>

#include "components/RaceTrackMaker.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/physics/HeightfieldCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/spline/SplinePath.h"
#include "platform/spline/TerrainCarve.h"
#include "support/HeadlessScene.h"

using namespace engine;

namespace {

class RaceTrackMakerTest : public testsupport::HeadlessScene {
protected:
    void SetUp() override {
        HeadlessScene::SetUp();
        GameObject* cam = Create("Main Camera");
        cam->tag = "MainCamera";
        camera = cam->AddComponent<Camera>();
        camera->farClipPlane = 2000;
        cam->transform().SetPosition({0, 150, -150});
        cam->transform().LookAt({0, 0, 0});

        GameObject* ground = Create("Terrain");
        ground->transform().SetPosition({-200, 0, -200});
        terrain = ground->AddComponent<HeightfieldCollider>();
        terrain->columns = terrain->rows = 101;
        terrain->cellSize = 4;
        terrain->heights.assign(101 * 101, 1.0f);
        ground->AddComponent<MeshFilter>()->sharedMesh = BuildHeightfieldMesh(*terrain);

        maker = Create("RaceTrackMaker")->AddComponent<RaceTrackMaker>();
        maker->terrain = terrain;
        maker->ground = ground->GetComponent<MeshFilter>();
        maker->OnTrackBaked.AddListener([this](GameObject& road, const std::vector<SplineSample>& centre) {
            bakedRoad = &road;
            bakedCentre = centre;
        });
        Frames(2);  // started, and the terrain is in the physics world
    }
    void TearDown() override {
        Input::Reset();
        HeadlessScene::TearDown();
    }

    // A press and release of a mouse button over the screen point where `world` is drawn.
    void ClickAt(Vector3 world, int button = 0) {
        const Vector3 screen = camera->WorldToScreenPoint(world);
        Input::SetMousePosition({screen.x, screen.y});
        Input::SetMouseButton(button, true);
        Frames(1);
        Input::SetMouseButton(button, false);
        Frames(1);
    }
    void HoldReturn() {
        Input::SetKey(KeyCode::Return, true);
        Frames(1);
        Input::SetKey(KeyCode::Return, false);
        Frames(1);
    }
    int Markers() const {
        int n = 0;
        for (Transform* root : const_cast<RaceTrackMakerTest*>(this)->scene().RootTransforms())
            if (root->gameObject().name == "Road Path")
                for (Transform* child : root->Children()) n += child->gameObject().name == "Path point";
        return n;
    }

    Camera* camera = nullptr;
    HeightfieldCollider* terrain = nullptr;
    RaceTrackMaker* maker = nullptr;
    GameObject* bakedRoad = nullptr;
    std::vector<SplineSample> bakedCentre;
};

const Vector3 kSquare[] = {{-60, 1, -60}, {60, 1, -60}, {60, 1, 60}, {-60, 1, 60}};

TEST_F(RaceTrackMakerTest, ClicksOnTheGroundAddPointsAndMarkers) {
    ClickAt(kSquare[0]);
    ClickAt(kSquare[1]);
    ASSERT_EQ(maker->points().size(), 2u);
    EXPECT_LT(Vector3::Distance(maker->points()[1], kSquare[1]), 0.05f);
    EXPECT_EQ(Markers(), 2);
}

TEST_F(RaceTrackMakerTest, AClickOnNothingAddsNoPoint) {
    Input::SetMousePosition(
        {static_cast<float>(Screen::width()) / 2, static_cast<float>(Screen::height()) - 2});  // the sky
    Input::SetMouseButton(0, true);
    Frames(1);
    Input::SetMouseButton(0, false);
    Frames(1);
    maker->AddPoint(Vector3::zero());  // what a miss reads as
    EXPECT_TRUE(maker->points().empty());
    EXPECT_EQ(Markers(), 0);
}

// Up to two points: no spline, and Return leaves everything as it is.
class TooFewPointsTest : public RaceTrackMakerTest, public ::testing::WithParamInterface<int> {};

TEST_P(TooFewPointsTest, BuildNoSplineAndReturnDoesNothing) {
    for (int i = 0; i < GetParam(); ++i) ClickAt(kSquare[i]);
    ASSERT_NE(maker->spline(), nullptr);
    EXPECT_TRUE(maker->spline()->spline.curves().empty());
    HoldReturn();
    EXPECT_EQ(maker->points().size(), static_cast<std::size_t>(GetParam()));
    EXPECT_EQ(Markers(), GetParam());
    EXPECT_EQ(bakedRoad, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Points, TooFewPointsTest, ::testing::Values(0, 1, 2));

TEST_F(RaceTrackMakerTest, LoopRunsNodeToNodeAndBackToTheFirst) {
    for (const Vector3& p : kSquare) ClickAt(p);
    const Spline& s = maker->spline()->spline;
    ASSERT_EQ(s.nodes().size(), 4u);
    ASSERT_EQ(s.curves().size(), 4u);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(s.curves()[static_cast<std::size_t>(k)].from, k);
        EXPECT_EQ(s.curves()[static_cast<std::size_t>(k)].to, (k + 1) % 4);
    }
    EXPECT_TRUE(s.closed());
    ASSERT_TRUE(maker->spline()->GetComponent<SplineRoad>()->preview());
    EXPECT_GT(maker->spline()->GetComponent<SplineRoad>()->preview()->TriangleCount(), 0u);
}

TEST_F(RaceTrackMakerTest, RightClickRemovesTheFirstPointNearItOnly) {
    // Points 1 and 3 both lie within 1.5 m of the click; point 1 comes first in the list.
    const Vector3 click{20, 1, 0};
    for (const Vector3& p :
         {Vector3{-40, 1, -40}, click + Vector3{1.0f, 0, 0}, Vector3{40, 1, 40}, click + Vector3{-0.8f, 0, 0}})
        maker->AddPoint(p);
    ClickAt(click, 1);
    ASSERT_EQ(maker->points().size(), 3u);
    EXPECT_EQ(maker->points()[1], (Vector3{40, 1, 40}));
    EXPECT_EQ(maker->points()[2], (click + Vector3{-0.8f, 0, 0}));
    EXPECT_EQ(Markers(), 3);
    EXPECT_EQ(maker->spline()->spline.curves().size(), 3u);
    // Nothing near: nothing goes. Down to two: the loop is gone from the preview too.
    ClickAt({-100, 1, 100}, 1);
    EXPECT_EQ(maker->points().size(), 3u);
    ClickAt(click, 1);
    EXPECT_EQ(maker->points().size(), 2u);
    EXPECT_TRUE(maker->spline()->spline.curves().empty());
}

TEST_F(RaceTrackMakerTest, ReturnCarvesAndBakesTheLoopAndStartsAnEmptyTrack) {
    terrain->heights.assign(101 * 101, 3.0f);  // the points below the ground: the carve digs down to them
    terrain->Refresh();
    for (const Vector3& p : kSquare) maker->AddPoint(p);
    HoldReturn();
    ASSERT_NE(bakedRoad, nullptr);
    auto* collider = bakedRoad->GetComponent<MeshCollider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_GT(collider->triangleCount(), 0u);
    ASSERT_GT(bakedCentre.size(), 10u);
    EXPECT_LT(Vector3::Distance(bakedCentre.front().position, bakedCentre.back().position), 1e-3f);
    // Carved to the loop's height, a little below it so the road lies clear of the ground.
    EXPECT_NEAR(terrain->SampleHeight(kSquare[0].x + 200, kSquare[0].z + 200), 0.95f, 1e-3f);
    EXPECT_NEAR(terrain->SampleHeight(200, 200), 3.0f, 1e-3f);  // the loop's middle is untouched
    EXPECT_TRUE(maker->points().empty());
    EXPECT_EQ(Markers(), 0);
    EXPECT_TRUE(maker->spline()->spline.curves().empty());
    // The baked road is solid at once for the clicks that follow.
    ClickAt(bakedCentre[bakedCentre.size() / 8].position);
    ASSERT_EQ(maker->points().size(), 1u);
    EXPECT_NEAR(maker->points()[0].y, 1.05f, 0.01f);  // on the road, above the carved ground
}

}  // namespace
