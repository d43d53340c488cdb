/*
 * Keeps a condition value from 100 down to 0 and mirrors it on an image's fill; the methods that
 * change the value finish with SetHealth, so number and bar stay in step.
 */
#include "driving/HealthBar.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Debug.h"
#include "platform/engine/Format.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"

void HealthBar::ShowUI() {
    if (HealthBarUI) HealthBarUI->SetActive(true);
}

void HealthBar::HideUI() {
    if (HealthBarUI) HealthBarUI->SetActive(false);
}

void HealthBar::SetHealth() {
    if (healthBarImage) healthBarImage->SetFillAmount(Health / 100.0f);
}

void HealthBar::ResetHealth() {
    Health = 100.0f;
    SetHealth();
}

void HealthBar::Damage(float damage) {
    if (!std::isfinite(damage) || damage < 0) {
        // A NaN would empty the bar at once and a negative knock would repair the truck.
        engine::Debug::LogError(engine::Format("HealthBar: ignored a damage of {0}", damage));
        return;
    }
    if (Health <= 0) return;
    // Floored at 0: a hit of 30 at health 20 leaves 0, not -10.
    Health = std::max(0.0f, Health - damage);
    SetHealth();
}
