#include <algorithm>
#include <gtest/gtest.h>

#include "platform/engine/Application.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "support/HeadlessScene.h"

namespace {

using engine::Camera;
using engine::Quaternion;
using engine::Vector3;

class CameraTest : public testsupport::HeadlessScene {
protected:
    void SetUp() override {
        HeadlessScene::SetUp();
        engine::Screen::SetActualSize(1280, 720);
    }
    void TearDown() override {
        engine::Screen::SetActualSize(1920, 1080);
        HeadlessScene::TearDown();
    }
    Camera* MakeCamera(const char* name, float depth, bool tagged) {
        auto* go = Create(name);
        if (tagged) go->tag = "MainCamera";
        auto* cam = go->AddComponent<Camera>();
        cam->depth = depth;
        return cam;
    }
};

TEST_F(CameraTest, ScreenPointsRoundTripAndTheCentreLooksAhead) {
    Camera* cam = MakeCamera("Chase", 0, true);
    cam->transform().SetPosition({5, 3, -10});
    cam->transform().SetRotation(Quaternion::Euler(15, 30, 0));
    Vector3 ahead = cam->transform().position() + cam->transform().forward() * 20.0f;
    Vector3 centre = cam->WorldToScreenPoint(ahead);
    EXPECT_NEAR(centre.x, 640, 1e-2f);
    EXPECT_NEAR(centre.y, 360, 1e-2f);
    EXPECT_NEAR(centre.z, 20, 1e-3f);

    for (Vector3 world : {Vector3{0, 0, 0}, Vector3{8, 1, 2}, Vector3{-3, 6, 15}}) {
        Vector3 screen = cam->WorldToScreenPoint(world);
        Vector3 back = cam->ScreenToWorldPoint(screen);
        EXPECT_NEAR((back - world).magnitude(), 0, 1e-3f);
        // The ray through the pixel passes the point.
        engine::Ray ray = cam->ScreenPointToRay(screen);
        Vector3 toPoint = world - ray.origin;
        EXPECT_NEAR((ray.origin + ray.direction * Vector3::Dot(toPoint, ray.direction) - world).magnitude(), 0, 1e-3f);
    }
    // Up on the screen is up in the world; the pointer's bottom-left origin agrees.
    Vector3 above = cam->WorldToScreenPoint(ahead + cam->transform().up());
    Vector3 right = cam->WorldToScreenPoint(ahead + cam->transform().right());
    EXPECT_GT(above.y, centre.y);
    EXPECT_GT(right.x, centre.x);
}

TEST_F(CameraTest, ViewportRectAndOrthographicProjection) {
    Camera* cam = MakeCamera("Map", 0, false);
    cam->rect = {0.5f, 0, 0.5f, 0.5f};  // the bottom-right quarter
    cam->orthographic = true;
    cam->orthographicSize = 10;
    EXPECT_FLOAT_EQ(cam->aspect(), 640.0f / 360.0f);
    Vector3 centre = cam->WorldToScreenPoint(cam->transform().position() + Vector3{0, 0, 5});
    EXPECT_NEAR(centre.x, 960, 1e-3f);
    EXPECT_NEAR(centre.y, 180, 1e-3f);
    Vector3 top = cam->WorldToScreenPoint({0, 10, 5});
    EXPECT_NEAR(top.y, 360, 1e-3f);
}

TEST_F(CameraTest, MainIsTheTaggedCameraElseTheLowestDepth) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* overlay = MakeCamera("Overlay", 5, false);
    Camera* world = MakeCamera("World", 1, false);
    EXPECT_EQ(Camera::main(), world);
    Camera* chase = MakeCamera("Chase", 3, true);
    EXPECT_EQ(Camera::main(), chase);
    auto all = Camera::allCameras();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0], world);
    EXPECT_EQ(all[2], overlay);
    chase->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), world);
}

}  // namespace

// A layer's cull distance is measured to the nearest point of the box, so a long object the camera
// stands beside is kept however far its middle is; layers without one, and bad layer numbers, are
// always within reach.
TEST_F(CameraTest, LayerCullDistanceReachesTheNearestPointOfTheBox) {
    Camera* cam = MakeCamera("Chase", 0, true);
    cam->transform().SetPosition({0, 2, 0});
    cam->layerCullDistances[8] = 100.0f;
    const engine::Bounds small({0, 0, 150}, {1, 1, 1});          // 149.5 m ahead
    const engine::Bounds longBox({0, 0, 300}, {10, 1, 500});     // from 50 m to 550 m
    const engine::Bounds justInside({0, 2, 100.4f}, {1, 1, 1});  // 99.9 m
    EXPECT_FALSE(cam->WithinCullDistance(8, small));
    EXPECT_TRUE(cam->WithinCullDistance(8, longBox));
    EXPECT_TRUE(cam->WithinCullDistance(8, justInside));
    EXPECT_TRUE(cam->WithinCullDistance(0, small));   // no distance set
    EXPECT_TRUE(cam->WithinCullDistance(-1, small));  // outside the 32 layers
    EXPECT_TRUE(cam->WithinCullDistance(32, small));
}

// The far plane's corners, found through the projection the renderer draws with, lie exactly at
// the camera's far corner distance, in both projections and for a viewport of any shape.
TEST_F(CameraTest, FarCornerDistanceIsWhereTheProjectionsFarCornersLie) {
    Camera* cam = MakeCamera("Chase", 0, true);
    cam->transform().SetPosition({300, 40, -120});
    cam->transform().SetRotation(Quaternion::Euler(20, 75, 0));
    cam->farClipPlane = 1800;
    cam->nearClipPlane = 20;  // a far plane 6,000 near planes away is lost to float rounding in the inverse
    struct Case {
        bool orthographic;
        float fov;
        engine::Rect rect;
    };
    for (const Case& c :
         {Case{false, 55, {0, 0, 1, 1}}, Case{false, 90, {0, 0, 0.25f, 1}}, Case{true, 60, {0, 0, 1, 0.5f}}}) {
        cam->orthographic = c.orthographic;
        cam->orthographicSize = 200;
        cam->fieldOfView = c.fov;
        cam->rect = c.rect;
        const engine::Matrix4x4 toWorld = (cam->projectionMatrix() * cam->worldToCameraMatrix()).inverse();
        float farthest = 0;
        for (float x : {-1.0f, 1.0f})
            for (float y : {-1.0f, 1.0f})
                farthest =
                    std::max(farthest, (toWorld.MultiplyPoint({x, y, 1}) - cam->transform().position()).magnitude());
        EXPECT_NEAR(cam->FarCornerDistance(), farthest, farthest * 1e-4f) << "fov " << c.fov;
    }
}
