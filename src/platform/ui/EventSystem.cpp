/*
 * Turns the position and button changes of one pointer into enter, exit, down, up, click, drag and
 * scroll callbacks on UI objects. Update feeds it from Input and the static functions feed it
 * given points, but both paths end in ProcessMove, ProcessPress and ProcessRelease, which share
 * one PointerState. Those find the object under the point with HitWalk, going through the canvases
 * in reverse draw order, and then bubble up from it to a handler. A press must come before its
 * release, because it stores the click and drag targets that the release reads and clears.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventInterfaces.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace engine {

namespace {

// Calls fn on every active, enabled component of `go` implementing I. Components added by a
// handler are not visited in this pass; ones that a handler disables are skipped.
template <class I, class F>
bool Execute(GameObject* go, F&& fn) {
    if (!go) return false;
    bool any = false;
    const auto& list = go->Components();
    // n is fixed before the first handler runs, while the test against the live size keeps the
    // index in range if a handler shrinks the list.
    for (std::size_t i = 0, n = list.size(); i < n && i < list.size(); ++i) {
        Component* c = list[i].get();
        if (!c->isActiveAndEnabled()) continue;
        if (auto* handler = dynamic_cast<I*>(c)) {
            fn(*handler);
            any = true;
        }
    }
    return any;
}

// Bubbles up from `go` to the first object with a handler of I and executes there.
template <class I, class F>
GameObject* ExecuteHierarchy(GameObject* go, F&& fn) {
    GameObject* target = EventSystem::GetEventHandler<I>(go);
    if (target) Execute<I>(target, fn);
    return target;
}

// Disjoint inputs give a size of 0 instead of a negative one: the x spans 0..10 and 20..30 give x0
// = 20, x1 = 10 and width 0.
Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool ContainsInclusive(const Rect& r, Vector2 p) {
    return p.x >= r.x && p.x <= r.xMax() && p.y >= r.y && p.y <= r.yMax();
}

// local -> world for one node: columns are the images of the unit axes, then the translation.
struct Affine {
    Vector3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1}, t{0, 0, 0};
    Vector3 Point(Vector3 p) const { return x * p.x + y * p.y + z * p.z + t; }
    Vector3 Direction(Vector3 d) const { return x * d.x + y * d.y + z * d.z; }
    // This transform followed by a child's local position, rotation and scale.
    Affine Then(const Transform& child) const {
        Quaternion r = child.localRotation();
        Vector3 s = child.localScale();
        Affine out;
        // The position goes through Point and the axes through Direction, so the translation
        // affects t alone. A parent at x = 100 with scale 2 and a child at x = 10 with scale 3
        // give t.x = 2 * 10 + 100 = 120 and an x axis of length 6.
        out.t = Point(child.localPosition());
        if (r == Quaternion::identity()) {  // the usual UI node: no rotation to apply
            out.x = x * s.x;
            out.y = y * s.y;
            out.z = z * s.z;
            return out;
        }
        out.x = Direction(r * Vector3{s.x, 0, 0});
        out.y = Direction(r * Vector3{0, s.y, 0});
        out.z = Direction(r * Vector3{0, 0, s.z});
        return out;
    }
};

// Climbs to the root by recursion, so its cost grows with depth. HitWalk calls it for the start
// node alone and derives the nodes below from their parent's result.
Affine WorldOf(const Transform& t) {
    const Transform* p = t.parent();
    return (p ? WorldOf(*p) : Affine{}).Then(t);
}

// The hit test over one sorting-root canvas: a top-down layout pass (each node is laid out
// against its parent's rect and placed by its parent's world transform, both carried down, so a
// node costs the same at any depth) that tests children before their parent and later siblings
// before earlier ones, i.e. the reverse of the drawing order. It finds the UI components through
// each RectTransform's slots, with no type search.
struct HitWalk {
    Vector2 point;
    // The canvas's own transform. Visit skips the nested-canvas test for this node, which would
    // otherwise reject an override canvas as the root of its own walk.
    const Transform* start;
    std::vector<RaycastResult>* all;  // null: stop at the first hit
    RaycastResult first;

    // True means "stop the walk", so with a list to fill it returns false throughout and the whole
    // tree is visited. blocks, clip and clipped are passed by value: what a node changes reaches
    // its children but not its siblings.
    bool Visit(const RectTransform& node, const Rect& parentRect, const Affine& parentWorld, bool blocks, Rect clip,
               bool clipped) {
        GameObject& go = node.gameObject();
        if (!go.activeInHierarchy()) return false;
        const RectTransform::UISlots& slots = node.uiSlots();
        Rect own;
        Affine world;
        // The start node's parent was not visited, so its layout and world transform are worked
        // out here and the parent arguments are ignored.
        if (&node == start) {
            own = node.SyncLayout();
            world = WorldOf(node);
        } else {
            if (slots.canvas && (!slots.canvas->enabled() || slots.canvas->overrideSorting))
                return false;  // hidden, or tested on its own
            node.SyncLayoutWith(parentRect, node.parent());
            Vector2 size = node.SizeIn(parentRect.size());
            // The node's own space has its origin at the pivot: a 200 x 100 node with pivot (0.5,
            // 0.5) gets {-100, -50, 200, 100}.
            own = {-node.pivot().x * size.x, -node.pivot().y * size.y, size.x, size.y};
            world = parentWorld.Then(node);
        }
        // A blocked group does not end the walk, since a group further down with
        // ignoreParentGroups can turn raycasts on again for its own subtree.
        if (const CanvasGroup* group = slots.group)
            blocks = group->ignoreParentGroups ? group->blocksRaycasts : blocks && group->blocksRaycasts;
        // The corners are computed on first need: many nodes have neither a mask nor a graphic to
        // test, and a node with both uses them twice.
        bool cornersReady = false;
        Vector3 corners[4];
        auto computeCorners = [&] {
            if (cornersReady) return;
            corners[0] = world.Point({own.xMin(), own.yMin(), 0});
            corners[1] = world.Point({own.xMin(), own.yMax(), 0});
            corners[2] = world.Point({own.xMax(), own.yMax(), 0});
            corners[3] = world.Point({own.xMax(), own.yMin(), 0});
            cornersReady = true;
        };
        if (slots.mask) {
            computeCorners();
            Rect m = RectTransform::BoundsOf(corners);
            // The first mask replaces the clip instead of intersecting with it, because the clip
            // passed in by Run is an empty rectangle. The clipped flag tells "no mask yet" from a
            // clip that really is empty.
            clip = clipped ? Intersect(clip, m) : m;
            clipped = true;
        }
        // Outside a mask nothing below it can be hit, the node itself neither.
        if (clipped && !ContainsInclusive(clip, point)) return false;
        const auto& kids = node.Children();
        // The test comes before the decrement, so the unsigned index does not wrap: three children
        // are visited as 2, 1, 0.
        for (std::size_t i = kids.size(); i-- > 0;)
            if (const RectTransform* kid = RectTransform::Of(kids[i]))  // no layout, no graphics: not UI
                if (Visit(*kid, own, world, blocks, clip, clipped)) return true;
        Graphic* graphic = slots.graphic;
        if (graphic && graphic->raycastTarget && blocks) {
            computeCorners();
            if (RectTransform::QuadContains(corners, point)) {
                RaycastResult hit{&go, graphic, point};
                if (!all) {
                    first = hit;
                    return true;
                }
                all->push_back(hit);
            }
        }
        return false;
    }

    // The empty rectangle and identity transform are placeholders that Visit does not read for the
    // start node. In list mode the result is false even when hits were added.
    bool Run(const Canvas& canvas, bool blocks) {
        const RectTransform* root = RectTransform::Of(&canvas.transform());
        return root && Visit(*root, Rect{}, Affine{}, blocks, Rect{}, false);
    }
};

// Groups above a nested override canvas still apply to it.
bool GroupsAboveAllowRaycasts(const Canvas& canvas) {
    // Starts at the parent because a group on the canvas object itself is applied by Visit.
    const Transform* parent = canvas.transform().parent();
    return parent ? CanvasGroup::AllowsRaycasts(*parent) : true;
}

}  // namespace

EventSystem& EventSystem::Current() { return Engine::Get().ActiveScene().GetOrAddSystem<EventSystem>(); }

// Update relies on this to keep the systems of other loaded scenes from handling the same input a
// second time.
bool EventSystem::IsActing() const { return Engine::Get().ActiveScene().GetSystem<EventSystem>() == this; }

void EventSystem::RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& out) const {
    out.clear();
    // The scratch list is shared with Raycast, so neither hit test may start while the other is
    // still looping over it.
    Canvas::GetDrawOrder(canvasScratch);
    for (std::size_t i = canvasScratch.size(); i-- > 0;) {
        Canvas& canvas = *canvasScratch[i];
        bool blocks = GroupsAboveAllowRaycasts(canvas);
        HitWalk walk{screenPoint, &canvas.transform(), &out, {}};
        walk.Run(canvas, blocks);
    }
}

RaycastResult EventSystem::Raycast(Vector2 screenPoint) const {
    Canvas::GetDrawOrder(canvasScratch);
    for (std::size_t i = canvasScratch.size(); i-- > 0;) {
        Canvas& canvas = *canvasScratch[i];
        bool blocks = GroupsAboveAllowRaycasts(canvas);
        // Without a list the walk stops at its first hit, and the canvases run from the top down,
        // so that hit is the topmost one.
        HitWalk walk{screenPoint, &canvas.transform(), nullptr, {}};
        if (walk.Run(canvas, blocks)) return walk.first;
    }
    return {};
}

bool EventSystem::IsPointerOverGameObject() const {
    Vector2 p = pointer.hasPosition ? pointer.position : Input::mousePosition();
    return Raycast(p).isValid();
}

// Takes a snapshot: later changes to pointer do not reach data, which is why callers refill it or
// patch single fields between callbacks. The delta is right only after ProcessMove has stored
// lastPosition.
void EventSystem::Fill(PointerEventData& data, const RaycastResult& hit) const {
    data.position = pointer.position;
    data.delta = pointer.position - pointer.lastPosition;
    data.pressPosition = pointer.pressPosition;
    data.button = PointerButton::Left;
    data.pointerCurrentRaycast = hit;
    data.pointerPressRaycast = {};
    // Only the pressed object is remembered, not its graphic, so the graphic is null here.
    if (GameObject* pressGo = pointer.pressRaycastObject.get())
        data.pointerPressRaycast = {pressGo, nullptr, pointer.pressPosition};
    data.pointerEnter = pointer.pointerEnter.get();
    data.pointerPress = pointer.pointerPress.get();
    data.rawPointerPress = pointer.rawPointerPress.get();
    data.pointerDrag = pointer.pointerDrag.get();
    data.clickCount = pointer.clickCount;
    data.clickTime = pointer.lastClickTime;
    data.eligibleForClick = pointer.eligibleForClick;
    data.dragging = pointer.dragging;
    data.useDragThreshold = pointer.useDragThreshold;
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
    GameObject* old = selected.get();
    if (old == go) return;
    // The selection changes before the old field's edit ends, so code run by EndEdit already sees
    // the new one.
    selected = Ref<GameObject>(go);
    if (old)
        if (auto* field = old->GetComponent<InputField>(); field && field->isFocused()) field->EndEdit(false);
}

InputField* EventSystem::focusedInputField() const {
    GameObject* go = selected.get();
    if (!go) return nullptr;
    auto* field = go->GetComponent<InputField>();
    return field && field->isFocused() && field->isActiveAndEnabled() ? field : nullptr;
}

// Bubbling means that a press on a child of the selected control keeps the selection. A press on
// empty space gives null and clears it. This step only deselects; it does not select the newly
// pressed control.
void EventSystem::EndEditIfOutside(GameObject* pressed) {
    // Pressing anywhere but on the selected control deselects it (ending a text edit).
    GameObject* selectable = GetEventHandler<Selectable>(pressed);
    if (selectable != selected.get()) SetSelectedGameObject(nullptr);
}

void EventSystem::ProcessHover(const RaycastResult& hit) {
    GameObject* now = hit.gameObject;
    GameObject* old = pointer.pointerEnter.get();
    if (now == old) return;
    // Exit runs on the objects left (from the old one up to, not including, the common
    // ancestor), then enter on the objects entered, each on every object of its chain.
    const Transform* common = nullptr;
    // Moving between two sibling buttons makes their panel the common ancestor, so the panel gets
    // neither exit nor enter. If either side is null, common stays null and the other side's chain
    // runs up to the root.
    if (old && now)
        for (const Transform* t = &now->transform(); t && !common; t = t->parent())
            if (old->transform().IsChildOf(t)) common = t;
    PointerEventData data;
    // Filled before pointerEnter changes, so exit handlers still see the object being left; data
    // is patched before the enter pass.
    Fill(data, hit);
    if (old)
        for (Transform* t = &old->transform(); t && t != common; t = t->parent())
            Execute<IPointerExitHandler>(&t->gameObject(), [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    pointer.pointerEnter = Ref<GameObject>(now);
    data.pointerEnter = now;
    if (now)
        for (Transform* t = &now->transform(); t && t != common; t = t->parent())
            Execute<IPointerEnterHandler>(&t->gameObject(), [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
}

void EventSystem::ProcessMove(Vector2 position) {
    bool moved = !pointer.hasPosition || position != pointer.position;
    // Must run before position is overwritten. The very first position counts as its own
    // predecessor, which gives a delta of zero.
    pointer.lastPosition = pointer.hasPosition ? pointer.position : position;
    pointer.position = position;
    pointer.hasPosition = true;
    if (!moved) return;
    RaycastResult hit = Raycast(position);
    ProcessHover(hit);
    if (!pointer.pressed || !pointer.pointerDrag) return;

    PointerEventData data;
    Fill(data, hit);
    if (!pointer.dragging) {
        Vector2 fromPress = position - pointer.pressPosition;
        float threshold = static_cast<float>(pixelDragThreshold);
        // Compares squared lengths to avoid a square root. With a threshold of 10, a move of (6,
        // 7) gives 85 < 100 and waits, while (6, 8) gives 100 and starts the drag.
        if (pointer.useDragThreshold && fromPress.sqrMagnitude() < threshold * threshold) return;
        Execute<IBeginDragHandler>(pointer.pointerDrag.get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        // Set after OnBeginDrag, whose data still says dragging is false; the OnDrag at the end of
        // this same call sees true.
        pointer.dragging = true;
        data.dragging = true;
    }
    // An object that takes both the press and the drag keeps its press, so releasing over it can
    // still click. Otherwise pointerPress is emptied on the first drag move, and on later ones
    // Execute gets null and does nothing.
    if (pointer.pointerPress.get() != pointer.pointerDrag.get()) {
        // The drag takes over: the pressed control is released and loses its click.
        Execute<IPointerUpHandler>(pointer.pointerPress.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        pointer.eligibleForClick = false;
        pointer.pointerPress.Reset();
        pointer.rawPointerPress.Reset();
        data.eligibleForClick = false;
        data.pointerPress = data.rawPointerPress = nullptr;
    }
    Execute<IDragHandler>(pointer.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::ProcessPress(Vector2 position) {
    if (pointer.pressed) return;
    ProcessMove(position);
    // Tested again because ProcessMove returns before its hit test when the position is unchanged,
    // though the UI under it may have changed.
    RaycastResult hit = Raycast(position);
    ProcessHover(hit);
    GameObject* target = hit.gameObject;
    EndEditIfOutside(target);

    pointer.pressed = true;
    pointer.pressPosition = position;
    pointer.lastPosition = position;
    pointer.eligibleForClick = true;
    pointer.dragging = false;
    pointer.useDragThreshold = true;
    pointer.pressRaycastObject = Ref<GameObject>(target);
    pointer.pointerPress.Reset();
    pointer.pointerDrag.Reset();

    PointerEventData data;
    Fill(data, hit);
    data.delta = {};
    GameObject* pressed =
        ExecuteHierarchy<IPointerDownHandler>(target, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // An object with a click handler but no down handler still has to be remembered as pressed, or
    // the release could not click it.
    if (!pressed) pressed = GetEventHandler<IPointerClickHandler>(target);

    float now = Time::unscaledTime();
    // The interval runs from press to press. With 0.3 seconds allowed, presses on one object at
    // 1.0, 1.2 and 1.6 count 1, 2 and then 1 again.
    if (pressed && pressed == pointer.lastClickObject.get() && now - pointer.lastClickTime < doubleClickTime)
        ++pointer.clickCount;
    else
        pointer.clickCount = 1;
    pointer.lastClickTime = now;
    pointer.pointerPress = Ref<GameObject>(pressed);
    pointer.rawPointerPress = Ref<GameObject>(target);

    // Looked up separately from the press, so a button inside a draggable list can take the press
    // while the list takes the drag.
    GameObject* dragTarget = GetEventHandler<IDragHandler>(target);
    pointer.pointerDrag = Ref<GameObject>(dragTarget);
    if (dragTarget) {
        // Refilled because the press target, drag target and click count have been set since the
        // first Fill.
        Fill(data, hit);
        data.delta = {};
        Execute<IInitializePotentialDragHandler>(
            dragTarget, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
        // The handler may clear the flag in data; copying it back lets the next move start the
        // drag at any distance.
        pointer.useDragThreshold = data.useDragThreshold;
    }
}

bool EventSystem::ProcessRelease(Vector2 position) {
    if (!pointer.pressed) return false;
    // This last move can still start a drag and take the click away, so it has to run before
    // pointerPress is read.
    ProcessMove(position);
    RaycastResult hit = Raycast(position);
    PointerEventData data;
    Fill(data, hit);
    GameObject* pressed = pointer.pointerPress.get();
    Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });

    bool clicked = false;
    GameObject* clickHandler = GetEventHandler<IPointerClickHandler>(hit.gameObject);
    // The release must bubble to the same object that was pressed, so sliding off a button before
    // letting go cancels its click.
    if (pressed && pressed == clickHandler && pointer.eligibleForClick)
        clicked = Execute<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    if (pointer.dragging)
        Execute<IEndDragHandler>(pointer.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });

    // Stored even when no click was taken, but null if a drag took over the press, so the next
    // press then counts as 1. The rest is cleared only now because the callbacks above still read
    // it.
    pointer.lastClickObject = Ref<GameObject>(pressed);
    pointer.pressed = false;
    pointer.eligibleForClick = false;
    pointer.dragging = false;
    pointer.pointerPress.Reset();
    pointer.rawPointerPress.Reset();
    pointer.pointerDrag.Reset();
    pointer.pressRaycastObject.Reset();
    // What is under the pointer may have changed (a panel closed): hover follows.
    ProcessHover(Raycast(position));
    return clicked;
}

void EventSystem::ProcessKeys() {
    InputField* field = focusedInputField();
    // Recorded before the keys act, since Submit or Cancel may end the focus that this frame's
    // keys belonged to.
    keysTakenFrame = field ? Time::frameCount() : -1;
    if (!field) return;
    if (Input::GetKeyDown(KeyCode::Backspace)) field->Backspace();
    if (Input::GetKeyDown(KeyCode::Return)) field->Submit();
    // Focus is checked again so that Escape does not cancel an edit that Return has just ended in
    // the same frame.
    if (field->isFocused() && Input::GetKeyDown(KeyCode::Escape)) field->Cancel();
}

bool EventSystem::KeysTakenByTextField() const {
    // The frame number covers an edit ended by this frame's keys; the focus test covers calls made
    // before ProcessKeys has run.
    return keysTakenFrame == Time::frameCount() || focusedInputField() != nullptr;
}

void EventSystem::Update() {
    if (!IsActing()) {
        Current();  // the active scene gets its own, which runs later in this frame
        return;
    }
    Vector2 ip = Input::mousePosition();
    bool down = Input::GetMouseButtonDown(0), up = Input::GetMouseButtonUp(0);
    bool inputMoved = !hasInputPosition || ip != lastInputPosition;
    hasInputPosition = true;
    lastInputPosition = ip;
    // Only a change of Input's own pointer moves ours, so directly fed events are not undone by
    // a pointer nobody is moving.
    if (inputMoved) ProcessMove(ip);
    if (down) ProcessPress(ip);
    if (up) ProcessRelease(ip);
    Vector2 wheel = Input::mouseScrollDelta();
    if (wheel.x != 0 || wheel.y != 0) {
        RaycastResult hit = Raycast(ip);
        PointerEventData data;
        Fill(data, hit);
        ExecuteHierarchy<IScrollHandler>(hit.gameObject, [&](IScrollHandler& h) { h.OnScroll(data, wheel); });
    }
    // Runs after the pointer events, so a press outside the field has already ended its edit and
    // the keys no longer reach it.
    ProcessKeys();
}

bool EventSystem::Click(Vector2 screenPoint) {
    EventSystem& es = Current();
    // ProcessPress ignores a press while one is held, so a held one is first released where it is.
    if (es.pointer.pressed) es.ProcessRelease(es.pointer.position);
    es.ProcessPress(screenPoint);
    return es.ProcessRelease(screenPoint);
}

Rect EventSystem::ScreenRectOf(const RectTransform& rect) { return rect.WorldBounds(); }

bool EventSystem::ClickObject(GameObject& go) {
    auto* rt = dynamic_cast<RectTransform*>(&go.transform());
    if (!rt || !go.activeInHierarchy()) return false;
    GameObject* handler = GetEventHandler<IPointerClickHandler>(&go);
    if (!handler) return false;
    if (auto* selectable = handler->GetComponent<Selectable>(); selectable && !selectable->IsInteractable())
        return false;
    Vector3 c[4];
    rt->GetWorldCorners(c);
    // The mean of the corners is the centre for a rotated rectangle too: (0,0), (0,50), (200,50)
    // and (200,0) give (100, 25).
    Vector2 centre = ((c[0] + c[1] + c[2] + c[3]) * 0.25f).xy();
    EventSystem& es = Current();
    RaycastResult hit = es.Raycast(centre);
    // Compares handlers and not the objects hit, so a label on top of the button passes, while a
    // panel covering it fails.
    if (!hit.isValid() || GetEventHandler<IPointerClickHandler>(hit.gameObject) != handler) return false;
    return Click(centre);
}

void EventSystem::PointerDown(Vector2 screenPoint) { Current().ProcessPress(screenPoint); }
void EventSystem::PointerMove(Vector2 screenPoint) { Current().ProcessMove(screenPoint); }
void EventSystem::PointerUp(Vector2 screenPoint) { Current().ProcessRelease(screenPoint); }

void EventSystem::Drag(Vector2 from, Vector2 to, int steps) {
    EventSystem& es = Current();
    es.ProcessPress(from);
    // At least one step avoids dividing by zero. From x = 0 to 100 in 5 steps the moves land on
    // 20, 40, 60, 80 and 100, so the first already passes the default threshold of 10.
    steps = std::max(1, steps);
    for (int i = 1; i <= steps; ++i)
        es.ProcessMove(Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
    es.ProcessRelease(to);
}

void EventSystem::TypeText(std::string_view text) {
    if (InputField* field = Current().focusedInputField()) field->AppendText(text);
}

}  // namespace engine
