#include <gtest/gtest.h>

#include "platform/render/Bounds.h"

namespace {

using engine::Bounds;
using engine::Vector3;

TEST(Bounds, IntersectsWhenTheBoxesShareAPoint) {
    const Bounds unit({0, 0, 0}, {2, 2, 2});  // -1..1 on every axis
    struct Case {
        Vector3 centre, size;
        bool expected;
    } cases[] = {
        {{0, 0, 0}, {0.5f, 0.5f, 0.5f}, true},  // inside
        {{2, 0, 0}, {2, 2, 2}, true},           // faces touching
        {{2.01f, 0, 0}, {2, 2, 2}, false},      // just apart on x
        {{0, -3, 0}, {2, 2, 2}, false},         // apart on y only
        {{1.5f, 1.5f, 1.5f}, {2, 2, 2}, true},  // corners overlapping
        {{0, 0, 5}, {1, 1, 7}, false},          // long box short of the face
        {{0, 0, 5}, {1, 1, 8.1f}, true},        // and reaching it
    };
    for (const Case& c : cases) {
        const Bounds other(c.centre, c.size);
        EXPECT_EQ(unit.Intersects(other), c.expected) << c.centre.x << ", " << c.centre.y << ", " << c.centre.z;
        EXPECT_EQ(other.Intersects(unit), c.expected);
    }
}

TEST(Bounds, SweptHoldsTheBoxAtBothEndsAndNothingBeyond) {
    const Bounds box({1, 2, 3}, {2, 2, 2});
    const Bounds swept = box.Swept({4, -6, 0});
    EXPECT_EQ(swept.min(), (Vector3{0, -5, 2}));
    EXPECT_EQ(swept.max(), (Vector3{6, 3, 4}));
    EXPECT_EQ(box.Swept({0, 0, 0}), box);
}

}  // namespace
