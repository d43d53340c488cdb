/*
 * Checks how anchors, pivot, size and anchored position turn into rects on screen, and how they
 * are worked back when something else moves the rect. Tests build a small tree under a canvas,
 * change one property, and compare the result with arithmetic written out in the expected values.
 * Screen coordinates have their origin at the lower left with y pointing up. Unless a test sets
 * another size, the screen is 1920 x 1080 and one canvas unit is one pixel, so the numbers can be
 * read as either.
 */
#include <gtest/gtest.h>
#include <ostream>

#include "UIFixture.h"
#include "platform/ui/RectTransform.h"

using namespace engine;
using uitest::ExpectNear;
using uitest::ExpectRectNear;

namespace {

class UiRectTransformTest : public uitest::UIFixture {
protected:
    // pos is the anchored position, the offset of the pivot from the anchor point. size is the
    // size delta, which is added to the span between the anchors: it is the whole size when the
    // anchors coincide, and a difference from the parent's size when they are stretched.
    RectTransform& NewRect(Transform& parent, const char* name, Vector2 amin, Vector2 amax, Vector2 pivot, Vector2 pos,
                           Vector2 size) {
        return *UIFactory::CreateRect(parent, name, {amin, amax, pivot, pos, size});
    }
};

// Canvas size is the pixel size divided by the scale. For 1080 x 1080 the ratios are 0.5625 and 1;
// expand takes 0.5625, and 1080 / 0.5625 gives 1920 units on both axes.
struct ScreenCase {
    int width, height;
    float scale;         // expected canvas scale (expand from 1920 x 1080)
    Vector2 canvasSize;  // expected canvas size in canvas units
};

void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.width << "x" << c.height; }

class UiCanvasLayoutTest : public UiRectTransformTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(UiCanvasLayoutTest, AnchorsPivotAndSizeMapToScreenPixels) {
    const ScreenCase sc = GetParam();
    Screen::SetActualSize(sc.width, sc.height);
    Canvas* canvas = MakeCanvas();
    EXPECT_NEAR(canvas->scaleFactor(), sc.scale, 1e-5f);
    ExpectNear(canvas->rectTransform()->rect().size(), sc.canvasSize, 1e-2f);
    const float s = sc.scale, w = static_cast<float>(sc.width), h = static_cast<float>(sc.height);

    // The canvas covers the screen exactly.
    ExpectRectNear(EventSystem::ScreenRectOf(*canvas->rectTransform()), {0, 0, w, h}, 1e-2f);

    // Top-right corner widget, 20 x 30 units in from the corner.
    RectTransform& corner = NewRect(canvas->transform(), "corner", {1, 1}, {1, 1}, {1, 1}, {-20, -30}, {200, 100});
    // The right edge is 20 units in and the widget 200 wide, so its left edge is 220 units from
    // the screen's right. Vertically 30 + 100 puts its bottom 130 units below the top.
    ExpectRectNear(EventSystem::ScreenRectOf(corner), {w - 220 * s, h - 130 * s, 200 * s, 100 * s}, 1e-2f);

    // Stretched with a 10-unit inset, then a child spanning its middle half horizontally,
    // pivoted at its lower-left and nudged by (5, 5).
    RectTransform& panel = NewRect(canvas->transform(), "panel", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20});
    // A size delta of -20 across full anchors, centred by the pivot, leaves 10 units free on each
    // side.
    ExpectRectNear(EventSystem::ScreenRectOf(panel), {10 * s, 10 * s, w - 20 * s, h - 20 * s}, 1e-2f);
    RectTransform& child = NewRect(panel, "child", {0.25f, 0.5f}, {0.75f, 0.5f}, {0, 0}, {5, 5}, {0, 40});
    float panelW = sc.canvasSize.x - 20, panelH = sc.canvasSize.y - 20;
    // rect() is local, with the pivot at the origin, so a lower-left pivot gives x = y = 0. The
    // width is half the panel's because the anchors span 0.25 to 0.75 and the size delta adds
    // nothing.
    ExpectRectNear(child.rect(), {0, 0, panelW * 0.5f, 40}, 1e-2f);
    // Adds the panel's inset, the anchor's place in the panel and the nudge, then scales to
    // pixels. At 1920 x 1080 the panel is 1900 x 1060, so x is 10 + 475 + 5 = 490 and y is 10 +
    // 530 + 5 = 545.
    Rect expected{(10 + panelW * 0.25f + 5) * s, (10 + panelH * 0.5f + 5) * s, panelW * 0.5f * s, 40 * s};
    ExpectRectNear(EventSystem::ScreenRectOf(child), expected, 1e-2f);
    ExpectNear(child.anchoredPosition(), {5, 5});
}

INSTANTIATE_TEST_SUITE_P(UiScreens, UiCanvasLayoutTest,
                         ::testing::Values(ScreenCase{1920, 1080, 1.0f, {1920, 1080}},
                                           ScreenCase{1280, 720, 2.0f / 3.0f, {1920, 1080}},
                                           ScreenCase{2560, 1080, 1.0f, {2560, 1080}},       // wider: more room
                                           ScreenCase{1080, 1080, 0.5625f, {1920, 1920}}));  // taller: more room

TEST_F(UiRectTransformTest, ChildrenKeepAnchoredPositionWhenTheParentResizes) {
    Canvas* canvas = MakeCanvas();
    RectTransform& panel =
        NewRect(canvas->transform(), "panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200});
    RectTransform& badge = NewRect(panel, "badge", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 50});
    // The panel's top-right corner is at (1160, 640). The badge's pivot lies 10 in from it and the
    // badge is 50 wide, so its lower-left corner is 60 in, at (1100, 580).
    ExpectRectNear(EventSystem::ScreenRectOf(badge), {960 + 200 - 60, 540 + 100 - 60, 50, 50});

    panel.SetSizeDelta({600, 300});
    // The anchored position is the stored intent and must survive the resize; what changes is the
    // world position derived from it.
    ExpectNear(badge.anchoredPosition(), {-10, -10});
    // Plain Transform reads see the move at once (the resize pushed it down).
    ExpectNear(badge.position().xy(), {960 + 300 - 10, 540 + 150 - 10});
    ExpectRectNear(EventSystem::ScreenRectOf(badge), {960 + 300 - 60, 540 + 150 - 60, 50, 50});

    // A screen change reaches it on the next layout read.
    Screen::SetActualSize(1280, 720);
    const float s = 2.0f / 3.0f;
    // The offset from the screen centre shrinks with the canvas scale: (240, 90) units become
    // (160, 60) pixels from the new centre at (640, 360).
    ExpectRectNear(EventSystem::ScreenRectOf(badge), {640 + (300 - 60) * s, 360 + (150 - 60) * s, 50 * s, 50 * s},
                   1e-2f);
}

TEST_F(UiRectTransformTest, AnchorAndPivotChangesKeepTheAnchoredPosition) {
    Canvas* canvas = MakeCanvas();
    RectTransform& r =
        NewRect(canvas->transform(), "r", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {30, 40}, {100, 100});
    // The offset stays (30, 40) but is now measured from the canvas corner instead of its centre,
    // so the rect itself moves.
    r.SetAnchors({0, 0}, {0, 0});
    ExpectNear(r.anchoredPosition(), {30, 40});
    ExpectRectNear(EventSystem::ScreenRectOf(r), {30 - 50, 40 - 50, 100, 100});
    // With the pivot on the rect's own lower-left corner, the same offset places that corner, not
    // the middle, at (30, 40).
    r.SetPivot({0, 0});
    ExpectRectNear(EventSystem::ScreenRectOf(r), {30, 40, 100, 100});
    r.Stretch();
    ExpectRectNear(EventSystem::ScreenRectOf(r), {0, 0, 1920, 1080});
}

TEST_F(UiRectTransformTest, WorldPositionWritesAndReparentingDeriveTheAnchoredPosition) {
    Canvas* canvas = MakeCanvas();
    RectTransform& a = NewRect(canvas->transform(), "a", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 400});
    RectTransform& b = NewRect(canvas->transform(), "b", {1, 1}, {1, 1}, {1, 1}, {-100, -100}, {400, 400});
    RectTransform& dot = NewRect(a, "dot", {0, 0}, {0, 0}, {0.5f, 0.5f}, {50, 50}, {10, 10});
    ExpectNear(dot.position().xy(), {150, 150});

    // A world write is turned back into an anchored position: a's lower-left corner is at (100,
    // 100), which leaves (200, 100).
    dot.SetPosition({300, 200, 0});  // as game code moving a marker in world space
    ExpectNear(dot.anchoredPosition(), {200, 100});

    dot.SetParent(&b, true);  // the world position stays
    ExpectNear(dot.position().xy(), {300, 200});
    // b's lower-left corner is at (1920 - 500, 1080 - 500).
    ExpectNear(dot.anchoredPosition(), {300 - 1420.0f, 200 - 580.0f});
    // The shrink moves b's lower-left corner from (1420, 580) to (1620, 780). The dot is anchored
    // there, so it shifts by (200, 200) although its anchored position is untouched.
    b.SetSizeDelta({200, 200});  // b shrinks towards its top-right pivot: the dot's anchor moves with it
    ExpectNear(dot.position().xy(), {300 + 200, 200 + 200});
}

TEST_F(UiRectTransformTest, ReparentingKeepsWorldOrAnchoredPositionAsAsked) {
    Canvas* canvas = MakeCanvas();
    RectTransform& left = NewRect(canvas->transform(), "left", {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {600, 0});
    RectTransform& right = NewRect(canvas->transform(), "right", {1, 0}, {1, 1}, {1, 0.5f}, {0, 0}, {600, 0});
    RectTransform& a = NewRect(left, "a", {0, 1}, {0, 1}, {0, 1}, {20, -20}, {100, 50});
    RectTransform& b = NewRect(left, "b", {0, 1}, {0, 1}, {0, 1}, {20, -100}, {100, 50});
    // With false the anchored position is kept, so the rect jumps: the right panel begins at x =
    // 1320, which puts a's left edge at 1340.
    a.SetParent(&right, false);  // moved into the other panel: same place within it
    ExpectNear(a.anchoredPosition(), {20, -20});
    ExpectRectNear(EventSystem::ScreenRectOf(a), {1920 - 600 + 20, 1080 - 20 - 50, 100, 50});
    b.SetParent(&right, true);  // stays where it is on screen
    ExpectRectNear(EventSystem::ScreenRectOf(b), {20, 1080 - 100 - 50, 100, 50});
    // With true the anchored position absorbs the move instead: the anchor is now at x = 1320, so
    // staying at 20 means -1300.
    ExpectNear(b.anchoredPosition(), {20 - (1920 - 600.0f), -100});
}

TEST_F(UiRectTransformTest, RotationAndScaleCarryIntoWorldCorners) {
    Canvas* canvas = MakeCanvas();
    RectTransform& r = NewRect(canvas->transform(), "r", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
    r.SetLocalEulerAngles({0, 0, 90});
    r.SetLocalScale({2, 2, 1});
    Vector3 c[4];
    // Corners are numbered in the rect's own frame, so index 0 is still its lower-left after
    // turning, wherever that ends up on screen.
    r.GetWorldCorners(c);
    // Lower-left (-100, -50) scaled to (-200, -100), turned 90 degrees anticlockwise: (100, -200).
    ExpectNear(c[0].xy(), {960 + 100, 540 - 200}, 1e-2f);
    // The opposite corner (100, 50) scales to (200, 100) and turns to (-100, 200).
    ExpectNear(c[2].xy(), {960 - 100, 540 + 200}, 1e-2f);
    // The screen rect is the upright box around the turned corners, so the doubled 200 x 100 shows
    // as 200 wide and 400 high.
    ExpectRectNear(EventSystem::ScreenRectOf(r), {960 - 100, 540 - 200, 200, 400}, 1e-2f);
    EXPECT_TRUE(r.ContainsScreenPoint({960 + 90, 540 + 190}));
    // 150 to the right would be inside the unrotated 400-wide rect, but after the turn the
    // half-width is 100. This catches a hit test that ignores rotation.
    EXPECT_FALSE(r.ContainsScreenPoint({960 + 150, 540}));
    // Undoes the transform: 100 up on screen is 100 along local x after turning back, then halved
    // by the scale to 50.
    ExpectNear(r.ScreenToLocalPoint({960, 540 + 100}), {50, 0}, 1e-3f);
}

TEST_F(UiRectTransformTest, OffsetsAndEdgeInsets) {
    Canvas* canvas = MakeCanvas();
    RectTransform& parent = NewRect(canvas->transform(), "p", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {1000, 500});
    RectTransform& r = NewRect(parent, "r", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // Each offset is measured from its own anchor corner, so insets are positive for the minimum
    // and negative for the maximum. The width becomes 1000 - 10 - 30 = 960 and the height 500 - 20
    // - 40 = 440.
    r.SetOffsetMin({10, 20});
    r.SetOffsetMax({-30, -40});
    ExpectNear(r.offsetMin(), {10, 20});
    ExpectNear(r.offsetMax(), {-30, -40});
    ExpectRectNear(EventSystem::ScreenRectOf(r), {10, 20, 1000 - 40, 500 - 60});

    r.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 15, 100);
    // Works on the horizontal axis only, so the top inset and height set just before must still
    // hold in the check below.
    r.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Right, 25, 300);
    ExpectRectNear(EventSystem::ScreenRectOf(r), {1000 - 25 - 300, 500 - 15 - 100, 300, 100});

    // Takes the final width wanted, whatever the anchors are, not a size delta.
    r.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 120);
    EXPECT_NEAR(r.rect().width, 120, 1e-4f);
}

TEST_F(UiRectTransformTest, NewRectStartsAtAnchoredZeroUnderAnyParentPivot) {
    Canvas* canvas = MakeCanvas();
    RectTransform& parent = NewRect(canvas->transform(), "p", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 200});
    GameObject* go = scene().CreateGameObject<RectTransform>("fresh", &parent);
    auto& fresh = static_cast<RectTransform&>(go->transform());
    // The parent's pivot is its lower-left corner while the child's anchors are at the parent's
    // centre. Anchored zero therefore needs a local position of (200, 100), not (0, 0).
    ExpectNear(fresh.anchoredPosition(), {0, 0});
    // Default anchors and pivot are the centre, default size 100 x 100.
    ExpectRectNear(EventSystem::ScreenRectOf(fresh), {100 + 200 - 50, 100 + 100 - 50, 100, 100});

    // A local position set through Transform before the first layout read is kept.
    GameObject* placed = scene().CreateGameObject<RectTransform>("placed", &parent);
    placed->transform().SetLocalPosition({10, 20, 0});
    auto& placedRect = static_cast<RectTransform&>(placed->transform());
    // Local position counts from the parent's pivot and anchored position from the anchor at (200,
    // 100), so (10, 20) becomes (-190, -80).
    ExpectNear(placedRect.anchoredPosition(), {10 - 200.0f, 20 - 100.0f});
}

TEST_F(UiRectTransformTest, RootRectWithoutCanvasIsJustItsSize) {
    GameObject* go = scene().CreateGameObject<RectTransform>("loose");
    auto& r = static_cast<RectTransform&>(go->transform());
    r.SetSizeDelta({30, 40});
    r.SetAnchors({0, 0}, {1, 1});  // nothing to stretch over
    // With no parent rect the anchor span adds nothing, so the size delta is the whole size, and
    // the centred pivot puts the lower-left corner at (-15, -20).
    ExpectRectNear(r.rect(), {-15, -20, 30, 40});
}

}  // namespace
