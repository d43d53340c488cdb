/*
 * Runs the map's drawing and measuring parts without a display: a route laid out in dots,
 * distances read from a scale, and a slider that zooms scroll content. The fixture builds one map
 * whose points and route container share a centre, so the position given to a point can be
 * compared directly with that of a dot. DrawPath works over several frames, so tests step time
 * before reading its result, while UpdatePath can be read straight after the call.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "market/ContentZoomSlider.h"
#include "market/MapUIManager.h"
#include "market/RoutePathHandler.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UIFactory.h"
#include "support/HeadlessScene.h"

namespace {

using engine::RectTransform;
using engine::UIFactory;
using engine::UIPlace;
using engine::Vector2;

// A map: markers, points and the route container share one frame (children of `map`).
class RouteDrawingTest : public testsupport::HeadlessScene {
protected:
    void SetUp() override {
        HeadlessScene::SetUp();
        canvas = UIFactory::CreateCanvas(scene(), "Canvas");
        map = UIFactory::CreateRect(canvas->transform(), "Map", UIPlace::At({0.5f, 0.5f}, {0, 0}, {1000, 800}));
        RectTransform* route = UIFactory::CreateRect(*map, "Route", UIPlace::Stretch());
        path = route->gameObject().AddComponent<RoutePathHandler>();
        path->parentCanvas = engine::Ref<RectTransform>(route);
        path->startPoint = Template("Start", 30);
        path->endPoint = Template("End", 30);
        // The width of 10 sets the dot spacing, on which the expected positions and counts below
        // rest.
        path->dotPrefab = Template("Dot", 10);
    }
    // The lambda keeps its own copies of name and width because the prefab runs it later, after
    // this function has returned. The name also goes onto the object, which is how Count finds it.
    static engine::Prefab Template(const std::string& name, float width) {
        return engine::Prefab(name, [name, width](engine::Scene& s, engine::Transform* parent) {
            engine::GameObject* go = s.CreateGameObject<RectTransform>(name, parent);
            auto& rect = static_cast<RectTransform&>(go->transform());
            rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            rect.SetSizeDelta({width, width});
            return go;
        });
    }
    // Anchored to the middle of the map, so the position is an offset from its centre.
    RectTransform* Point(Vector2 at) {
        return UIFactory::CreateRect(*map, "Point", UIPlace{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, at, {4, 4}});
    }
    // Positions in drawing order, without references that have become empty.
    std::vector<Vector2> Dots() const {
        std::vector<Vector2> out;
        for (auto& d : path->dots)
            if (d) out.push_back(d->anchoredPosition());
        return out;
    }
    int Count(const std::string& name) const {
        int n = 0;
        // The last drawing's objects are hidden at once and destroyed at the end of the frame.
        for (engine::Transform* c : path->parentCanvas->Children())
            n += c->gameObject().activeSelf() && c->gameObject().name == name;
        return n;
    }
    engine::Canvas* canvas = nullptr;
    RectTransform* map = nullptr;
    RoutePathHandler* path = nullptr;
};

struct StraightCase {
    float length;
    std::vector<float> dotsAt;
};

TEST_F(RouteDrawingTest, AStraightRoutePlacesADotPerWidthThenTheEndMarker) {
    // The length is divided by the dot width and rounded down, and the dots are then spread
    // evenly. 25 gives two steps of 12.5 and so three dots; 6 gives no full step and leaves a
    // single dot at the start.
    const StraightCase cases[] = {{100, {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}}, {25, {0, 12.5f, 25}}, {6, {0}}};
    for (const auto& c : cases) {
        // The route of the previous case is still there when the next one is drawn, so the counts
        // of one start and one end marker also show that it was replaced.
        RectTransform* a = Point({-200, 50});
        RectTransform* b = Point({-200 + c.length, 50});
        path->DrawPath({a, b});
        EXPECT_TRUE(path->IsDrawing());
        EXPECT_EQ(Count("End"), 0);  // the end marker comes last
        Step(1);
        EXPECT_FALSE(path->IsDrawing());
        std::vector<Vector2> expected;
        for (float x : c.dotsAt) expected.push_back({-200 + x, 50});
        EXPECT_EQ(Dots(), expected) << c.length;
        EXPECT_EQ(Count("Start"), 1);
        EXPECT_EQ(Count("End"), 1);
    }
}

TEST_F(RouteDrawingTest, DrawingAgainWhileGrowingReplacesTheOldRoute) {
    path->DrawPath({Point({0, 0}), Point({400, 0})});
    // Five frames stop the drawing part way: the full 400 units would need 41 dots.
    Frames(5);
    ASSERT_TRUE(path->IsDrawing());
    const int before = static_cast<int>(path->dots.size());
    EXPECT_GT(before, 2);
    EXPECT_LT(before, 41);
    path->DrawPath({Point({0, 100}), Point({30, 100})});
    Step(1);
    // Had the first drawing kept running, dots at height 0 would turn up among these four.
    EXPECT_EQ(Dots(), (std::vector<Vector2>{{0, 100}, {10, 100}, {20, 100}, {30, 100}}));
    EXPECT_EQ(Count("Start"), 1);  // the old start marker and dots are gone, not left behind
    EXPECT_EQ(Count("End"), 1);
    EXPECT_EQ(Count("Dot"), 4);
}

TEST_F(RouteDrawingTest, ACurvedRouteEndsOnItsLastPointWithTheEndMarker) {
    // The second point repeats the first: a segment of no length gets one dot, not a hang.
    path->DrawPath({Point({0, 0}), Point({0, 0}), Point({100, 0}), Point({100, 100})});
    Step(3);
    ASSERT_FALSE(path->IsDrawing());
    const std::vector<Vector2> dots = Dots();
    // Bends change the number of dots, so only a minimum and the two ends are fixed.
    ASSERT_GE(dots.size(), 12u);
    EXPECT_EQ(dots.front(), (Vector2{0, 0}));
    EXPECT_EQ(dots.back(), (Vector2{100, 100}));
    EXPECT_EQ(Count("End"), 1);
}

TEST_F(RouteDrawingTest, UpdatePathReLaysOnlyTheDotsItNeeds) {
    path->DrawPath({Point({0, 0}), Point({100, 0})});
    Step(1);
    ASSERT_EQ(path->dots.size(), 11u);
    // Two segments of 24: a dot's step is (10 + 2) / 24, three dots each; the first segment bows
    // away from the left turn at its end, the last runs straight.
    path->UpdatePath({Point({0, 0}), Point({24, 0}), Point({24, 24})});
    // Dots that are not needed are switched off, not removed, so the list may stay longer than the
    // route and only active ones count.
    int active = 0;
    for (auto& d : path->dots) active += d->gameObject().activeSelf();
    EXPECT_EQ(active, 6);
    EXPECT_NEAR(path->dots[1]->anchoredPosition().y, -12, 1e-3);  // sin(pi/2) x 24 x 0.5, to the right
    // The sixth and last dot in use: the end of the second segment, which must be exactly on the
    // final point.
    EXPECT_EQ(path->dots[5]->anchoredPosition(), (Vector2{24, 24}));
}

TEST_F(RouteDrawingTest, TheMapScaleMeasuresChainsInMetresAndKilometres) {
    auto* scale = map->gameObject().AddComponent<MapUIManager>();
    // The markers are 800 units apart on both axes, and the results below come to 5 metres per
    // unit.
    scale->xLeft = engine::Ref<RectTransform>(Point({-400, 0}));
    scale->xRight = engine::Ref<RectTransform>(Point({400, 0}));
    scale->yBottom = engine::Ref<RectTransform>(Point({0, -400}));
    scale->yTop = engine::Ref<RectTransform>(Point({0, 400}));
    std::vector<std::string> reports;
    scale->OnDistanceChanged.AddListener(
        [&](const std::string& text, bool km) { reports.push_back(text + (km ? " km" : " m")); });

    // A single point has no distance, which is reported as -1 with a log line and not as 0.
    EXPECT_FLOAT_EQ(scale->CalculateDistance({engine::Ref<RectTransform>(Point({0, 0}))}), -1);
    EXPECT_TRUE(log->Contains("Atleast two points are required to calculate distance"));

    scale->TestingPoints = {engine::Ref<RectTransform>(Point({0, 0})), engine::Ref<RectTransform>(Point({200, 0}))};
    Frames(3);
    EXPECT_EQ(scale->TestDistance, "1");
    // The points are measured again as frames pass, but an unchanged result is not logged again.
    EXPECT_EQ(log->Count("Total Distance -> 1 KM"), 1);  // once, not every frame
    // The chain is added up leg by leg: 200 + 30 = 230 units, or 1.15 km.
    scale->TestingPoints.emplace_back(Point({200, 30}));
    Frames(1);
    EXPECT_EQ(scale->TestDistance, "1.15");
    // A 30 by 40 leg is 50 units long, which makes 250 metres; below a kilometre the text changes
    // to metres.
    scale->TestingPoints = {engine::Ref<RectTransform>(Point({0, 0})), engine::Ref<RectTransform>(Point({30, 40}))};
    Frames(1);
    EXPECT_EQ(scale->TestDistance, "250");
    EXPECT_TRUE(log->Contains("Total Distance -> 250 meters"));
    // Five frames have passed but only three results differed, so there are three reports.
    EXPECT_EQ(reports, (std::vector<std::string>{"1 km", "1.15 km", "250 m"}));

    // Markers that span nothing measure nothing, with a line, and never divide by zero.
    scale->xRight = scale->xLeft;
    EXPECT_FLOAT_EQ(scale->ConvertToRealWorldDistance(*Point({0, 0}), *Point({5, 5})), 0);
    EXPECT_TRUE(log->ContainsSubstring("span nothing"));
}

TEST_F(RouteDrawingTest, TheZoomSliderScalesTheContentBetweenItsLimits) {
    engine::ScrollRect* view = UIFactory::CreateScrollView(canvas->transform(), "View", {800, 600}, true, true);
    // The uneven starting scale shows whether zoom multiplies the original scale or overwrites it.
    view->content->SetLocalScale({2, 1, 1});
    engine::Slider* slider = UIFactory::CreateSlider(canvas->transform(), "Zoom", 0, 1, 0.5f);
    // Switched off while the component is added, so that its target is set before the slider
    // becomes active again.
    slider->gameObject().SetActive(false);
    auto* zoom = slider->gameObject().AddComponent<ContentZoomSlider>();
    zoom->targetScrollRect = engine::Ref<engine::ScrollRect>(view);
    slider->gameObject().SetActive(true);
    // The factor applies to x and y; z stays at 1.
    EXPECT_EQ(view->content->localScale(), (engine::Vector3{4, 2, 1}));  // 0.5 of 1..3 is twice
    // Values outside 0 to 1 are held at the limits, so 7 acts as 1 and -2 as 0. Each result is
    // taken from the original scale of 2, so repeated calls do not build up.
    for (auto [value, expected] : {std::pair{1.0f, 3.0f}, {0.0f, 1.0f}, {7.0f, 3.0f}, {-2.0f, 1.0f}}) {
        zoom->HandleZoom(value);
        EXPECT_FLOAT_EQ(view->content->localScale().x, 2 * expected) << value;
    }
    // Goes through the slider itself: 0.25 of the way from 1 to 3 is 1.5.
    slider->SetValue(0.25f);
    EXPECT_FLOAT_EQ(view->content->localScale().y, 1.5f);

    // A slider without a target must only log the problem.
    UIFactory::CreateSlider(canvas->transform(), "Lone")->gameObject().AddComponent<ContentZoomSlider>();
    Frames(1);
    EXPECT_TRUE(log->Contains("Target ScrollRect is not assigned."));
}

}  // namespace
