// The driving world's looks combined per material and per cell: what counts as static scenery,
// far cells kept apart so they can be culled, the physics left exactly as the scene builder made
// it, and every career job driven over the combined world with the truck upright on its wheels.
#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/Autopilot.h"
#include "components/XCombiner.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/VehicleController.h"
#include "scenes/BuildList.h"
#include "scenes/DrivingScene.h"
#include "scenes/DrivingSceneVisuals.h"
#include "scenes/SceneVisuals.h"
#include "scenes/VisualsCombine.h"
#include "support/HeadlessScene.h"

using namespace engine;

namespace {

// Something that might move its object: never combined.
class Spinner : public Component {};

class VisualsCombineTest : public testsupport::HeadlessScene {
protected:
    std::shared_ptr<Material> brick = Material::Create("Standard", "Brick", Color::white());

    GameObject* Piece(const std::string& name, Vector3 at, Transform* parent = nullptr) {
        GameObject* go = Create(name, parent);
        go->transform().SetPosition(at);
        go->AddComponent<MeshFilter>()->sharedMesh = Mesh::Box({4, 4, 4});
        go->AddComponent<MeshRenderer>()->SetSharedMaterial(brick);
        return go;
    }
};

TEST_F(VisualsCombineTest, FarCellsStayApartAndOnlyStaticSceneryIsTaken) {
    Piece("Near", {10, 0, 10});
    Piece("NearToo", {390, 0, 20});
    GameObject* wall = Piece("Wall", {30, 0, 380});
    wall->AddComponent<BoxCollider>();
    Piece("Far", {1610, 0, -30});
    GameObject* spinning = Piece("Spinning", {20, 0, 20});
    spinning->AddComponent<Spinner>();
    GameObject* cart = Create("Cart");
    cart->AddComponent<Rigidbody>();
    GameObject* wheel = Piece("Wheel", {25, 0, 25}, &cart->transform());

    GameObject* root = VisualsCombine::CombineStaticMeshes(scene(), 400);
    ASSERT_NE(root, nullptr);
    std::map<std::string, std::size_t> cells;  // cell name -> triangles drawn
    for (Transform* cell : root->transform().Children())
        for (Transform* made : cell->Children())
            cells[cell->gameObject().name] +=
                made->gameObject().GetComponent<MeshFilter>()->sharedMesh->TriangleCount();
    const std::size_t box = Mesh::Box()->TriangleCount();
    EXPECT_EQ(cells, (std::map<std::string, std::size_t>{{"Cell 0,0", 3 * box}, {"Cell 4,-1", box}}));
    // The far cell's bounds are its own: a camera at the near cells can drop it.
    for (Transform* cell : root->transform().Children()) {
        if (cell->gameObject().name != "Cell 4,-1") continue;
        EXPECT_GT(cell->Children().front()->gameObject().GetComponent<MeshRenderer>()->bounds().min().x, 1600.0f);
    }

    EXPECT_TRUE(spinning->GetComponent<MeshRenderer>()->enabled());
    EXPECT_TRUE(wheel->activeSelf() && wheel->GetComponent<MeshRenderer>()->enabled());
    EXPECT_TRUE(wall->activeSelf() && wall->GetComponent<BoxCollider>()->enabled());  // still collides
    EXPECT_FALSE(wall->GetComponent<MeshRenderer>()->enabled());                      // but draws no more
    EXPECT_EQ(FindObjectOfType<MeshCollider>(), nullptr);                             // looks only
}

// A cell shows while the camera can see it: switched off past the camera's reach and a margin,
// on again within them, left as it is in between (so the edge does not flicker), and every cell
// shows when there is no camera.
TEST_F(VisualsCombineTest, CellsPastTheCamerasReachAreSwitchedOff) {
    Piece("Near", {10, 0, 10});
    Piece("Edge", {0, 0, -610});  // cell 0,-2, some 608 m from the origin
    Piece("Far", {1610, 0, -30});
    GameObject* root = VisualsCombine::CombineStaticMeshes(scene(), 400);
    ASSERT_NE(root, nullptr);
    auto* streamer = root->GetComponent<VisualsCombine::CellStreamer>();
    ASSERT_NE(streamer, nullptr);
    GameObject* eye = Create("Eye");
    eye->tag = "MainCamera";
    auto* camera = eye->AddComponent<Camera>();
    camera->farClipPlane = 300;
    const float reach = camera->FarCornerDistance();
    ASSERT_GT(608.0f, reach + streamer->margin);  // the edge cell lies between the two thresholds
    ASSERT_LT(608.0f, reach + 2 * streamer->margin);
    const auto shown = [&](const std::string& cell) {
        Transform* t = root->transform().Find(cell);
        return t && t->Children().front()->gameObject().GetComponent<MeshRenderer>()->enabled();
    };
    struct Step {
        Vector3 at;
        bool near, edge, far;
    };
    for (const Step& step :
         {Step{{0, 0, 0}, true, true, false},                                            // the edge starts shown
          Step{{0, 0, 2000}, false, false, false}, Step{{0, 0, 0}, true, false, false},  // ... and comes back hidden
          Step{{0, 0, -50}, true, true, false},                                          // within reach and the margin
          Step{{1500, 0, 0}, false, false, true}}) {
        eye->transform().SetPosition(step.at);
        Frames(1);
        EXPECT_EQ(shown("Cell 0,0"), step.near) << step.at.z;
        EXPECT_EQ(shown("Cell 0,-2"), step.edge) << step.at.z;
        EXPECT_EQ(shown("Cell 4,-1"), step.far) << step.at.z;
        EXPECT_EQ(streamer->shownCells(), step.near + step.edge + step.far);
    }
    eye->SetActive(false);
    Frames(1);
    EXPECT_EQ(streamer->shownCells(), 3);
    EXPECT_TRUE(shown("Cell 0,0") && shown("Cell 0,-2") && shown("Cell 4,-1"));
}

// The real driving scene, with and without its looks.
class DrivingWorldTest : public testsupport::HeadlessScene {
protected:
    void TearDown() override {
        DrivingSceneVisuals::World = nullptr;
        DrivingSceneVisuals::Truck = nullptr;
        DrivingSceneVisuals::Trailer = nullptr;
        HeadlessScene::TearDown();
    }
    void Load() {
        SceneManager::ClearBuild();
        RegisterScenes();
        SceneManager::LoadScene(DrivingSceneBuildIndex);
        Frames(2);
    }
    // Every solid collider standing in the world: object name and kind, counted.
    static std::map<std::string, int> StaticColliders() {
        std::map<std::string, int> out;
        for (Collider* c : FindObjectsOfType<Collider>())
            if (!c->isTrigger && c->isActiveAndEnabled() && !c->gameObject().GetComponentInParent<Rigidbody>())
                ++out[c->gameObject().name + " " + c->TypeName()];
        return out;
    }
};

TEST_F(DrivingWorldTest, CombiningTheLooksLeavesThePhysicsAsBuilt) {
    Load();
    const auto bare = StaticColliders();
    ASSERT_FALSE(bare.empty());

    InstallSceneVisuals();
    Engine::Get().Reset();
    Load();
    GameObject* combined = nullptr;
    for (Transform* root : scene().RootTransforms())
        if (root->gameObject().name == "Combined World") combined = &root->gameObject();
    ASSERT_NE(combined, nullptr);
    EXPECT_GT(combined->transform().childCount(), 10);
    EXPECT_EQ(StaticColliders(), bare);

    // The roadside detail is on its own layer, which the driving camera draws only so far; the
    // carriageway is not.
    std::map<std::string, std::set<int>> layers;
    for (MeshRenderer* r : FindObjectsOfType<MeshRenderer>()) {
        const std::string& name = r->gameObject().name;
        if (name == "Kerb" || name == "Shoulder" || name == "Road" || name.starts_with("Posts "))
            layers[name.starts_with("Posts ") ? "Posts" : name].insert(r->gameObject().layer);
    }
    const std::set<int> detail{DrivingSceneVisuals::DetailLayer};
    EXPECT_EQ(layers["Kerb"], detail);
    EXPECT_EQ(layers["Shoulder"], detail);
    EXPECT_EQ(layers["Posts"], detail);
    EXPECT_EQ(layers["Road"], std::set<int>{0});
    ASSERT_NE(engine::Camera::main(), nullptr);
    EXPECT_EQ(engine::Camera::main()->layerCullDistances[DrivingSceneVisuals::DetailLayer],
              DrivingSceneVisuals::DetailReach);
}

class CareerRouteTest : public DrivingWorldTest, public ::testing::WithParamInterface<int> {};

TEST_P(CareerRouteTest, TruckStaysUprightOnItsWheelsOverTheCombinedWorld) {
    InstallSceneVisuals();
    SceneManager::ClearBuild();
    RegisterScenes();
    std::string error;
    std::unique_ptr<Autopilot> pilot = Autopilot::FromPlan("job:" + std::to_string(GetParam()), error);
    ASSERT_TRUE(pilot) << error;
    SceneManager::LoadScene(pilot->Begin());
    Frames(1);

    int frames = 0, driving = 0, shortOfWheels = 0, leastWheels = 99, wheels = 0;
    float lowestUp = 1;
    const int limit = static_cast<int>(Autopilot::kTimeLimitSeconds / kStep);
    for (; frames < limit && !pilot->Finished(); ++frames) {
        pilot->Frame();
        Frames(1);
        VehicleController* truck = VehicleController::ActivePlayerVehicle();
        if (!truck || !truck->rig()) continue;
        ++driving;
        wheels = truck->wheelCount();
        lowestUp = std::min(lowestUp, truck->transform().up().y);
        leastWheels = std::min(leastWheels, truck->wheelsOnGround());
        if (truck->wheelsOnGround() < truck->wheelCount()) ++shortOfWheels;
    }
    ASSERT_TRUE(pilot->Finished()) << "still driving after " << frames << " frames";
    EXPECT_EQ(pilot->ExitCode(), 0);
    ASSERT_GT(driving, 600);
    EXPECT_GT(lowestUp, 0.985f);         // never leaning past 10 degrees
    EXPECT_GE(leastWheels * 2, wheels);  // never more than half the wheels off the ground
    EXPECT_LT(shortOfWheels, driving / 100) << "frames with a wheel in the air";
}

constexpr int kCareerJobs = 18;
INSTANTIATE_TEST_SUITE_P(EveryJob, CareerRouteTest, ::testing::Range(0, kCareerJobs));

}  // namespace
