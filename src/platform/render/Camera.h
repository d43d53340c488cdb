#pragma once
// Camera: draws the scene from its object's pose (looking along +z, +y up) into its viewport
// rectangle of the screen. Cameras draw in order of `depth`, lowest first.
//
// Screen points are pixels with the origin at the bottom-left of the screen (as Input reports
// the pointer) and z the distance in front of the camera in world units; viewport points run
// 0..1 over the camera's rectangle. Screen size comes from engine::Screen.
#include <array>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/render/Bounds.h"
#include "platform/render/EnabledList.h"
#include "platform/render/Matrix4x4.h"

namespace engine {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.192f, 0.302f, 0.475f, 0};
    float depth = 0;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view height, orthographic cameras
    Rect rect{0, 0, 1, 1};          // viewport on the screen, normalised
    int cullingMask = -1;           // layers drawn, one bit per GameObject::layer
    // Per layer, how far away its objects are still drawn (metres to the nearest point of their
    // box); 0 draws them out to the far plane. Small detail (a kerb, a lamp post) is under a pixel
    // long before the far plane, and a software rasteriser still pays for each of its triangles.
    std::array<float, 32> layerCullDistances{};

    // The enabled camera on an object tagged "MainCamera"; when none is tagged, the enabled
    // camera of lowest depth; null when there is no enabled camera.
    static Camera* main();
    // Enabled cameras, lowest depth first.
    static std::vector<Camera*> allCameras();
    // The same into a caller's list, which is cleared first: no allocation once it has grown.
    static void GetAllCameras(std::vector<Camera*>& out);

    // Whether an object of `layer` with this world box is near enough to draw by
    // layerCullDistances (the frustum and the culling mask are the renderer's own tests).
    bool WithinCullDistance(int layer, const Bounds& worldBox) const;
    // How far from the camera the farthest point it can show lies: a corner of the far plane.
    // Nothing farther away is in its view, whichever way it turns.
    float FarCornerDistance() const;

    Rect pixelRect() const;
    int pixelWidth() const { return static_cast<int>(pixelRect().width); }
    int pixelHeight() const { return static_cast<int>(pixelRect().height); }
    float aspect() const;

    Matrix4x4 projectionMatrix() const;
    Matrix4x4 worldToCameraMatrix() const;  // the view matrix: world to camera space (+z ahead)

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Ray ViewportPointToRay(Vector3 viewport) const;
    Ray ScreenPointToRay(Vector3 screen) const;

protected:
    void OnEnable() override { enabledList.Add(this); }
    void OnDisable() override { enabledList.Remove(this); }

private:
    static inline EnabledList<Camera> enabledList;
};

}  // namespace engine
