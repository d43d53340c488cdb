/*
 * Tells where a trailer can be coupled and whether it is free, looking up the TrailerUnit among
 * the parents on each call. Enabling and disabling keep the shared zone list current, while
 * LateUpdate matches the pad to the coupling state.
 */
#include "jobs/CouplingZone.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/vehicle/TrailerUnit.h"

engine::TrailerUnit* CouplingZone::trailer() const { return gameObject().GetComponentInParent<engine::TrailerUnit>(); }

bool CouplingZone::open() const {
    engine::TrailerUnit* t = trailer();
    return t && !t->attached();
}

engine::Vector3 CouplingZone::kingpinWorld() const {
    if (engine::TrailerUnit* t = trailer()) return t->kingpinWorld();
    return Point ? Point->position() : transform().position();
}

engine::Vector3 CouplingZone::forwardFlat() const {
    engine::Vector3 f = transform().forward();
    f.y = 0;
    // Facing almost straight up or down leaves nearly no length once y is cleared, so a fixed
    // heading is returned.
    return f.sqrMagnitude() > 1e-6f ? f.normalized() : engine::Vector3::forward();
}

void CouplingZone::OnEnable() { zones.push_back(this); }

void CouplingZone::OnDisable() { zones.erase(std::remove(zones.begin(), zones.end(), this), zones.end()); }

void CouplingZone::LateUpdate() {
    const bool show = open();
    if (Pad && Pad->activeSelf() != show) Pad->SetActive(show);
}
