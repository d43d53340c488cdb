/*
 * Keeps the list of enabled canvases and works out from it the order in which the sorting roots
 * are drawn. OnEnable adds a canvas with a fresh serial and OnDisable takes it out; GetDrawOrder
 * filters and sorts the list anew on each call. Awake and OnDestroy maintain the canvas slot on
 * the object's RectTransform, which On() reads, so the walks up the parents need no component
 * search on awake UI objects.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace engine {

namespace {
bool InPersistentScene(const Canvas& c) { return &c.gameObject().scene() == &Engine::Get().PersistentScene(); }
}  // namespace

Component* Canvas::CloneTo(GameObject& target) const {
    auto* c = target.AddComponent<Canvas>();
    c->renderMode = renderMode;
    c->sortingOrder = sortingOrder;
    c->overrideSorting = overrideSorting;
    return c;
}

float Canvas::scaleFactor() const {
    const auto* scaler = gameObject().GetComponent<CanvasScaler>();
    return scaler && scaler->enabled() ? scaler->CurrentScale() : 1.0f;
}

Vector2 Canvas::canvasSize() const {
    // Dividing by this is fine without a check: ComputeScale gives 1 in place of a zero, negative
    // or non-finite scale. A 2560 x 1440 screen at scale 2 is 1280 x 720 units.
    float s = scaleFactor();
    return {static_cast<float>(std::max(Screen::width(), 0)) / s,
            static_cast<float>(std::max(Screen::height(), 0)) / s};
}

Canvas* Canvas::On(const Transform& t) {
    const RectTransform* rt = RectTransform::Of(&t);
    if (rt && rt->uiSlots().canvas) return rt->uiSlots().canvas;
    if (rt && t.gameObject().activeInHierarchy()) return nullptr;  // the slot is authoritative once awake
    // Awake has not filled the slot of an object that was never active, so its components are
    // searched instead.
    return t.gameObject().GetComponent<Canvas>();
}

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (On(*t)) return false;
    return true;
}

bool Canvas::isSortingRoot() const { return overrideSorting || isRootCanvas(); }

Canvas* Canvas::rootCanvas() const {
    Canvas* top = const_cast<Canvas*>(this);
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (Canvas* c = On(*t)) top = c;
    return top;
}

RectTransform* Canvas::rectTransform() const { return dynamic_cast<RectTransform*>(&transform()); }

Canvas* Canvas::FindFor(const Transform& transform) {
    // A disabled canvas is passed over and the walk goes on, so the result can be a canvas further
    // up.
    for (const Transform* t = &transform; t; t = t->parent())
        if (Canvas* canvas = On(*t); canvas && canvas->isActiveAndEnabled()) return canvas;
    return nullptr;
}

bool Canvas::DrawsBelow(const Canvas& a, const Canvas& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    bool ap = InPersistentScene(a), bp = InPersistentScene(b);
    if (ap != bp) return bp;  // the persistent scene's overlays draw over the active scene
    // Each enabling takes a new serial, so two registered canvases never tie, and re-enabling one
    // moves it to the top of its equals.
    return a.enableSerial < b.enableSerial;
}

void Canvas::GetDrawOrder(std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* c : registry) {
        if (!c->isSortingRoot()) continue;
        // A nested override canvas is hidden by any disabled canvas above it.
        bool visible = true;
        for (const Transform* t = c->transform().parent(); t && visible; t = t->parent())
            if (Canvas* above = On(*t); above && !above->enabled()) visible = false;
        if (visible) out.push_back(c);
    }
    // Insertion sort: a handful of canvases, already nearly in order, and no temporary buffer
    // (this runs on every hit test).
    for (std::size_t i = 1; i < out.size(); ++i) {
        Canvas* c = out[i];
        std::size_t j = i;
        // With orders 0, 5, 3 the 3 moves past the 5 and stops at the 0.
        for (; j > 0 && DrawsBelow(*c, *out[j - 1]); --j) out[j] = out[j - 1];
        out[j] = c;
    }
}

void Canvas::Awake() {
    if (auto* rt = RectTransform::Of(&transform()); rt && !rt->slots.canvas) rt->slots.canvas = this;
}

void Canvas::OnDestroy() {
    // Only the canvas that holds the slot may clear it; a second one on the same object must leave
    // it alone.
    if (auto* rt = RectTransform::Of(&transform()); rt && rt->slots.canvas == this) rt->slots.canvas = nullptr;
}

void Canvas::OnEnable() {
    enableSerial = ++nextSerial;
    registry.push_back(this);
    // Called for its side effect, the returned event system is not used.
    EventSystem::Current();
}

void Canvas::OnDisable() { std::erase(registry, this); }

void Canvas::Update() {
    // A canvas kept across scene loads makes sure each new active scene can take its clicks.
    if (&gameObject().scene() != &Engine::Get().ActiveScene()) EventSystem::Current();
}

}  // namespace engine
