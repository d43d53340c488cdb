// The radar's blips (distance scale, the rim, bearing relative to the truck's heading), the
// screen arrow's distance label and visibility, and the 3D pointer.
#include <cmath>
#include <gtest/gtest.h>

#include "core/PrefKeysManager.h"
#include "core/PrefsStore.h"
#include "driving/ArrowDirection.h"
#include "driving/DirectionalArrow.h"
#include "driving/Radar.h"
#include "driving/RadarableObject.h"
#include "jobs/JobsManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/UIFactory.h"
#include "support/HeadlessScene.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
using Pluginss::Radar;
using Pluginss::RadarableObject;

// A blip template `height` units high; it builds outside a parent too (the template's peek).
engine::Prefab BlipPrefab(float height) {
    // The height is captured by value, because the prefab builds its blips long after this
    // function has returned.
    return engine::Prefab("Blip", [height](engine::Scene& scene, engine::Transform* parent) {
        engine::GameObject* go = scene.CreateGameObject<engine::RectTransform>("Blip", parent);
        // The cast holds because the object was created with a RectTransform just above.
        static_cast<engine::RectTransform&>(go->transform()).SetSizeDelta({height, height});
        go->AddComponent<engine::Image>();
        return go;
    });
}

// The radar as the driving scene has it: a picture 200 units high, a job runner whose selected
// truck is `truck`, and the default 50-unit range.
class NavigationAidsTest : public testsupport::HeadlessScene {
protected:
    void SetUp() override {
        HeadlessScene::SetUp();
        // The references are set inside the deferral, so the radar and the job runner have them
        // before their first frame.
        scene().BeginDefer();
        engine::Canvas* canvas = engine::UIFactory::CreateCanvas(scene(), "Canvas");
        picture = engine::UIFactory::CreatePanel(canvas->transform(), "Radar",
                                                 engine::UIPlace::At({0, 0}, {20, 20}, {200, 200}));
        radar = Create("Radar")->AddComponent<Radar>();
        radar->radarImg = engine::Ref<engine::Image>(picture);
        truck = &Create("Truck")->transform();
        truck->gameObject().SetActive(false);
        auto* jobs = Create("JobsManager")->AddComponent<JobsManager>();
        // The list has a single truck, so index 0 is the only valid selection.
        jobs->Truck = {engine::Ref<engine::Transform>(truck)};
        scene().EndDefer();
    }

    // The blip's height decides where the rim lies: half the picture less half the blip, 100 - 20
    // / 2 = 90. The object is never handed the radar; it finds it by itself.
    RadarableObject* AddObject(Vector3 at, float blipHeight = 20) {
        engine::GameObject* go = Create("Marker");
        go->transform().SetPosition(at);
        auto* obj = go->AddComponent<RadarableObject>();
        obj->RadarableImagePrefab = BlipPrefab(blipHeight);
        return obj;
    }

    engine::Image* picture = nullptr;
    Radar* radar = nullptr;
    engine::Transform* truck = nullptr;
};

TEST_F(NavigationAidsTest, BlipsSitByDistanceAndBearingFromTheTruckWhateverItsHeading) {
    struct Case {
        const char* name;
        Vector3 local;     // the object in the truck's frame (+z ahead, +x right)
        Vector3 expected;  // x, y on the picture (up is ahead)
    };
    // Limit 100 - 10 = 90 picture units for 50 world units.
    const Case cases[] = {
        {"25 ahead", {0, 0, 25}, {0, 45, 0}},
        {"25 to the right", {25, 0, 0}, {45, 0, 0}},
        {"25 behind", {0, 0, -25}, {0, -45, 0}},
        {"100 ahead, on the rim", {0, 0, 100}, {0, 90, 0}},
        {"exactly the range away, on the rim", {0, 0, 50}, {0, 90, 0}},
        {"100 to the left, on the rim", {-100, 0, 0}, {-90, 0, 0}},
    };
    // Headings off the axes are included, since a mistake in sign or a swapped axis could go
    // unnoticed at 0 or 90 alone.
    const float headings[] = {0, 45, 90, 225, 300};
    std::vector<RadarableObject*> objects;
    // The start position does not matter, as the objects are placed anew for each heading.
    for (std::size_t i = 0; i < std::size(cases); ++i) objects.push_back(AddObject({}));

    Step(0.5f);
    EXPECT_FALSE(radar->IsNavigating());  // idle while the job runner places the truck
    // The radar begins its work somewhere between 0.5 and 1.2 seconds, which is why the other
    // tests step 1.2 seconds before they check a blip's place.
    Step(0.7f);
    ASSERT_TRUE(radar->IsNavigating());
    EXPECT_EQ(radar->Player(), truck);
    ASSERT_EQ(radar->RadarableObjects().size(), std::size(cases));

    for (float heading : headings) {
        // The truck stands away from the origin, so measuring from the world's centre instead of
        // the truck would fail.
        const Vector3 at{300, 0, -120};
        truck->SetPositionAndRotation(at, Quaternion::Euler(0, heading, 0));
        // TransformPoint turns the offset in the truck's frame into a world position, so the
        // expected place on the picture is the same for all headings.
        for (std::size_t i = 0; i < std::size(cases); ++i)
            objects[i]->transform().SetPosition(truck->TransformPoint(cases[i].local));
        Frames(1);
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            SCOPED_TRACE(std::string(cases[i].name) + " at heading " + std::to_string(heading));
            ASSERT_NE(objects[i]->Blip(), nullptr);
            // The blip is a child of the picture, so its local position is in picture units.
            EXPECT_EQ(objects[i]->Blip()->parent(), &picture->transform());
            const Vector3 p = objects[i]->Blip()->localPosition();
            // 25 of 50 units give 25 / 50 * 90 = 45. A distance of 100 is cut to the range of 50
            // and gives 90, the same as an object exactly at the range.
            EXPECT_NEAR(p.x, cases[i].expected.x, 1e-3f);
            EXPECT_NEAR(p.y, cases[i].expected.y, 1e-3f);
            // The third component is the world z offset, as the picture's depth.
            EXPECT_NEAR(p.z, objects[i]->transform().position().z - at.z, 1e-3f);
            // The radar's own formula, written out with the bearing's angles, agrees.
            const Vector3 formula = Radar::BlipPosition(at, heading, objects[i]->transform().position(), 50, 90);
            // The last two arguments of the formula are the range of 50 and the rim at 90. The
            // tolerance leaves room for float error at these positions.
            EXPECT_NEAR(formula.x, p.x, 1e-3f);
            EXPECT_NEAR(formula.y, p.y, 1e-3f);
        }
    }
}

TEST_F(NavigationAidsTest, BlipsTurnWithTheirBearing) {
    RadarableObject* right = AddObject({});
    Step(1.2f);
    truck->SetPositionAndRotation({0, 0, 0}, Quaternion::Euler(0, 30, 0));
    // The object is straight to the right in the truck's frame, so its bearing is 90 at any
    // heading of the truck.
    right->transform().SetPosition(truck->TransformPoint({10, 0, 0}));
    Frames(1);
    // (0, 180, 180 + 90), as a rotation.
    const Quaternion expected = Quaternion::Euler(0, 180, 270);
    // Rotations are compared by the angle between them, because one rotation can be written as two
    // quaternions with opposite signs.
    EXPECT_LT(Quaternion::Angle(right->Blip()->localRotation(), expected), 0.1f);
}

TEST_F(NavigationAidsTest, ABlipLeavesWithItsObjectAndTheListKeepsTheRest) {
    RadarableObject* first = AddObject({0, 0, 10});
    RadarableObject* second = AddObject({0, 0, 20});
    // One frame is enough for both blips to exist, well before the radar starts to place them.
    Frames(1);
    ASSERT_EQ(picture->transform().childCount(), 2);
    engine::Destroy(&first->gameObject());
    // The destroyed object takes its blip and its list entry with it by the end of this frame.
    Frames(1);
    EXPECT_EQ(picture->transform().childCount(), 1);
    ASSERT_EQ(radar->RadarableObjects().size(), 1u);
    EXPECT_EQ(radar->RadarableObjects()[0].get(), second);
    Step(1.2f);  // placing the rest still works
    // 20 of 50 units on a rim of 90 give 20 / 50 * 90 = 36.
    EXPECT_NEAR(second->Blip()->localPosition().y, 36, 1e-3f);
}

TEST_F(NavigationAidsTest, WithoutARadarObjectsSayItOnceAndStayOff) {
    // The radar has to be gone before the object is added, so that the object finds none from its
    // first frame on.
    engine::Destroy(&radar->gameObject());
    Frames(1);
    EXPECT_EQ(Radar::GetInstance(), nullptr);
    RadarableObject* obj = AddObject({0, 0, 10});
    Step(1.5f);
    // Many frames pass in 1.5 seconds, so a message written on each of them would fail this count.
    EXPECT_EQ(log->Count("No radar on the scene."), 1);
    EXPECT_EQ(obj->Blip(), nullptr);
    engine::Destroy(&obj->gameObject());
    Frames(1);  // nothing to unregister from
}

TEST_F(NavigationAidsTest, ASelectedTruckOutsideTheSceneCentresOnTheFirstWithAnErrorLine) {
    // The selection is stored before the radar starts, as it picks its truck only then. The scene
    // has no index 7, and the radar must use truck 0 instead of reading past the list.
    Pluginss::PrefsStore::SetInt(Pluginss::PrefKeysManager::CURRENT_CAR_KEY, 7);
    Step(1.2f);
    EXPECT_EQ(radar->Player(), truck);
    EXPECT_TRUE(log->ContainsSubstring("Selected truck 7 is not in the scene; using truck 0"));
}

// The screen arrow, measured from a car at the origin facing +z.
class DirectionalArrowTest : public testsupport::HeadlessScene {
protected:
    void SetUp() override {
        HeadlessScene::SetUp();
        scene().BeginDefer();
        engine::Canvas* canvas = engine::UIFactory::CreateCanvas(scene(), "Canvas");
        arrowPicture = engine::UIFactory::CreateRect(canvas->transform(), "Arrow");
        panel = &engine::UIFactory::CreatePanel(canvas->transform(), "DistancePanel")->gameObject();
        label = engine::UIFactory::CreateText(panel->transform(), "Distance", "");
        car = &Create("Car")->transform();
        target = &Create("Target")->transform();
        arrow = Create("Arrow")->AddComponent<DirectionalArrow>();
        arrow->ArrowUIParent = engine::Ref<engine::Transform>(arrowPicture);
        arrow->distanceText = engine::Ref<engine::Text>(label);
        arrow->distanceUI = engine::Ref<engine::GameObject>(panel);
        arrow->PlayerCar = engine::Ref<engine::Transform>(car);
        scene().EndDefer();
        // The set-up ends with the arrow hidden, so a test that finds it visible knows StartFollow
        // has shown it.
        arrow->StopFollow();
    }
    engine::RectTransform* arrowPicture = nullptr;
    engine::GameObject* panel = nullptr;
    engine::Text* label = nullptr;
    engine::Transform* car = nullptr;
    engine::Transform* target = nullptr;
    DirectionalArrow* arrow = nullptr;
};

TEST_F(DirectionalArrowTest, ShowsTheRoundedDistanceInMetres) {
    struct Case {
        Vector3 at;
        const char* text;
    };
    const Case cases[] = {
        {{0, 0, 12.5f}, "12M"},  // halves go to the even neighbour
        {{0, 0, 13.5f}, "14M"},
        {{3, 4, 0}, "5M"},  // over all three axes
        {{0, 0, 250}, "250M"},
    };
    // Following starts once, before the loop. After that it is enough to move the target, as the
    // label is written again each frame.
    arrow->StartFollow(target);
    EXPECT_TRUE(arrowPicture->gameObject().activeSelf());
    EXPECT_TRUE(panel->activeSelf());
    for (const Case& c : cases) {
        target->SetPosition(c.at);
        Frames(1);
        EXPECT_EQ(label->text, c.text);
    }
}

TEST_F(DirectionalArrowTest, PointsAtTheTargetRelativeToTheCar) {
    car->SetRotation(Quaternion::Euler(0, 90, 0));  // facing +x
    // With the car facing +x, its right-hand side is -z, so the target's bearing is 90 although it
    // lies behind the world's origin.
    target->SetPosition({0, 0, -40});               // on the car's right
    arrow->StartFollow(target);
    Frames(1);
    // The turn is (0, 180, 180 + bearing), here 180 + 90 = 270, the same rule as for the radar's
    // blips.
    EXPECT_LT(Quaternion::Angle(arrowPicture->localRotation(), Quaternion::Euler(0, 180, 270)), 0.1f);
}

TEST_F(DirectionalArrowTest, StopFollowHidesTheArrowAndEndsTheWork) {
    target->SetPosition({0, 0, 30});
    arrow->StartFollow(target);
    Frames(1);
    ASSERT_EQ(label->text, "30M");
    arrow->StopFollow();
    // StopFollow takes effect within the call; no frame is needed for the arrow and the panel to
    // go.
    EXPECT_FALSE(arrow->IsFollowing());
    EXPECT_FALSE(arrowPicture->gameObject().activeSelf());
    EXPECT_FALSE(panel->activeSelf());
    target->SetPosition({0, 0, 80});
    Frames(1);
    // The target is now 80 away, but the label keeps 30M because nothing updates it any more.
    EXPECT_EQ(label->text, "30M");

    // A new target replaces the old one.
    engine::Transform* other = &Create("Other")->transform();
    other->SetPosition({0, 0, 7});
    arrow->StartFollow(target);
    // The second call comes without a StopFollow in between and must replace the first target, 80
    // away, with the one 7 away.
    arrow->StartFollow(other);
    Frames(1);
    EXPECT_EQ(arrow->Target(), other);
    EXPECT_EQ(label->text, "7M");
}

TEST_F(NavigationAidsTest, ThePointerFacesItsTargetAndKeepsItsLastTurnWithoutOne) {
    // The pointer is a child of the truck, so the truck's turns reach it unless it corrects for
    // them.
    engine::GameObject* pointerObject = Create("Pointer", truck);
    auto* pointer = pointerObject->AddComponent<ArrowDirection>();
    pointerObject->transform().SetLocalPosition({0, 4, 0});
    engine::Transform* goal = &Create("Goal")->transform();
    // The goal is at the pointer's height of 4, so the direction is level: (100, 0, 100), or
    // (0.707, 0, 0.707) at length one.
    goal->SetPosition({100, 4, 100});
    pointer->target = engine::Ref<engine::Transform>(goal);
    // The truck's turn of 200 degrees must not show in the pointer's world direction.
    truck->SetRotation(Quaternion::Euler(0, 200, 0));
    Frames(1);
    const Vector3 forward = pointerObject->transform().forward();
    EXPECT_NEAR(forward.x, std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(forward.z, std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(pointerObject->transform().up().y, 1, 1e-4f);

    // The local turn is remembered, not the world one: without a target the pointer goes round
    // with the truck.
    const Quaternion aimed = pointerObject->transform().localRotation();
    engine::Destroy(&goal->gameObject());
    // The goal has to be gone before the truck turns, or the pointer would aim at it again and its
    // local turn would change.
    Frames(1);
    truck->SetRotation(Quaternion::Euler(0, 0, 0));
    Frames(1);
    EXPECT_LT(Quaternion::Angle(pointerObject->transform().localRotation(), aimed), 0.01f);
}

}  // namespace
