// The minimap's state: its followed target, icon items that follow a transform or stand still,
// and where world points land on the map.
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/minimap/Minimap.h"
#include "support/HeadlessScene.h"

using namespace engine;

namespace {

class MinimapTest : public testsupport::HeadlessScene {
protected:
    void SetUp() override {
        HeadlessScene::SetUp();
        map = Create("Minimap")->AddComponent<Minimap>();
        map->worldRadius = 400;
        map->mapRadius = 200;  // half a pixel per metre
    }
    Minimap* map = nullptr;
};

TEST_F(MinimapTest, FollowedItemsTrackTheirTransformAndLeaveWithIt) {
    GameObject* trailer = Create("Trailer");
    trailer->transform().SetPosition({10, 0, 20});
    const Sprite icon = Sprite::Triangle("TrailerIcon", SpriteDirection::Up);
    const int follow = map->AddItem(&trailer->transform(), icon, 30, Color::white());
    const int fixed = map->AddItem(Vector3{100, 0, -50}, Sprite::Circle("Finish"), 24, Color::red());
    EXPECT_NE(follow, fixed);

    trailer->transform().SetPosition({40, 0, 60});
    Frames(1);
    ASSERT_NE(map->FindItem(follow), nullptr);
    EXPECT_EQ(map->FindItem(follow)->position, (Vector3{40, 0, 60}));
    EXPECT_EQ(map->FindItem(follow)->sprite, icon);
    EXPECT_FLOAT_EQ(map->FindItem(follow)->size, 30);
    EXPECT_EQ(map->FindItem(fixed)->position, (Vector3{100, 0, -50}));
    EXPECT_EQ(map->FindItem(fixed)->color, Color::red());

    // The trailer goes (a finished job): its icon has nothing left to mark.
    Destroy(trailer);
    Frames(2);
    EXPECT_EQ(map->FindItem(follow), nullptr);
    EXPECT_NE(map->FindItem(fixed), nullptr);

    EXPECT_TRUE(map->RemoveItem(fixed));
    EXPECT_FALSE(map->RemoveItem(fixed));
    EXPECT_TRUE(map->Items().empty());
}

TEST_F(MinimapTest, MapTurnsWithTheTargetsHeading) {
    GameObject* truck = Create("Truck");
    truck->transform().SetPosition({1000, 0, 1000});
    truck->transform().SetRotation(Quaternion::Euler(0, 90, 0));  // facing east
    map->SetTarget(&truck->transform());
    EXPECT_EQ(map->target(), &truck->transform());

    struct Case {
        Vector3 offset;  // from the truck, world
        Vector2 expected;
    };
    // Ahead (east) is up the map; north is then on the left.
    const Case cases[] = {
        {{100, 0, 0}, {0, 50}}, {{0, 0, 100}, {-50, 0}}, {{-40, 0, 0}, {0, -20}}, {{0, 0, -100}, {50, 0}}};
    for (const Case& c : cases) {
        const Vector2 p = map->MapPosition(Vector3{1000, 0, 1000} + c.offset);
        EXPECT_NEAR(p.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(p.y, c.expected.y, 1e-3f);
    }
    EXPECT_TRUE(map->OnMap(map->MapPosition({1390, 0, 1000})));
    EXPECT_FALSE(map->OnMap(map->MapPosition({1410, 0, 1000})));

    // North-up when the map does not turn.
    map->rotateWithTarget = false;
    const Vector2 north = map->MapPosition({1000, 0, 1100});
    EXPECT_NEAR(north.x, 0, 1e-3f);
    EXPECT_NEAR(north.y, 50, 1e-3f);
}

TEST(MinimapClipTest, LinesStopAtTheRim) {
    struct Case {
        Vector2 from, to;
        bool kept;
        Vector2 clippedFrom, clippedTo;
    };
    const Case cases[] = {
        {{-5, 0}, {5, 0}, true, {-5, 0}, {5, 0}},      // inside: unchanged
        {{-20, 0}, {20, 0}, true, {-10, 0}, {10, 0}},  // through the middle: cut at both ends
        {{0, 0}, {0, 30}, true, {0, 0}, {0, 10}},      // from the centre out
        {{30, 0}, {0, 0}, true, {10, 0}, {0, 0}},      // from outside in
        {{-20, 15}, {20, 15}, false, {}, {}},          // passes above the map
        {{20, 0}, {40, 0}, false, {}, {}},             // outside, pointing away
        {{-20, 10}, {20, 10}, false, {}, {}},          // grazes the rim: nothing to draw
        {{3, 4}, {3, 4}, true, {3, 4}, {3, 4}},        // a point inside
    };
    for (const Case& c : cases) {
        Vector2 from = c.from, to = c.to;
        SCOPED_TRACE(testing::Message() << "(" << c.from.x << "," << c.from.y << ")-(" << c.to.x << "," << c.to.y
                                        << ")");
        ASSERT_EQ(Minimap::ClipToDisc(from, to, 10), c.kept);
        if (!c.kept) continue;
        EXPECT_NEAR(from.x, c.clippedFrom.x, 1e-4f);
        EXPECT_NEAR(from.y, c.clippedFrom.y, 1e-4f);
        EXPECT_NEAR(to.x, c.clippedTo.x, 1e-4f);
        EXPECT_NEAR(to.y, c.clippedTo.y, 1e-4f);
    }
}

}  // namespace
