#pragma once
// Settings: the settings screen. Every choice is stored and applied at once; when the screen
// starts it reads every stored choice and applies it again (which stores it back).
//
// Choices: control type 0 touch buttons, 1 tilt, 2 steering wheel (applied in the driving scene
// by ControllerTypeSwitch); quality 0/1/2 → engine preset 0/2/4; resolution 0/1/2 → 1280x720,
// 1920x1080, 2560x1440 full screen; frame-rate cap 0/1/2 → 30/45/60 (the default 40 is none of
// them and leaves the cap as the menu set it); render scale 50..100 per cent of the window the 3D
// scene is drawn at, and whether it follows the frame rate (dynamic resolution).
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Slider.h"
#include "shell/MusicPlayer.h"

class Settings : public engine::Component {
public:
    int CurrentController = 0;
    int CurrentQuality = 2;
    int CurrentResolution = 2;
    int CurrentTargetFPS = 40;
    int CurrentRenderScale = 100;
    bool DynamicResolution = false;
    engine::Ref<engine::Canvas> FPSCanvas;
    float Volume = 1;
    bool Music = true;
    bool SFX = true;
    engine::Ref<engine::Slider> VolumeSlider;

    Pluginss::MusicPlayer* MusicPlayerInstence() const { return Pluginss::MusicPlayer::Instance(); }

    void SetControllerType(int typeOf);
    // 0, 1, 2 apply and store; any other value does nothing and stores nothing.
    void SetQuality(int level);
    // Stored in every case; only 0, 1, 2 change the resolution.
    void SetResolution(int resolution);
    // Stored in every case; only 0, 1, 2 change the cap.
    void TargetFPS(int level);
    // Clamped to 50..100 (a value outside is logged) and stored.
    void SetRenderScale(int percent);
    void SetDynamicResolution(bool on);
    void ShowFPS(bool status);
    void BackgroundMusic(bool status);
    void SoundFX(bool status);
    void VolumeUpdate(engine::Slider& VolumeSlider);

    void SyncControllers();
    void SyncGraphics();
    void SyncSounds();

    // The stored quality, render scale and dynamic resolution, applied without the settings screen
    // and without storing anything: at launch, whichever scene a run starts in.
    static void ApplyStoredGraphics();
    static int QualityPresetFor(int choice);  // -1 for no choice
    // A stored render scale as the renderer takes it: 50..100, anything else logged and clamped.
    static int RenderScalePercent(int stored);
    static int FrameRateFor(int choice);  // -1 for no choice

protected:
    void Start() override;
};
