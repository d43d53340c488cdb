#pragma once
// SceneTarget: the offscreen picture the 3D scene is drawn into when it is drawn at less than the
// window's size (RenderScale), and scaled up onto the window before the UI goes over it at full
// size. The colour and depth buffers are made again only when the size changes.
#include <string>

#include <epoxy/gl.h>

#include "platform/backend/desktop/GlProgram.h"

namespace engine {

class SceneTarget {
public:
    SceneTarget() = default;
    ~SceneTarget();
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;

    // Builds the program that scales the picture up; false with the driver's reason.
    bool Init(std::string& error);
    // The framebuffer to draw a width x height scene into; 0 (the window) when it cannot be made.
    GLuint Bind(int width, int height);
    // Scales the picture up onto the window's framebuffer (windowWidth x windowHeight), with a
    // textured triangle: a drawing path every driver keeps fast, where a scaling blit may not be.
    void Present(int windowWidth, int windowHeight) const;
    int width() const { return w; }
    int height() const { return h; }

private:
    void Release();
    GlProgram present;
    GLuint vao = 0;
    GLuint fbo = 0, color = 0, depth = 0;  // colour: a texture; depth: a renderbuffer
    int w = 0, h = 0;
    bool failed = false;
};

}  // namespace engine
