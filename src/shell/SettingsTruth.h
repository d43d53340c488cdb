#pragma once
// What the settings screen shows of the game's real state, not only of the stored choices (the
// FPS overlay, made by the scenes, is scenes/FPSOverlay.h):
//   ActiveLanguageHighlight: lights the button of the language in use, whoever changed it;
//   WindowSizeMarker: marks the resolution option the window really has, and says the size.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/EventList.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class ActiveLanguageHighlight : public engine::Component {
public:
    std::vector<engine::Ref<engine::Image>> Buttons;  // in language order: the main one first
    engine::Color ActiveColor{0.29f, 0.69f, 0.37f, 1};
    engine::Color InactiveColor{0.18f, 0.45f, 0.85f, 1};

    // The index ChangeLanguage takes for the language in use, or -1.
    static int ActiveIndex();
    void Refresh();

protected:
    void OnEnable() override;
    void Start() override { Refresh(); }  // the buttons may be set after it was enabled
    void OnDisable() override;

private:
    engine::ListenerToken token = 0;
};

class WindowSizeMarker : public engine::Component {
public:
    struct Option {
        engine::Ref<engine::Text> label;
        int width = 0, height = 0;
    };
    std::vector<Option> Options;
    engine::Ref<engine::Text> Note;  // "window 1280 x 720"
    static constexpr const char* Mark = "  \u2022";

protected:
    void Update() override;

private:
    int shownWidth = -1, shownHeight = -1;
};
