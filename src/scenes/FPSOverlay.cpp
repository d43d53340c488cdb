/*
 * Creates the frame-rate canvas on the first call and hands the same one back later, for as long
 * as the file's reference to it holds.
 */
#include "scenes/FPSOverlay.h"

#include "components/FPSMonitor.h"
#include "core/PrefKeysManager.h"
#include "core/PrefsStore.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/ui/UIFactory.h"

namespace {
engine::Ref<engine::Canvas> overlay;
}

engine::Canvas* FPSOverlay::Ensure(engine::Scene& scene) {
    if (overlay) return overlay.get();
    engine::Canvas* canvas = engine::UIFactory::CreateCanvas(scene, "FPSCanvas", 60);
    engine::Text* label = engine::UIFactory::CreateText(canvas->transform(), "FPSText", "FPS", 30,
                                                        engine::UIPlace::At({0.5f, 0}, {420, 170}, {220, 50}));
    label->gameObject().AddComponent<FPSMonitor>()->FPSCanvas = engine::Ref<engine::Canvas>(canvas);
    // The stored choice is read here, at creation; a later change has to switch the canvas itself.
    canvas->SetEnabled(Pluginss::PrefsStore::GetBool(Pluginss::PrefKeysManager::ST_SHOW_FPS_KEY, false));
    engine::DontDestroyOnLoad(&canvas->gameObject());
    overlay = engine::Ref<engine::Canvas>(canvas);
    return canvas;
}
