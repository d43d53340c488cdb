/*
 * Checks how pointer input finds its target and which callbacks follow: hit order among siblings,
 * canvases and scenes, what blocks or lets through a ray, click, drag and double-click rules, and
 * the tint of a button. Tests lay out overlapping elements, feed a pointer action and look at who
 * received it. Buttons append their name to the fixture's click list, while PointerRecorder writes
 * the exact callback order. EventSystem calls act immediately; input set through Input is handled
 * in the next frame, so those tests must run Frames in between.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "UIFixture.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/ui/EventInterfaces.h"

using namespace engine;

namespace {

// Records every pointer callback it receives as "name.Callback".
struct PointerRecorder : Component,
                         IPointerDownHandler,
                         IPointerUpHandler,
                         IPointerClickHandler,
                         IBeginDragHandler,
                         IDragHandler,
                         IEndDragHandler {
    // Not owned, and it may stay null: callbacks then leave no trace except lastClickCount, which
    // is all the double-click test needs. A vector set here has to outlive the callbacks.
    std::vector<std::string>* log = nullptr;
    int lastClickCount = 0;
    void Add(const char* what) {
        if (log) log->push_back(gameObject().name + "." + what);
    }
    void OnPointerDown(PointerEventData&) override { Add("Down"); }
    void OnPointerUp(PointerEventData&) override { Add("Up"); }
    void OnPointerClick(PointerEventData& e) override {
        lastClickCount = e.clickCount;
        Add("Click");
    }
    void OnBeginDrag(PointerEventData&) override { Add("BeginDrag"); }
    void OnDrag(PointerEventData&) override { Add("Drag"); }
    void OnEndDrag(PointerEventData&) override { Add("EndDrag"); }
};

class UiEventSystemTest : public uitest::UIFixture {
protected:
    // A button counting its clicks into `counts[name]`.
    Button* CountingButton(Transform& parent, const std::string& name, UIPlace place) {
        Button* b = UIFactory::CreateButton(parent, name, name, place);
        // The name is copied into the listener because the reference parameter may be gone by the
        // time of a click.
        b->onClick.AddPersistentListener([this, name] { clicks.push_back(name); });
        return b;
    }
    int ClicksOn(const std::string& name) const {
        int n = 0;
        // The comparison yields 0 or 1, so the sum is the number of matching entries.
        for (auto& c : clicks) n += c == name;
        return n;
    }
    std::vector<std::string> clicks;
};

TEST_F(UiEventSystemTest, ClickFiresOnClickOnceWhetherFedDirectlyOrThroughInput) {
    Canvas* canvas = MakeCanvas();
    Button* play = CountingButton(canvas->transform(), "Play", {.size = {300, 100}});
    Vector2 centre = Centre(play);

    EXPECT_TRUE(EventSystem::Click(centre));
    EXPECT_EQ(ClicksOn("Play"), 1);

    // Through engine::Input: press one frame, release the next.
    Input::SetMousePosition(centre);
    // Holding the button down is not yet a click; the count must stay at 1 until the release has
    // been seen by a frame.
    Input::SetMouseButton(0, true);
    Frames(1);
    EXPECT_EQ(ClicksOn("Play"), 1);
    Input::SetMouseButton(0, false);
    Frames(1);
    EXPECT_EQ(ClicksOn("Play"), 2);
    Frames(3);  // nothing more without new input
    EXPECT_EQ(ClicksOn("Play"), 2);

    // A press and a release between two frames still make one click.
    Input::SetMouseButton(0, true);
    Input::SetMouseButton(0, false);
    Frames(1);
    EXPECT_EQ(ClicksOn("Play"), 3);

    // Released somewhere else: no click.
    Input::SetMouseButton(0, true);
    Frames(1);
    // The press was on the button but the release is in the corner. A click needs both on the same
    // object.
    Input::SetMousePosition({5, 5});
    Input::SetMouseButton(0, false);
    Frames(1);
    EXPECT_EQ(ClicksOn("Play"), 3);
}

TEST_F(UiEventSystemTest, TopmostSiblingAndHigherCanvasWin) {
    Canvas* low = MakeCanvas("Low", 5);
    Button* a = CountingButton(low->transform(), "A", {.size = {300, 100}});
    Button* b = CountingButton(low->transform(), "B", {.size = {300, 100}});  // same place, drawn later
    // Both buttons cover this point, and B wins as the later sibling.
    EventSystem::Click(Centre(a));
    EXPECT_EQ(ClicksOn("B"), 1);
    EXPECT_EQ(ClicksOn("A"), 0);

    // The sibling order alone decides here: with B moved to the front of the list, A is drawn last
    // and takes the same click.
    b->transform().SetAsFirstSibling();
    EventSystem::Click(Centre(a));
    EXPECT_EQ(ClicksOn("A"), 1);

    // A canvas created first but sorted higher covers the later one.
    Canvas* high = MakeCanvas("High", 10);
    CountingButton(high->transform(), "H", {.size = {100, 50}});
    Canvas* mid = MakeCanvas("Mid", 7);
    CountingButton(mid->transform(), "M", {.size = {200, 80}});
    // The buttons of all three canvases overlap at this point. The orders are 5, 10 and 7, so High
    // gets the click although Mid was created after it.
    EventSystem::Click({960, 540});
    EXPECT_EQ(ClicksOn("H"), 1);
    // The order is now Mid 7, Low 5, High 0. Changing the field has to take effect on the very
    // next click.
    high->sortingOrder = 0;
    EventSystem::Click({960, 540});
    EXPECT_EQ(ClicksOn("M"), 1);
    // With Mid out, Low at 5 is above High at 0, so the click falls to A, its second in this test.
    mid->SetEnabled(false);  // a disabled canvas is not hit at all
    EventSystem::Click({960, 540});
    EXPECT_EQ(ClicksOn("A"), 2);
}

TEST_F(UiEventSystemTest, WhatIsPassedOverByTheHitTest) {
    Canvas* canvas = MakeCanvas();
    CountingButton(canvas->transform(), "Under", {.size = {400, 200}});
    Image* cover = UIFactory::CreatePanel(canvas->transform(), "Cover", UIPlace::Stretch());

    struct Case {
        const char* what;
        std::function<void()> apply, undo;
        bool reachesUnder;
    };
    // The group is there from the first case on, which also shows that a group with default
    // settings changes nothing.
    CanvasGroup* group = cover->gameObject().AddComponent<CanvasGroup>();
    const std::vector<Case> cases = {
        {"opaque cover", [] {}, [] {}, false},
        {"cover inactive", [&] { cover->gameObject().SetActive(false); }, [&] { cover->gameObject().SetActive(true); },
         true},
        {"cover image disabled", [&] { cover->SetEnabled(false); }, [&] { cover->SetEnabled(true); }, true},
        {"cover not a raycast target", [&] { cover->raycastTarget = false; }, [&] { cover->raycastTarget = true; },
         true},
        {"cover group lets rays through", [&] { group->blocksRaycasts = false; }, [&] { group->blocksRaycasts = true; },
         true},
        {"invisible cover still blocks", [&] { group->alpha = 0; }, [&] { group->alpha = 1; }, false},
        {"disabled group has no effect",
         [&] {
             // If a disabled group still counted, this setting would let the click through to the
             // button below.
             group->blocksRaycasts = false;
             group->SetEnabled(false);
         },
         [&] {
             group->blocksRaycasts = true;
             group->SetEnabled(true);
         },
         false},
    };
    // Each case changes the cover, clicks once and undoes the change, so the next one starts from
    // the opaque cover again. The count is taken before each click, which keeps the cases
    // independent of earlier hits.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.apply();
        int before = ClicksOn("Under");
        EventSystem::Click({960, 540});
        EXPECT_EQ(ClicksOn("Under") - before, c.reachesUnder ? 1 : 0);
        c.undo();
    }
}

TEST_F(UiEventSystemTest, GroupsCombineDownTheHierarchyUntilIgnoreParentGroups) {
    Canvas* canvas = MakeCanvas();
    Image* panel = UIFactory::CreatePanel(canvas->transform(), "Panel", UIPlace::Stretch(), Color::clear());
    // With the panel itself out of the hit test, only the button can receive the clicks, and the
    // result depends on the groups alone.
    panel->raycastTarget = false;
    auto* outer = panel->gameObject().AddComponent<CanvasGroup>();
    Button* inner = CountingButton(panel->transform(), "Inner", {.size = {300, 100}});
    auto* innerGroup = inner->gameObject().AddComponent<CanvasGroup>();

    // The outer setting reaches the button even though the button's own group would allow the hit;
    // ignoreParentGroups then cuts that link.
    outer->blocksRaycasts = false;
    EventSystem::Click(Centre(inner));
    EXPECT_EQ(ClicksOn("Inner"), 0);
    innerGroup->ignoreParentGroups = true;
    EventSystem::Click(Centre(inner));
    EXPECT_EQ(ClicksOn("Inner"), 1);

    outer->blocksRaycasts = true;
    innerGroup->ignoreParentGroups = false;
    // Rays pass normally again, so the missing click below comes from the interactable flag and
    // not from the hit test.
    outer->interactable = false;
    EXPECT_FALSE(inner->IsInteractable());
    EventSystem::Click(Centre(inner));
    EXPECT_EQ(ClicksOn("Inner"), 1);
    outer->alpha = 0.5f;
    innerGroup->alpha = 0.5f;
    Frames(1);
    // The group alphas multiply, 0.5 * 0.5 = 0.25. The outer group still makes the button
    // non-interactable, so the alpha of the disabled tint is a factor as well.
    EXPECT_NEAR(inner->targetGraphic->DrawColor().a, 0.25f * inner->colors.disabledColor.a, 1e-5f);
}

TEST_F(UiEventSystemTest, NonInteractableButtonCatchesThePointerButDoesNotFire) {
    Canvas* canvas = MakeCanvas();
    CountingButton(canvas->transform(), "Below", {.size = {600, 300}});
    Button* top = CountingButton(canvas->transform(), "Top", {.size = {300, 100}});
    top->interactable = false;
    // Below reaches out from under Top on all sides. The click must stop at the disabled button
    // and not fall through to the one beneath it.
    EventSystem::Click(Centre(top));
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(EventSystem::ClickObject(top->gameObject()));
    // Calling the button from code obeys interactable too, so no path gets round the flag.
    top->Press();
    EXPECT_TRUE(clicks.empty());
    top->interactable = true;
    EXPECT_TRUE(EventSystem::ClickObject(top->gameObject()));
    EXPECT_EQ(ClicksOn("Top"), 1);
}

TEST_F(UiEventSystemTest, ClickObjectGoesThroughTheRealHitTest) {
    Canvas* canvas = MakeCanvas();
    Button* ok = CountingButton(canvas->transform(), "Ok", UIPlace::At({0, 0}, {50, 50}, {200, 80}));
    GameObject& label = ok->transform().Find("Label")->gameObject();
    EXPECT_TRUE(EventSystem::ClickObject(ok->gameObject()));
    EXPECT_TRUE(EventSystem::ClickObject(label));  // a child bubbles to the button's click
    EXPECT_EQ(ClicksOn("Ok"), 2);

    Image* popup = UIFactory::CreatePanel(canvas->transform(), "Popup", UIPlace::Stretch());
    // The button is still active and interactable; the false result comes from the popup being hit
    // first at its position.
    EXPECT_FALSE(EventSystem::ClickObject(ok->gameObject()));  // covered
    EXPECT_EQ(ClicksOn("Ok"), 2);
    popup->gameObject().SetActive(false);
    ok->gameObject().SetActive(false);
    EXPECT_FALSE(EventSystem::ClickObject(ok->gameObject()));  // inactive
    ok->gameObject().SetActive(true);

    Text* plain = UIFactory::CreateText(canvas->transform(), "Caption", "hello");
    EXPECT_FALSE(EventSystem::ClickObject(plain->gameObject()));  // nothing there takes clicks
}

TEST_F(UiEventSystemTest, PersistentCanvasesAreHitFromTheActiveScene) {
    Canvas* game = MakeCanvas("Game", 0);
    CountingButton(game->transform(), "GameButton", {.size = {400, 200}});
    Canvas* overlay = MakeCanvas("Ad", 0);
    CountingButton(overlay->transform(), "Close", {.size = {100, 100}});
    DontDestroyOnLoad(&overlay->gameObject());
    // The rest of the test relies on the overlay having left the active scene, so this is verified
    // before going on.
    ASSERT_EQ(&overlay->gameObject().scene(), &Engine::Get().PersistentScene());
    MakeCanvas("Later", 0);  // enabled later, but in the active scene: still below the overlay

    Input::SetMousePosition({960, 540});
    Input::SetMouseButton(0, true);
    Frames(1);
    Input::SetMouseButton(0, false);
    Frames(1);
    // Both canvases have sorting order 0, so it is the persistent scene that puts the overlay on
    // top, and the frame loop has to find it there as well.
    EXPECT_EQ(ClicksOn("Close"), 1);
    EXPECT_EQ(ClicksOn("GameButton"), 0);
    // Close reaches 50 units from the centre and GameButton 200, so a point 150 to the right hits
    // only the latter.
    EventSystem::Click({960 + 150, 540});
    EXPECT_EQ(ClicksOn("GameButton"), 1);
}

TEST_F(UiEventSystemTest, PointerSequenceAndDragCancelsTheClickOfAnotherObject) {
    std::vector<std::string> calls;
    Canvas* canvas = MakeCanvas();
    Image* area = UIFactory::CreatePanel(canvas->transform(), "Area", UIPlace::At({0.5f, 0.5f}, {0, 0}, {600, 400}));
    area->gameObject().AddComponent<PointerRecorder>()->log = &calls;

    // Press, move past the threshold, release on the same object: the drag and the click.
    EventSystem::Drag({900, 540}, {1000, 540}, 2);
    // The two moves are 50 units each. The first crosses the threshold and raises BeginDrag and
    // then Drag, the second raises only Drag. Click comes between Up and EndDrag because the
    // pointer is released over the object that was pressed and dragged.
    EXPECT_EQ(calls, (std::vector<std::string>{"Area.Down", "Area.BeginDrag", "Area.Drag", "Area.Drag", "Area.Up",
                                               "Area.Click", "Area.EndDrag"}));

    // A move under the threshold is no drag.
    calls.clear();
    EventSystem::Drag({900, 540}, {905, 540}, 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"Area.Down", "Area.Up", "Area.Click"}));

    // A button on a draggable area: dragging hands the pointer to the area and the button's
    // click is cancelled; a tap still clicks it.
    calls.clear();
    Button* tile = CountingButton(area->transform(), "Tile", {.size = {200, 100}});
    EventSystem::Drag(Centre(tile), Centre(tile) + Vector2{0, 60}, 3);
    EXPECT_EQ(ClicksOn("Tile"), 0);
    // The button took the press, so the area sees no Down; its first callback is the start of the
    // drag.
    EXPECT_EQ(calls.front(), "Area.BeginDrag");
    // When the drag takes over, the button has to be let go, or it would remain in its pressed
    // state.
    EXPECT_FALSE(tile->isPointerDown());
    EventSystem::Click(Centre(tile));
    EXPECT_EQ(ClicksOn("Tile"), 1);
}

TEST_F(UiEventSystemTest, DoubleClickCountsWithinThreeTenthsOfASecond) {
    Canvas* canvas = MakeCanvas();
    Image* area = UIFactory::CreatePanel(canvas->transform(), "Area", UIPlace::Stretch());
    auto* rec = area->gameObject().AddComponent<PointerRecorder>();
    EventSystem::Click({100, 100});
    EXPECT_EQ(rec->lastClickCount, 1);
    // Simulated time runs only through Step, so the gaps between clicks are exact: 0.1 s continues
    // the count to 2, while 0.5 s starts again at 1.
    Step(0.1f);
    EventSystem::Click({100, 100});
    EXPECT_EQ(rec->lastClickCount, 2);
    Step(0.5f);
    EventSystem::Click({100, 100});
    EXPECT_EQ(rec->lastClickCount, 1);
}

TEST_F(UiEventSystemTest, TransitionTintFollowsHoverPressAndInteractable) {
    Canvas* canvas = MakeCanvas();
    Button* b = UIFactory::CreateButton(canvas->transform(), "B", "B", {.size = {300, 100}});
    Graphic* g = b->targetGraphic.get();
    // Kept to show at the end that tinting works on a separate value and leaves the graphic's own
    // colour alone.
    const Color ownColour = g->color;
    Frames(1);
    EXPECT_EQ(g->tintColor(), b->colors.normalColor);

    // Moving the pointer without pressing is enough for the highlighted state.
    EventSystem::PointerMove(Centre(b));
    EXPECT_EQ(b->currentSelectionState(), SelectionState::Highlighted);
    EXPECT_EQ(g->tintColor(), b->colors.highlightedColor);
    EventSystem::PointerDown(Centre(b));
    EXPECT_EQ(g->tintColor(), b->colors.pressedColor);
    EventSystem::PointerUp(Centre(b));
    // After the release the pointer is still over the button, so it has to move away before the
    // normal colour can return.
    EventSystem::PointerMove({5, 5});
    EXPECT_EQ(g->tintColor(), b->colors.normalColor);

    b->interactable = false;  // a plain field: the tint follows within the frame
    Frames(1);
    EXPECT_EQ(g->tintColor(), b->colors.disabledColor);
    EXPECT_EQ(g->color, ownColour);  // the game's colour is never touched
}

TEST_F(UiEventSystemTest, RectMaskClipsRowsScrolledOutOfView) {
    Canvas* canvas = MakeCanvas();
    ScrollRect* scroll = UIFactory::CreateScrollView(canvas->transform(), "List", {0, 1000}, false, true,
                                                     UIPlace::At({0.5f, 0.5f}, {0, 0}, {400, 300}));
    // A row below the visible part of the content.
    Button* hidden = CountingButton(*scroll->content, "Hidden", UIPlace::At({0.5f, 1}, {0, -500}, {300, 100}));
    // The row exists and is active, but the mask cuts it off: neither addressing the object nor
    // clicking its position reaches it.
    EXPECT_FALSE(EventSystem::ClickObject(hidden->gameObject()));
    EventSystem::Click(Centre(hidden));
    EXPECT_EQ(ClicksOn("Hidden"), 0);
    // Of 1000 units 300 are visible, so 700 can scroll and half of that is 350. The view then
    // shows 350 to 650 below the top, where the row at 500 lies.
    scroll->SetVerticalNormalizedPosition(0.5f);  // brings it into view
    EXPECT_TRUE(EventSystem::ClickObject(hidden->gameObject()));
}

TEST_F(UiEventSystemTest, RaycastAllListsEveryTargetTopmostFirst) {
    Canvas* low = MakeCanvas("Low", 0);
    Image* back = UIFactory::CreatePanel(low->transform(), "Back", UIPlace::Stretch());
    Image* front = UIFactory::CreatePanel(low->transform(), "Front", UIPlace::At({0.5f, 0.5f}, {0, 0}, {100, 100}));
    Canvas* high = MakeCanvas("High", 3);
    Image* overlay = UIFactory::CreatePanel(high->transform(), "Overlay", UIPlace::At({0.5f, 0.5f}, {0, 0}, {50, 50}));
    std::vector<RaycastResult> hits;
    // All three panels cover this point. The canvas with the higher order comes first, then the
    // later sibling before the earlier one.
    EventSystem::Current().RaycastAll({960, 540}, hits);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject, &overlay->gameObject());
    EXPECT_EQ(hits[1].gameObject, &front->gameObject());
    EXPECT_EQ(hits[2].gameObject, &back->gameObject());
    // The query refers to the pointer's last known position, so a move has to be fed before
    // asking.
    EventSystem::PointerMove({960, 540});
    EXPECT_TRUE(EventSystem::Current().IsPointerOverGameObject());
    // Back was the only panel reaching into the corner, so with it inactive nothing lies under the
    // pointer there.
    back->gameObject().SetActive(false);
    EventSystem::PointerMove({5, 5});
    EXPECT_FALSE(EventSystem::Current().IsPointerOverGameObject());
}

}  // namespace
