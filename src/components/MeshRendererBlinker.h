#pragma once
// MeshRendererBlinker: Blink() flashes every mesh renderer of its object's hierarchy in
// `blinkColor` and back, (totalBlinks - 1) times, `delay` seconds each way (a truck taking a hit).
//
// The renderers (inactive ones too, when the scene left the list empty) and their materials'
// colours are taken on the first Blink; those colours are the ones every later blink restores, so
// a blink never "restores" another blink's colour. A Blink while one runs does nothing.
// Each renderer gets its own material copies here: other objects sharing a material do not blink.
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

class MeshRendererBlinker : public engine::Component {
public:
    std::vector<engine::Ref<engine::MeshRenderer>> renderers;
    // Raw components: the bright default saturates to near white on screen.
    engine::Color blinkColor{255, 150, 150, 1};
    float delay = 0.3f;
    int totalBlinks = 3;

    void Blink();
    bool IsBlinking() const { return routine && IsRunning(routine); }
    // The colour recorded for `material`, the one every blink restores; null when not recorded.
    const engine::Color* RecordedColor(const engine::Material* material) const;

protected:
    // A blink cut short (the object switched off) leaves the recorded colours, not the blink's.
    void OnDisable() override;

private:
    struct Recorded {
        std::weak_ptr<engine::Material> material;
        engine::Color color;
    };
    engine::Routine Run();
    void Paint(bool blinking);

    engine::RoutineHandle routine;
    std::vector<Recorded> materialsColors;
};
