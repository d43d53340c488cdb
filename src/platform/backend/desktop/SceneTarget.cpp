/*
 * Lends the scene a framebuffer of its own size, then stretches that picture over the window. Init
 * must succeed first, because without its vertex array Bind answers 0 and Present finds no picture
 * to draw. A frame calls Bind, draws the scene, then calls Present. Bind rebuilds the buffers only
 * for a new size, and after one failed build it answers 0 for good.
 */
#include "platform/backend/desktop/SceneTarget.h"

#include "platform/backend/desktop/GpuResources.h"
#include "platform/backend/desktop/ShaderSources.h"
#include "platform/engine/Debug.h"

namespace engine {

SceneTarget::~SceneTarget() {
    Release();
    if (vao) glDeleteVertexArrays(1, &vao);
}

bool SceneTarget::Init(std::string& error) {
    if (!present.Build("present", shaders::kPresentVert, shaders::kPresentFrag, error)) return false;
    present.Use();
    glUniform1i(present.Uniform("uScene"), 0);
    glGenVertexArrays(1, &vao);
    return true;
}

// Zeroing the names makes a second call do nothing and tells Bind and Present that there is no
// picture.
void SceneTarget::Release() {
    if (fbo) glDeleteFramebuffers(1, &fbo);
    if (color) glDeleteTextures(1, &color);
    if (depth) glDeleteRenderbuffers(1, &depth);
    fbo = color = depth = 0;
    w = h = 0;
}

GLuint SceneTarget::Bind(int width, int height) {
    if (failed || !vao) return 0;
    if (!fbo || width != w || height != h) {
        Release();
        glGenFramebuffers(1, &fbo);
        glGenTextures(1, &color);
        glBindTexture(GL_TEXTURE_2D, color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        SetSampling(GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE);
        glBindTexture(GL_TEXTURE_2D, 0);
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            // Drawn at full size from then on: a render scale the driver cannot give is no scale.
            Debug::LogWarning("desktop: no offscreen picture for the render scale; drawing at full size");
            // Framebuffer 0 is bound before the incomplete one is deleted, so the scene goes
            // straight to the window.
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            Release();
            failed = true;
            return 0;
        }
        w = width;
        h = height;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    return fbo;
}

void SceneTarget::Present(int windowWidth, int windowHeight) const {
    if (!fbo) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, windowWidth, windowHeight);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    present.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, color);
    glBindVertexArray(vao);
    // The vertex array holds no attributes, so the vertex shader must make the three corners
    // itself; a core profile still needs an array bound to draw.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

}  // namespace engine
