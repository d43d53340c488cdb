/*
 * Runs the game in a desktop window: SDL supplies window, input and sound, OpenGL 3.3 draws. Open
 * must succeed before Run, whose loop uses the window, renderers and timer created there. Each
 * turn of the loop pumps events, runs one engine frame, swaps the window and gives the measured
 * time to dynamic resolution. Render draws the scene, at a reduced size if asked, then the UI at
 * full size, and syncs the mixer. The drawable size refreshed by PumpEvents is shared by these
 * steps, and sceneMs and uiMs carry Render's timings back to the benchmark in Run.
 */
#include "platform/backend/desktop/DesktopBackend.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <thread>
#include <vector>

#include <SDL.h>
#include <epoxy/gl.h>

#include "platform/audio/AudioOutput.h"
#include "platform/backend/desktop/AudioMixer.h"
#include "platform/backend/desktop/FontCache.h"
#include "platform/backend/desktop/FrameStats.h"
#include "platform/backend/desktop/GpuResources.h"
#include "platform/backend/desktop/GpuTimer.h"
#include "platform/backend/desktop/KeyMap.h"
#include "platform/backend/desktop/SceneRenderer.h"
#include "platform/backend/desktop/SceneTarget.h"
#include "platform/backend/desktop/Screenshot.h"
#include "platform/backend/desktop/UiRenderer.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Input.h"
#include "platform/render/RenderScale.h"
#include "platform/ui/EventSystem.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

// A game controller: the left stick steers, the triggers drive and brake, A is the handbrake,
// B and Start go back, Y attaches or detaches the trailer.
KeyCode ControllerKey(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return KeyCode::Space;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_START:
            return KeyCode::Escape;
        case SDL_CONTROLLER_BUTTON_Y:
            return KeyCode::T;
        case SDL_CONTROLLER_BUTTON_X:
            return KeyCode::C;  // the driving camera's views
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return KeyCode::UpArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return KeyCode::DownArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return KeyCode::LeftArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return KeyCode::RightArrow;
        default:
            // PumpEvents skips None, so buttons without a meaning here do nothing.
            return KeyCode::None;
    }
}

// Whether opening sound is worth trying: a sound server's socket or a sound card. (Without
// either, ALSA only fills stderr with its search before failing.)
bool SoundDeviceLikely() {
    // A driver named by hand may need no device at all, as with SDL's dummy driver, so the search
    // is skipped.
    if (const char* driver = std::getenv("SDL_AUDIODRIVER"); driver && *driver) return true;
    if (const char* pulse = std::getenv("PULSE_SERVER"); pulse && *pulse) return true;
    std::error_code ec;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        for (const char* socket : {"pulse/native", "pipewire-0"})
            if (std::filesystem::exists(std::filesystem::path(runtime) / socket, ec)) return true;
    }
    // An empty /dev/snd counts as no card. If the folder exists but cannot be listed, is_empty
    // returns false and the answer is yes, which leaves the verdict to the attempt to open it.
    return std::filesystem::exists("/dev/snd", ec) && !std::filesystem::is_empty("/dev/snd", ec);
}

// Values inside the dead zone become 0, and the travel left is stretched over the whole range, so
// the output grows from 0 at the edge instead of jumping to 0.15. A raw 16384 is about 0.5 and
// gives (0.5 - 0.15) / 0.85, about 0.41; full travel gives 1.
float StickValue(Sint16 raw) {
    float v = static_cast<float>(raw) / 32767.0f;
    const float dead = 0.15f;
    if (std::fabs(v) < dead) return 0;
    return std::copysign((std::fabs(v) - dead) / (1 - dead), v);
}

}  // namespace

// The SDL handles of the window and what must last from frame to frame. The handles are raw
// pointers without owners of their own: DesktopBackend's destructor closes them, in an order that
// matters.
struct DesktopBackend::Window {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::vector<SDL_GameController*> controllers;
    SDL_Sensor* accelerometer = nullptr;  // a phone's or tablet's; desktops have none
    float leftTrigger = 0, rightTrigger = 0;
    std::string rendererName;
    std::unique_ptr<SceneTarget> sceneTarget = std::make_unique<SceneTarget>();
    DynamicResolution dynamicResolution;
    float renderScale = 1;  // what the scene is drawn at this frame
    // HAULWAY_RENDER_SCALE / HAULWAY_DYNAMIC_RESOLUTION pin the choices (benchmarks); -1: unset.
    float pinnedScale = -1;
    // An int rather than a bool because off is a choice as well: 0 pins it off, 1 pins it on.
    int pinnedDynamic = -1;
    bool resolutionNoticeGiven = false;
    // The last value acted on, so that SDL is called only when the game changes its wish.
    int lastSleepTimeout = 0;
};

DesktopBackend::DesktopBackend(DesktopOptions desktopOptions) : options(std::move(desktopOptions)) {}

DesktopBackend::~DesktopBackend() {
    // GL objects go before the context, the context before the window.
    ui.reset();
    // The UI and scene renderers were built on gpu and fonts, so they go before them.
    scene.reset();
    timer.reset();
    fonts.reset();
    gpu.reset();
    // This closes the audio device, which has to happen while SDL is still running.
    mixer.reset();
    AudioOutput::SetHeard(false);
    // Open can fail at any step, so the window and each handle may be null here.
    if (window) {
        window->sceneTarget.reset();
        for (SDL_GameController* c : window->controllers) SDL_GameControllerClose(c);
        if (window->accelerometer) SDL_SensorClose(window->accelerometer);
        if (window->context) SDL_GL_DeleteContext(window->context);
        if (window->window) SDL_DestroyWindow(window->window);
    }
    SDL_Quit();
}

// Tilt steering reads the device's accelerometer through SDL's sensor API.
void DesktopBackend::OpenAccelerometer() {
    // A system without sensor support is no error: the game starts without tilt steering.
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return;
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
        window->accelerometer = SDL_SensorOpen(i);
        if (window->accelerometer) break;
    }
    Input::SetAccelerometer(window->accelerometer != nullptr);
}

void DesktopBackend::ReadAccelerometer() {
    if (!window->accelerometer) return;
    // PumpEvents calls this before it polls events, so the sensor is refreshed by hand to get a
    // current reading.
    SDL_SensorUpdate();
    float d[3] = {0, 0, 0};
    // A failed read leaves Input as it was.
    if (SDL_SensorGetData(window->accelerometer, d, 3) != 0) return;
    // The sensor reports along the device's natural (portrait) axes; the game runs in landscape.
    Vector3 screen{d[0], d[1], d[2]};
    switch (SDL_GetDisplayOrientation(0)) {
        case SDL_ORIENTATION_LANDSCAPE:
            // A quarter turn about the screen's normal. A reading of (0, 9.8, 0), along the
            // device's upright axis, becomes (9.8, 0, 0) here and (-9.8, 0, 0) in the flipped
            // case.
            screen = {d[1], -d[0], d[2]};
            break;
        case SDL_ORIENTATION_LANDSCAPE_FLIPPED:
            screen = {-d[1], d[0], d[2]};
            break;
        default:
            break;
    }
    Input::SetAccelerometer(true, screen);
}

// Looks only at the environment, so it needs no SDL and can be asked before Open. A variable that
// is set but empty counts as not set.
bool DesktopBackend::DisplayAvailable(std::string& why) {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!x11 || !*x11) && (!wayland || !*wayland)) {
        why = "no display (DISPLAY and WAYLAND_DISPLAY are not set)";
        return false;
    }
    return true;
}

// On failure, what was created so far stays in the members until the destructor releases it. The
// order is fixed by need: the context before anything that uses OpenGL, then gpu and fonts before
// the renderers that take them.
bool DesktopBackend::Open(std::string& error) {
    // Asks X11 window managers to keep compositing on while the game's window is open.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");  // touches arrive as the pointer too
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        error = std::string("cannot open the display: ") + SDL_GetError();
        return false;
    }
    window = std::make_unique<Window>();
    OpenAccelerometer();
    // HAULWAY_WINDOW_SIZE=1920x1080 opens the window at another size (checking a layout).
    if (const char* size = std::getenv("HAULWAY_WINDOW_SIZE"); size && *size) {
        int w = 0, h = 0;
        char tail = 0;
        // The extra %c catches leftovers: 1920x1080 fills two fields and passes, 1920x1080p fills
        // three and is refused.
        if (std::sscanf(size, "%dx%d%c", &w, &h, &tail) == 2 && w >= 640 && h >= 360 && w <= 7680 && h <= 4320) {
            options.width = w;
            options.height = h;
        } else {
            Debug::LogWarning(std::string("desktop: HAULWAY_WINDOW_SIZE must read like 1920x1080; keeping ") +
                              std::to_string(options.width) + "x" + std::to_string(options.height));
        }
    }
    ReadRenderScaleOverrides();
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    window->window = SDL_CreateWindow("Haulway", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                      options.height, flags);
    if (!window->window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(window->window, 640, 360);
    window->context = SDL_GL_CreateContext(window->window);
    if (!window->context) {
        error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
        return false;
    }
    SDL_GL_MakeCurrent(window->window, window->context);
    // A benchmark measures the frame, not the display's refresh.
    SDL_GL_SetSwapInterval(options.vsync && options.benchFrames <= 0 ? 1 : 0);
    const char* rendererText = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    window->rendererName = rendererText ? rendererText : "unknown";
    Debug::Log("desktop: OpenGL " + std::string(reinterpret_cast<const char*>(glGetString(GL_VERSION))) + " on " +
               window->rendererName);

    gpu = std::make_unique<GpuResources>();
    gpu->Init();
    fonts = std::make_unique<FontCache>();
    if (!fonts->Init(error)) return false;
    scene = std::make_unique<SceneRenderer>(*gpu);
    if (!scene->Init(error)) return false;
    if (!window->sceneTarget->Init(error)) return false;
    ui = std::make_unique<UiRenderer>(*gpu, *fonts);
    if (!ui->Init(error)) return false;
    timer = std::make_unique<GpuTimer>();
    timer->Init();
    // The scene renderer sets its pass marks on this same timer, in between those that Render
    // sets.
    scene->timer = timer.get();

    if (options.audio && !SoundDeviceLikely()) {
        Debug::Log("desktop: no sound device found; playing silent");
    } else if (options.audio) {
        // If opening fails the object stays: without a device its Sync returns at once, so Render
        // needs to test the pointer only.
        mixer = std::make_unique<AudioMixer>();
        std::string audioError;
        if (!mixer->Open(audioError))
            Debug::LogWarning("desktop: no sound (" + audioError + ")");
        else
            AudioOutput::SetHeard(true);
    }
    // Measured in pixels; on a high-DPI display this can be larger than the size the window was
    // created with.
    SDL_GL_GetDrawableSize(window->window, &drawableWidth, &drawableHeight);
    Screen::SetActualSize(drawableWidth, drawableHeight);
    return true;
}

void DesktopBackend::PumpEvents() {
    int windowW = 1, windowH = 1;
    SDL_GetWindowSize(window->window, &windowW, &windowH);
    SDL_GL_GetDrawableSize(window->window, &drawableWidth, &drawableHeight);
    // Mouse events come in window units while the game works in pixels: a window 1280 wide with
    // 2560 pixels gives a factor of 2. The max keeps a zero size from dividing.
    const float sx = static_cast<float>(drawableWidth) / static_cast<float>(std::max(windowW, 1));
    const float sy = static_cast<float>(drawableHeight) / static_cast<float>(std::max(windowH, 1));
    auto pointer = [&](int x, int y) {
        // SDL counts y from the top and the game from the bottom: in a 1080 pixel high window with
        // a factor of 1, y = 100 becomes 980.
        return Vector2{static_cast<float>(x) * sx, static_cast<float>(drawableHeight) - static_cast<float>(y) * sy};
    };
    ReadAccelerometer();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                Application::Quit(0);
                break;
            case SDL_WINDOWEVENT:
                // What a phone calls going to the background: the game clock saves itself then.
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                    Application::SetFocus(false);
                else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                    Application::SetFocus(true);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // The system repeats a held key; dropping the repeats leaves one press and one
                // release.
                if (e.key.repeat) break;
                if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11) {
                    const bool full = SDL_GetWindowFlags(window->window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
                    // Desktop full screen covers the display without changing its mode. The new
                    // drawable size is picked up by the next pump.
                    SDL_SetWindowFullscreen(window->window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
                }
                KeyCode key = KeyFromSdl(e.key.keysym.sym);
                if (key != KeyCode::None) Input::SetKey(key, e.type == SDL_KEYDOWN);
                break;
            }
            case SDL_TEXTINPUT:
                // Without a focused field the text is dropped, so keys pressed to drive are not
                // typed anywhere.
                if (EventSystem::Current().focusedInputField()) EventSystem::TypeText(e.text.text);
                break;
            case SDL_MOUSEMOTION:
                Input::SetMousePosition(pointer(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                // Set before the button, so the click lands where it happened even if no motion
                // event came first.
                Input::SetMousePosition(pointer(e.button.x, e.button.y));
                int b = MouseButtonFromSdl(e.button.button);
                if (b >= 0) Input::SetMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN);
                break;
            }
            case SDL_MOUSEWHEEL: {
                // With reversed scrolling SDL passes on turned values and says so; the factor
                // turns them back.
                float dir = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                Input::AddScroll({static_cast<float>(e.wheel.x) * dir, static_cast<float>(e.wheel.y) * dir});
                break;
            }
            case SDL_CONTROLLERDEVICEADDED:
                // Here `which` is a device index, but in the removed event it is an instance id.
                // That is why the removal below searches the open controllers by their joystick's
                // id.
                if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) window->controllers.push_back(c);
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                for (auto it = window->controllers.begin(); it != window->controllers.end(); ++it)
                    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == e.cdevice.which) {
                        SDL_GameControllerClose(*it);
                        window->controllers.erase(it);
                        // No axis event follows an unplugged controller, so a stick held at that
                        // moment would go on steering without this.
                        Input::SetAxisOverride("Horizontal", 0);
                        Input::SetAxisOverride("Vertical", 0);
                        // erase has made the iterator invalid, so the loop must not go on.
                        break;
                    }
                break;
            case SDL_CONTROLLERAXISMOTION: {
                const float v = StickValue(e.caxis.value);
                if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                    Input::SetAxisOverride("Horizontal", v);
                else if (e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT)
                    window->leftTrigger = std::max(v, 0.0f);
                else if (e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT)
                    window->rightTrigger = std::max(v, 0.0f);
                // Both triggers share one axis, but an event brings only one of them, so the
                // other's last value is used: right 0.8 and left 0.3 give 0.5.
                if (e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT)
                    Input::SetAxisOverride("Vertical", window->rightTrigger - window->leftTrigger);
                break;
            }
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP: {
                KeyCode key = ControllerKey(e.cbutton.button);
                if (key != KeyCode::None) Input::SetKey(key, e.type == SDL_CONTROLLERBUTTONDOWN);
                break;
            }
            default:
                break;
        }
    }
    Screen::SetActualSize(drawableWidth, drawableHeight);
}

void DesktopBackend::ApplyScreenRequests() {
    if (Screen::TakeResolutionChange()) {
        // The game picks a phone's rendering resolution (always full screen) this way; a desktop
        // window keeps the size and mode the player gave it (F11 toggles full screen).
        if (!window->resolutionNoticeGiven) {
            Debug::Log("desktop: the window keeps its size; Screen.SetResolution applies on phones only");
            window->resolutionNoticeGiven = true;
        }
        // Puts the window's real size back over the one the game asked for.
        Screen::SetActualSize(drawableWidth, drawableHeight);
    }
    const int sleep = Screen::sleepTimeout();
    if (sleep != window->lastSleepTimeout) {
        if (sleep == Screen::NeverSleep)
            SDL_DisableScreenSaver();
        else
            SDL_EnableScreenSaver();
        window->lastSleepTimeout = sleep;
    }
}

// HAULWAY_RENDER_SCALE=50..100 (per cent) and HAULWAY_DYNAMIC_RESOLUTION=0|1 hold the render
// scale whatever the settings say: a benchmark compares scales without a save to prepare.
void DesktopBackend::ReadRenderScaleOverrides() {
    if (const char* v = std::getenv("HAULWAY_RENDER_SCALE"); v && *v) {
        int percent = 0;
        char tail = 0;
        // A result of 1 means a number with nothing after it: 75 passes, while 75x also fills the
        // tail and is refused.
        if (std::sscanf(v, "%d%c", &percent, &tail) == 1 && percent >= 50 && percent <= 100) {
            window->pinnedScale = static_cast<float>(percent) / 100.0f;
            Debug::Log("desktop: the scene is drawn at " + std::to_string(percent) +
                       " % at most (HAULWAY_RENDER_SCALE)");
        } else {
            Debug::LogWarning("desktop: HAULWAY_RENDER_SCALE must be a whole per cent from 50 to 100; ignored");
        }
    }
    if (const char* v = std::getenv("HAULWAY_DYNAMIC_RESOLUTION"); v && *v) {
        if (std::string(v) == "0" || std::string(v) == "1")
            window->pinnedDynamic = v[0] == '1';
        else
            Debug::LogWarning("desktop: HAULWAY_DYNAMIC_RESOLUTION must be 0 or 1; ignored");
    }
}

bool DesktopBackend::DynamicOn() const {
    // A pinned 0 or 1 wins over the game's setting; only -1 lets the setting through.
    return window->pinnedDynamic >= 0 ? window->pinnedDynamic == 1 : RenderScale::dynamic();
}

// The chosen scale, no more than the quality level allows.
float DesktopBackend::ScaleCeiling() const {
    const float chosen = window->pinnedScale > 0 ? window->pinnedScale : RenderScale::scale();
    // A pinned scale is held to the quality level as well: 1.0 pinned under a maximum of 0.8 gives
    // 0.8.
    return std::min(chosen, QualityProfile::ForLevel(QualitySettings::GetQualityLevel()).maxScale);
}

// The scale for this frame: the ceiling; with dynamic resolution, whatever the frame rate leaves,
// at most that.
float DesktopBackend::SceneScale() const {
    const float ceiling = ScaleCeiling();
    // FollowFrameRate runs only after a frame is drawn, so when the ceiling has just dropped the
    // adaptive scale may still lie above it; the min covers that frame.
    return DynamicOn() ? std::min(window->dynamicResolution.scale(), ceiling) : ceiling;
}

void DesktopBackend::FollowFrameRate(double frameMs) {
    const float ceiling = ScaleCeiling();
    if (!DynamicOn()) {
        window->dynamicResolution.Restart(ceiling);  // turned on later, it starts from the top
        return;
    }
    window->dynamicResolution.Update(frameMs, Application::targetFrameRate(), ceiling);
}

void DesktopBackend::Render() {
    auto t0 = Clock::now();
    // The game may have written a wish into Screen during the frame; the window's size is the truth.
    Screen::SetActualSize(drawableWidth, drawableHeight);
    timer->BeginFrame();
    // This mark, four for the scene's passes and one after the UI bound five intervals, which Run
    // reads as Between(0) to Between(4). A mark added or left out shifts every later figure.
    timer->Mark();
    window->renderScale = SceneScale();
    // Below full size the scene goes into a smaller picture that is scaled up before the UI.
    int sceneW = drawableWidth, sceneH = drawableHeight;
    GLuint target = 0;
    // The small margin keeps a scale that misses 1 only by rounding from taking the detour through
    // a second picture.
    if (window->renderScale < 0.999f) {
        // At 0.75 a 1920 × 1080 window gives a scene of 1440 × 810. The max keeps a tiny window
        // from rounding to a size of 0.
        sceneW = std::max(1, static_cast<int>(std::lround(static_cast<float>(drawableWidth) * window->renderScale)));
        sceneH = std::max(1, static_cast<int>(std::lround(static_cast<float>(drawableHeight) * window->renderScale)));
        target = window->sceneTarget->Bind(sceneW, sceneH);
        // Without the smaller picture the scene is drawn straight into the window. The scale goes
        // back to 1 so that the benchmark records what was really drawn.
        if (!target) {
            sceneW = drawableWidth;
            sceneH = drawableHeight;
            window->renderScale = 1;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, sceneW, sceneH);
    // glClear obeys the depth mask: if the last frame had left writing off, the depth buffer would
    // keep its old content.
    glDepthMask(GL_TRUE);
    if (!scene->Render(sceneW, sceneH, target)) {
        // No scene was drawn, so the window itself is cleared, whichever target was bound;
        // otherwise the UI would be laid over an old picture.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, drawableWidth, drawableHeight);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        for (int i = 0; i < 4; ++i) timer->Mark();  // keep the marks in step: no scene passes
    } else if (target) {
        window->sceneTarget->Present(drawableWidth, drawableHeight);
        // The UI is drawn at full size, whatever size the scene had.
        glViewport(0, 0, drawableWidth, drawableHeight);
    }
    auto t1 = Clock::now();
    ui->Render(drawableWidth, drawableHeight);
    timer->Mark();
    auto t2 = Clock::now();
    // These are processor times: OpenGL mostly queues work, so the drawing cost on the graphics
    // card shows in the timer's intervals instead.
    sceneMs = Ms(t0, t1);
    uiMs = Ms(t1, t2);
    if (mixer) mixer->Sync();
    // At 60 frames a second this comes round every 10 seconds.
    if (++renderedFrames % 600 == 0) gpu->Sweep();
}

// Run calls this once the scene has settled. The frame that calls it is not sampled itself;
// sampling can start with the next.
void DesktopBackend::BeginBench() {
    benching = true;
    timer->SetEnabled(true);
    bench = std::make_unique<FrameStats>();
    bench->Reserve(static_cast<std::size_t>(options.benchFrames));
}

// Runs until `frames` frames are done (a negative number sets no limit), the game asks to quit or
// the benchmark has its samples, and returns how many frames ran. The engine is given a pointer to
// this backend for the length of the loop.
std::int64_t DesktopBackend::Run(std::int64_t frames, const std::function<void()>& beforeFrame) {
    Engine& engine = Engine::Get();
    engine.SetBackend(this);
    std::int64_t ran = 0;
    auto last = Clock::now();
    const Scene* settledScene = nullptr;
    int settledFrames = 0;
    while ((frames < 0 || ran < frames) && !Application::isQuitRequested()) {
        PumpEvents();
        ApplyScreenRequests();
        if (beforeFrame) beforeFrame();
        auto start = Clock::now();
        // The fixed clock gives each frame the same step however long it took, so runs can be
        // repeated; otherwise the step is the time from the last frame's start to this one's.
        float dt = options.fixedClock ? options.fixedStep
                                      : static_cast<float>(std::chrono::duration<double>(start - last).count());
        last = start;
        // After a stall of 3 s the game moves on by 0.25 s instead of leaping ahead.
        if (!options.fixedClock) dt = std::clamp(dt, 0.0f, 0.25f);
        // Cleared first, so a frame that draws nothing does not report the times of an earlier
        // one.
        sceneMs = uiMs = 0;
        engine.Frame(dt);
        auto afterFrame = Clock::now();
        ++ran;
        // The last frame of the run: the count reached, or the game asked to quit during it.
        if (!options.screenshotPath.empty() && !screenshotWritten &&
            ((frames >= 0 && ran == frames) || Application::isQuitRequested())) {
            std::string error;
            // Taken before the swap, because the content of the back buffer is undefined
            // afterwards.
            screenshotWritten = WriteScreenshot(options.screenshotPath, drawableWidth, drawableHeight, error);
            if (!screenshotWritten) Debug::LogError("desktop: " + error);
        }
        // Dynamic resolution times the frame's work; with vsync the swap would add the wait for
        // the display, so the work is finished first.
        const bool vsynced = options.vsync && options.benchFrames <= 0;
        // Waiting for the graphics card costs the overlap between it and the processor, so this is
        // done only when the time is used.
        if (vsynced && DynamicOn()) glFinish();
        auto worked = Clock::now();
        SDL_GL_SwapWindow(window->window);
        auto end = Clock::now();
        timer->Resolve();  // the swap has waited for the frame's raster work already
        // Without vsync the swap does not wait for the display, so it counts as part of the
        // frame's work.
        FollowFrameRate(Ms(start, vsynced ? worked : end));

        if (options.benchFrames > 0) {
            // Time only a settled scene: no load under way, and 30 frames since it went live (its
            // meshes and textures uploaded).
            const Scene* now = &engine.ActiveScene();
            if (now != settledScene || engine.IsLoading()) {
                settledScene = now;
                settledFrames = 0;
            } else if (!benching && ++settledFrames >= 30) {
                BeginBench();
            } else if (benching) {
                FrameStats::Sample s;
                s.total = Ms(start, end);
                // Drawing happens inside the engine's frame, so its share is taken off: 10 ms with
                // 4 for the scene and 1 for the UI leaves 5 for the update.
                s.update = Ms(start, afterFrame) - sceneMs - uiMs;
                s.scene = sceneMs;
                s.ui = uiMs;
                s.present = Ms(afterFrame, end);
                s.shadow = timer->Between(0);
                s.opaque = timer->Between(1);
                s.sky = timer->Between(2);
                s.transparent = timer->Between(3);
                s.uiRaster = timer->Between(4);
                s.drawCalls = scene->stats().drawCalls + scene->stats().shadowDrawCalls + ui->stats().drawCalls;
                s.triangles = scene->stats().triangles;
                s.uiQuads = ui->stats().quads;
                s.renderScale = window->renderScale;
                bench->Add(s);
                if (static_cast<std::int64_t>(bench->count()) >= options.benchFrames) {
                    std::cout << bench->Summary(engine.ActiveScene().name(), drawableWidth, drawableHeight,
                                                window->rendererName)
                              << std::flush;
                    break;
                }
            }
        } else if (!options.vsync || Application::targetFrameRate() > 0) {
            // Hold the frame rate the game asked for (the swap does it when vsync is on).
            int target = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : 60;
            auto budget = std::chrono::duration<double>(1.0 / target);
            auto spent = Clock::now() - start;
            // At 60 frames a second the budget is 16.7 ms: a frame that took 10 sleeps for 6.7.
            // One that ran over does not sleep, and the lost time is not made up later.
            if (spent < budget) std::this_thread::sleep_for(budget - spent);
        }
    }
    // The frame limit or a quit can end the loop before the benchmark is full. What was sampled is
    // still printed; a null bench means sampling never began.
    if (options.benchFrames > 0 && (!bench || static_cast<std::int64_t>(bench->count()) < options.benchFrames)) {
        std::cout << (bench ? bench->Summary(engine.ActiveScene().name(), drawableWidth, drawableHeight,
                                             window->rendererName)
                            : std::string("bench: the run ended before the scene settled\n"))
                  << std::flush;
    }
    // The backend may be destroyed once Run has returned, so the engine must not keep the pointer.
    engine.SetBackend(nullptr);
    return ran;
}

}  // namespace engine
