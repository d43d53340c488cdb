/*
 * Moves the player's choices between the preference store, this component's fields and the engine.
 * Start runs the three sync methods, each of which reads stored values with the current fields as
 * fallbacks, then applies them and writes them back. Control type and graphics go through the
 * public setters for that, while SyncSounds does its own checking and writing. ApplyStoredGraphics
 * is a separate static path that needs no instance. The static converters check a choice before
 * the engine sees it.
 */
#include "shell/Settings.h"

#include <cmath>

#include "core/PrefKeysManager.h"
#include "core/PrefsStore.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/render/RenderScale.h"

using Pluginss::PrefKeysManager;
using Pluginss::PrefsStore;

namespace {
struct ResolutionChoice {
    int width, height;
};
// Indexed by the stored resolution choice. SetResolution repeats the length as its bound of 3, so
// the two must change together.
constexpr ResolutionChoice kResolutions[] = {{1280, 720}, {1920, 1080}, {2560, 1440}};
}  // namespace

// The range test comes before the indexing, so a damaged choice cannot read outside the table: 1
// gives 2, while 3 gives -1. The bound has to match the table's length.
int Settings::QualityPresetFor(int choice) {
    constexpr int presets[] = {0, 2, 4};
    return choice >= 0 && choice < 3 ? presets[choice] : -1;
}

// The initial CurrentTargetFPS of 40 is not an index, so it gives -1 and TargetFPS leaves the cap
// alone.
int Settings::FrameRateFor(int choice) {
    constexpr int rates[] = {30, 45, 60};
    return choice >= 0 && choice < 3 ? rates[choice] : -1;
}

// Both ends of the range are accepted without a log entry. A stored 30 becomes 50 and a stored 140
// becomes 100, each with a warning.
int Settings::RenderScalePercent(int stored) {
    if (stored >= 50 && stored <= 100) return stored;
    const int clamped = stored < 50 ? 50 : 100;
    engine::Debug::LogWarning("Settings: the stored render scale " + std::to_string(stored) +
                              " % is outside 50..100; using " + std::to_string(clamped) + " %");
    return clamped;
}

// The fallbacks 2, 100 and false equal the initial values of the matching fields, so launch and
// settings screen agree while nothing is stored; change them together. A stored quality outside
// 0..2 leaves the engine's level untouched.
void Settings::ApplyStoredGraphics() {
    if (int preset = QualityPresetFor(PrefsStore::GetInt(PrefKeysManager::ST_QUALITY_KEY, 2)); preset >= 0)
        engine::QualitySettings::SetQualityLevel(preset);
    engine::RenderScale::SetScale(
        static_cast<float>(RenderScalePercent(PrefsStore::GetInt(PrefKeysManager::ST_RENDER_SCALE_KEY, 100))) / 100.0f);
    engine::RenderScale::SetDynamic(PrefsStore::GetBoolOrDefault(PrefKeysManager::ST_DYNAMIC_RESOLUTION_KEY, false));
}

void Settings::Start() {
    SyncControllers();
    SyncGraphics();
    SyncSounds();
}

void Settings::SetControllerType(int typeOf) { PrefsStore::SetInt(PrefKeysManager::ST_MOBILE_CONTROLLER, typeOf); }

// Stores the choice, not the preset it maps to: level 1 sets engine level 2 but stores 1. Storing
// the preset would map it a second time on the next read, turning 2 into 4.
void Settings::SetQuality(int level) {
    int preset = QualityPresetFor(level);
    if (preset < 0) return;
    engine::QualitySettings::SetQualityLevel(preset);
    PrefsStore::SetInt(PrefKeysManager::ST_QUALITY_KEY, level);
}

void Settings::SetResolution(int resolution) {
    if (resolution >= 0 && resolution < 3) {
        const auto& r = kResolutions[resolution];
        engine::Screen::SetResolution(r.width, r.height, true);
    }
    PrefsStore::SetInt(PrefKeysManager::ST_RESOLUTION_KEY, resolution);
}

void Settings::TargetFPS(int level) {
    PrefsStore::SetInt(PrefKeysManager::ST_TARGET_FPS_KEY, level);
    // The test keeps the -1 of an unknown level from being set as a frame rate.
    if (int rate = FrameRateFor(level); rate > 0) engine::Application::SetTargetFrameRate(rate);
}

// Clamping comes first so that the field, the renderer and the store agree: 30 per cent ends up as
// 50, 0.5 and 50.
void Settings::SetRenderScale(int percent) {
    CurrentRenderScale = RenderScalePercent(percent);
    engine::RenderScale::SetScale(static_cast<float>(CurrentRenderScale) / 100.0f);
    PrefsStore::SetInt(PrefKeysManager::ST_RENDER_SCALE_KEY, CurrentRenderScale);
}

void Settings::SetDynamicResolution(bool on) {
    DynamicResolution = on;
    engine::RenderScale::SetDynamic(on);
    PrefsStore::SetBool(PrefKeysManager::ST_DYNAMIC_RESOLUTION_KEY, on);
}

void Settings::ShowFPS(bool status) {
    PrefsStore::SetBool(PrefKeysManager::ST_SHOW_FPS_KEY, status);
    if (FPSCanvas) FPSCanvas->SetEnabled(status);
}

void Settings::BackgroundMusic(bool status) {
    PrefsStore::SetBool(PrefKeysManager::ST_MUSIC_KEY, status);
    MusicPlayerInstence()->SetMusic(status);
}

void Settings::SoundFX(bool status) {
    PrefsStore::SetBool(PrefKeysManager::ST_SOUNDS_KEY, status);
    MusicPlayerInstence()->SetSFX(status);
}

void Settings::VolumeUpdate(engine::Slider& slider) {
    PrefsStore::SetFloat(PrefKeysManager::ST_VOLUME_KEY, slider.value());
    MusicPlayerInstence()->SetVolumeValue(slider.value());
}

void Settings::SyncControllers() {
    CurrentController = PrefsStore::GetInt(PrefKeysManager::ST_MOBILE_CONTROLLER, CurrentController);
    SetControllerType(CurrentController);
}

// The values are read raw and checked only in the setters. A stored render scale of 120 sits in
// the field until SetRenderScale replaces both field and entry with 100, so the next read finds a
// valid number. An unknown quality stays in its field, neither applied nor rewritten.
void Settings::SyncGraphics() {
    CurrentQuality = PrefsStore::GetInt(PrefKeysManager::ST_QUALITY_KEY, CurrentQuality);
    CurrentResolution = PrefsStore::GetInt(PrefKeysManager::ST_RESOLUTION_KEY, CurrentResolution);
    CurrentTargetFPS = PrefsStore::GetInt(PrefKeysManager::ST_TARGET_FPS_KEY, CurrentTargetFPS);
    CurrentRenderScale = PrefsStore::GetInt(PrefKeysManager::ST_RENDER_SCALE_KEY, CurrentRenderScale);
    DynamicResolution = PrefsStore::GetBoolOrDefault(PrefKeysManager::ST_DYNAMIC_RESOLUTION_KEY, DynamicResolution);
    SetQuality(CurrentQuality);
    SetResolution(CurrentResolution);
    TargetFPS(CurrentTargetFPS);
    SetRenderScale(CurrentRenderScale);
    SetDynamicResolution(DynamicResolution);
}

// The stored volume is checked in a local variable first, so Volume still holds its earlier value
// as the replacement for an unusable one.
void Settings::SyncSounds() {
    float stored = PrefsStore::GetFloat(PrefKeysManager::ST_VOLUME_KEY, Volume);
    // The volume is a 0..1 fraction; a damaged entry must not reach the mixer as it is.
    if (std::isnan(stored)) {
        // Not-a-number needs its own branch: both comparisons of the range test are false for it,
        // so it would pass as if it were valid.
        engine::Debug::LogError("Settings: the stored volume is not a number; using " + std::to_string(Volume));
        stored = Volume;
    } else if (stored < 0 || stored > 1) {
        engine::Debug::LogWarning("Settings: the stored volume " + std::to_string(stored) +
                                  " is outside 0..1; clamped");
        // A stored -0.2 becomes 0 and 1.7 becomes 1.
        stored = std::fmin(1.0f, std::fmax(0.0f, stored));
    }
    Volume = stored;
    Music = PrefsStore::GetBoolOrDefault(PrefKeysManager::ST_MUSIC_KEY, Music);
    SFX = PrefsStore::GetBoolOrDefault(PrefKeysManager::ST_SOUNDS_KEY, SFX);
    // Stored back like every other synced choice, so a first start leaves all of them stored.
    PrefsStore::SetFloat(PrefKeysManager::ST_VOLUME_KEY, Volume);
    PrefsStore::SetBool(PrefKeysManager::ST_MUSIC_KEY, Music);
    PrefsStore::SetBool(PrefKeysManager::ST_SOUNDS_KEY, SFX);
    Pluginss::MusicPlayer* player = MusicPlayerInstence();
    player->SetMusic(Music);
    player->SetSFX(SFX);
    player->SetVolumeValue(Volume);
    if (VolumeSlider) VolumeSlider->SetValue(Volume);
}
