#pragma once
// EscapeTarget: a dialog that Escape closes. While its object is active, the Escape key goes to
// the most recently opened EscapeTarget (the dialog on top) and to nothing else that frame:
// Escape hotkeys on buttons (ButtonHotkey) stand back while any EscapeTarget is open, so Escape
// closes the top dialog before it goes back or leaves a scene.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/Component.h"

namespace engine {

class EscapeTarget : public Component {
public:
    std::function<void()> onEscape;  // closes the dialog (deactivating this object or not)

    static bool AnyOpen() { return !open.empty(); }
    // Whether Escape already closed a dialog this frame (it may be gone by now).
    static bool HandledThisFrame();
    // The dialog Escape goes to now, or null.
    static EscapeTarget* Top() { return open.empty() ? nullptr : open.back(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    static inline std::vector<EscapeTarget*> open;
    static inline std::int64_t handledFrame = -1;
};

}  // namespace engine
