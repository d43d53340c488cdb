/*
 * Gives UI tests a fixed starting screen, so that expected positions can be written as plain
 * numbers, along with tolerant comparisons for floats that went through scaling.
 */
#pragma once
// Fixture for the UI toolkit's tests: a headless scene with a known screen size (restored after
// each test) and helpers to build a canvas and read screen rects.
#include <gtest/gtest.h>

#include "platform/engine/Application.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UIFactory.h"
#include "support/HeadlessScene.h"

namespace uitest {

inline void ExpectRectNear(const engine::Rect& a, const engine::Rect& b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.width, b.width, tolerance);
    EXPECT_NEAR(a.height, b.height, tolerance);
}

inline void ExpectNear(engine::Vector2 a, engine::Vector2 b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
}

class UIFixture : public testsupport::HeadlessScene {
protected:
    void SetUp() override {
        HeadlessScene::SetUp();
        // The old size has to be read before it is overwritten below, since the screen size is
        // global and outlives the fixture.
        savedWidth = engine::Screen::width();
        savedHeight = engine::Screen::height();
        engine::Screen::SetActualSize(1920, 1080);
    }
    void TearDown() override {
        // The scene goes first, so its objects do not see the size change back.
        HeadlessScene::TearDown();
        engine::Screen::SetActualSize(savedWidth, savedHeight);
    }

    engine::Canvas* MakeCanvas(const char* name = "Canvas", int order = 0) {
        return engine::UIFactory::CreateCanvas(scene(), name, order);
    }
    // The cast is unchecked: the component's object must have been created with a RectTransform.
    static engine::RectTransform& RT(engine::Component* c) {
        return static_cast<engine::RectTransform&>(c->transform());
    }
    static engine::Rect ScreenRect(engine::Component* c) { return engine::EventSystem::ScreenRectOf(RT(c)); }
    static engine::Vector2 Centre(engine::Component* c) { return ScreenRect(c).center(); }

private:
    int savedWidth = 1920, savedHeight = 1080;
};

}  // namespace uitest
