#pragma once
// HealthBar: the truck's condition, 100 (as new) down to 0, on a bar. The scene lowers it from
// the vehicle's collision damage and restores it on repair; it lives only in the scene, so each
// scene load starts at 100.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

class HealthBar : public engine::Component {
public:
    // ---- settings ----
    engine::Ref<engine::GameObject> HealthBarUI;
    engine::Ref<engine::Image> healthBarImage;  // fill = Health / 100
    float Health = 100.0f;

    void ShowUI();
    void HideUI();
    void SetHealth();
    void ResetHealth();
    // Nothing once the health is at 0 (until ResetHealth). A damage that is not a finite,
    // non-negative number is logged and ignored.
    void Damage(float damage);
};
