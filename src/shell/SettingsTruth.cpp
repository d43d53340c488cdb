/*
 * Keeps two displays in step with the actual state, one by event and one by polling. The highlight
 * recolours its buttons when enabled, at start and on each language change, while the marker
 * compares the window size every frame and rewrites its texts only when it differs.
 */
#include "shell/SettingsTruth.h"

#include "core/PrefKeysManager.h"
#include "core/PrefsStore.h"
#include "platform/engine/Application.h"
#include "platform/engine/Format.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/UIFactory.h"
#include "shell/Localization.h"

// The main language takes index 0, which shifts the others by one: Languages[1] gives 2. A result
// of -1 matches no button, so Refresh paints them all inactive.
int ActiveLanguageHighlight::ActiveIndex() {
    const Pluginss::Localization* asset = Pluginss::Localization::Load();
    if (!asset) return -1;
    if (asset->SelectLanguage == asset->MainLanguageId()) return 0;
    for (std::size_t i = 0; i < asset->Languages.size(); ++i)
        if (asset->Languages[i].id == asset->SelectLanguage) return static_cast<int>(i) + 1;
    return -1;
}

void ActiveLanguageHighlight::Refresh() {
    const int active = ActiveIndex();
    for (std::size_t i = 0; i < Buttons.size(); ++i)
        if (Buttons[i]) Buttons[i]->color = static_cast<int>(i) == active ? ActiveColor : InactiveColor;
}

void ActiveLanguageHighlight::OnEnable() {
    token = Pluginss::Localization::OnLanguageChange.AddListener([this] { Refresh(); });
    // Catches a language change made while this was disabled and not listening.
    Refresh();
}

void ActiveLanguageHighlight::OnDisable() { Pluginss::Localization::OnLanguageChange.RemoveListener(token); }

void WindowSizeMarker::Update() {
    const int w = engine::Screen::width(), h = engine::Screen::height();
    if (w == shownWidth && h == shownHeight) return;
    shownWidth = w;
    shownHeight = h;
    for (Option& o : Options) {
        if (!o.label) continue;
        const std::string plain = engine::Format("{0} x {1}", o.width, o.height);
        o.label->text = o.width == w && o.height == h ? plain + Mark : plain;
    }
    if (Note) Note->text = engine::Format("window {0} x {1}", w, h);
}
