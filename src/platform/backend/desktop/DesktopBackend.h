#pragma once
// The desktop backend: an SDL2 window (landscape, resizable) with an OpenGL 3.3 core context,
// a real clock, real input (keyboard, mouse and touch, game controllers) and sound. It adds a
// window, a renderer, sound and input around the engine's frame, and nothing else: the game runs
// the same frames as headless.
//
// Each frame: SDL events go into engine::Input (pointer in pixels, origin bottom-left) and
// engine::Screen; then the engine runs its frame, which calls Render() after LateUpdate; then the
// frame is read back for a screenshot if one is due, and shown.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Engine.h"

namespace engine {

class AudioMixer;
class FontCache;
class FrameStats;
class GpuResources;
class GpuTimer;
class SceneRenderer;
class UiRenderer;

// The window opens at width x height; the environment variable HAULWAY_WINDOW_SIZE ("1920x1080")
// overrides it.
struct DesktopOptions {
    int width = 1280;
    int height = 720;
    bool vsync = true;
    // Step the clock by `fixedStep` seconds a frame instead of the real time (screenshots and
    // autoplay under a slow renderer stay the same run as headless).
    bool fixedClock = false;
    float fixedStep = 1.0f / 60.0f;
    // Written after the last frame of Run, read before the buffer swap.
    std::string screenshotPath;
    // Time this many frames once the scene has settled, print the figures and quit.
    std::int64_t benchFrames = 0;
    bool audio = true;
};

class DesktopBackend : public Backend {
public:
    explicit DesktopBackend(DesktopOptions options);
    ~DesktopBackend() override;
    DesktopBackend(const DesktopBackend&) = delete;
    DesktopBackend& operator=(const DesktopBackend&) = delete;

    // Whether a display can be opened; false with the reason (for the one-line message).
    static bool DisplayAvailable(std::string& why);
    // Opens the window and the GL context and loads the shaders and the font; false, with a
    // one-line reason, when any of it fails.
    bool Open(std::string& error);
    // Runs frames until `frames` have run (negative: no limit) or the application quits;
    // `beforeFrame` runs ahead of each frame. Returns the frames run.
    std::int64_t Run(std::int64_t frames, const std::function<void()>& beforeFrame = {}) override;
    void Render() override;

    // False when a screenshot was asked for and could not be written.
    bool Delivered() const override { return screenshotWritten || options.screenshotPath.empty(); }
    float StepSeconds() const override { return options.fixedStep; }

private:
    struct Window;
    void PumpEvents();
    void OpenAccelerometer();
    void ReadAccelerometer();
    void ApplyScreenRequests();
    void BeginBench();
    void ReadRenderScaleOverrides();
    bool DynamicOn() const;      // dynamic resolution, as pinned for a benchmark or chosen
    float ScaleCeiling() const;  // the chosen render scale within the quality level's
    float SceneScale() const;
    void FollowFrameRate(double frameMs);

    DesktopOptions options;
    std::unique_ptr<Window> window;
    std::unique_ptr<GpuResources> gpu;
    std::unique_ptr<FontCache> fonts;
    std::unique_ptr<SceneRenderer> scene;
    std::unique_ptr<UiRenderer> ui;
    std::unique_ptr<AudioMixer> mixer;
    std::unique_ptr<GpuTimer> timer;
    std::unique_ptr<FrameStats> bench;
    bool screenshotWritten = false;
    bool benching = false;
    int drawableWidth = 0, drawableHeight = 0;
    double sceneMs = 0, uiMs = 0;
    std::int64_t renderedFrames = 0;
};

}  // namespace engine
