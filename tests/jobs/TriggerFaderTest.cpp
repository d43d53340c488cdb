// The job marker: its pulse, and which entries count as the truck's arrival.
#include <gtest/gtest.h>

#include "jobs/JobsManager.h"
#include "jobs/TriggerFader.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/GroundPlane.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/VehicleController.h"
#include "scenes/DrivingSceneTemplates.h"
#include "support/HeadlessScene.h"

namespace {

using engine::Vector3;

// The factor is a triangle wave with a two second period: it climbs from 0 to 1 in the first
// second and falls back in the next. So 1.5 gives 2 - 1.5 = 0.5, and 10.75 is 0.75 into its sixth
// period.
TEST(TriggerFaderPulseTest, PingPongsOnceASecond) {
    const std::pair<float, float> table[] = {{0, 0}, {0.25f, 0.25f}, {1, 1},         {1.5f, 0.5f},
                                             {2, 0}, {3, 1},         {10.75f, 0.75f}};
    for (auto [t, p] : table) EXPECT_NEAR(TriggerFader::PulseFactor(t), p, 1e-5f) << t;
}

class TriggerFaderTest : public testsupport::HeadlessScene {
protected:
    void SetUp() override {
        HeadlessScene::SetUp();
        // The whole setup sits inside one deferred block, so the fader's UseEvent, its listener
        // and the truck's playerInput are set before EndDefer.
        scene().BeginDefer();
        Create("Ground")->AddComponent<engine::GroundPlane>();
        manager = Create("JobsManager")->AddComponent<JobsManager>();  // no job: nothing but the arrival list
        manager->OnArrivedAtEndPoint.AddPersistentListener([this] { ++arrivals; });
        marker = DrivingSceneTemplates::MarkerPrefab().InstantiateIn(scene());
        marker->transform().SetPosition({0, 0, 100});
        fader = marker->GetComponentInChildren<TriggerFader>();
        fader->UseEvent = true;
        fader->OnTriggered.AddPersistentListener([this] { ++triggered; });
        truck = DrivingSceneTemplates::BuildTruck(scene(), 0);
        truck->GetComponent<engine::VehicleController>()->playerInput = false;
        scene().EndDefer();
        Frames(2);
    }
    // Moves by setting the position, then steps 0.2 s so that physics can notice the entry or exit
    // before a test reads the counters.
    void Put(engine::GameObject* go, Vector3 at) {
        go->transform().SetPosition(at);
        Step(0.2f);
    }

    JobsManager* manager = nullptr;
    engine::GameObject* marker = nullptr;
    engine::GameObject* truck = nullptr;
    TriggerFader* fader = nullptr;
    int arrivals = 0, triggered = 0;
};

TEST_F(TriggerFaderTest, MaterialPulsesBetweenItsColours) {
    fader->NormalColor = {1, 0, 0, 1};
    fader->FadedColor = {0, 0, 1, 0};
    Step(0.5f);
    // Taken from the clock after the step, so the expected colour holds however much time the
    // setup used.
    const float p = TriggerFader::PulseFactor(engine::Time::time());
    const engine::Color c = fader->GetComponent<engine::MeshRenderer>()->material()->color();
    EXPECT_NEAR(c.r, 1 - p, 1e-4f);
    EXPECT_NEAR(c.b, p, 1e-4f);
    EXPECT_NEAR(c.a, 1 - p, 1e-4f);
    // Without this, a colour stuck at NormalColor could pass when p is near 0.
    EXPECT_GT(p, 0.2f);
}

TEST_F(TriggerFaderTest, ATruckArrivesOnceAndEveryEntryRaisesTheEvent) {
    Put(truck, {0, 0, 100});
    EXPECT_EQ(arrivals, 1);
    EXPECT_TRUE(fader->Triggered);
    EXPECT_EQ(log->Count("Truck Triggered"), 1);
    // One entry may raise the event more than once, so the count is kept and compared later
    // instead of being fixed at 1.
    const int firstEntry = triggered;
    EXPECT_GE(firstEntry, 1);

    // Leaves the marker by 70 units and comes back, which makes a second entry.
    Put(truck, {0, 0, 30});
    Put(truck, {0, 0, 100});
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(log->Count("Truck Triggered"), 1);
    EXPECT_GT(triggered, firstEntry);
}

TEST_F(TriggerFaderTest, OnlyVehiclesCount) {
    engine::GameObject* crate = Create("Crate");
    crate->AddComponent<engine::BoxCollider>()->size = {1, 1, 1};
    // Without gravity the crate stays at height 2 over the marker during the step.
    crate->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    Put(crate, {0, 2, 100});
    EXPECT_EQ(arrivals, 0);
    EXPECT_EQ(triggered, 0);
}

TEST_F(TriggerFaderTest, APickUpMarkerNeverReportsArrival) {
    // The flag holds back the arrival report and Triggered, but not OnTriggered.
    fader->CheckForTrigger = false;
    Put(truck, {0, 0, 100});
    EXPECT_EQ(arrivals, 0);
    EXPECT_FALSE(fader->Triggered);
    EXPECT_GE(triggered, 1);  // its event still fires
}

}  // namespace
