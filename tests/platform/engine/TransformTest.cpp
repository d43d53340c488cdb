/*
 * Checks the conversion between local and world space, the order and lookup of children, and Euler
 * angles. The hierarchies are small and use round numbers, so each expected value can be worked
 * out by hand.
 */
#include <gtest/gtest.h>

#include "platform/engine/Transform.h"
#include "support/HeadlessScene.h"

using namespace engine;

namespace {
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}
class TransformTest : public testsupport::HeadlessScene {};
}  // namespace

TEST_F(TransformTest, WorldAndLocalConvertThroughParents) {
    Transform& parent = Create("p")->transform();
    parent.SetPosition({10, 0, 0});
    parent.SetRotation(Quaternion::Euler(0, 90, 0));  // +z turns to +x
    parent.SetLocalScale({2, 2, 2});
    Transform& child = Create("c", &parent)->transform();
    child.SetLocalPosition({0, 0, 1});
    // Local (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0), then moved by the parent's 10
    // to x = 12.
    ExpectNear(child.position(), {12, 0, 0});
    ExpectNear(parent.InverseTransformPoint({12, 0, 0}), {0, 0, 1});
    ExpectNear(child.forward(), {1, 0, 0});

    child.SetPosition({10, 5, 0});
    // The offset from the parent is (0, 5, 0); a turn about y leaves it alone, and dividing by the
    // scale of 2 gives 2.5.
    ExpectNear(child.localPosition(), {0, 2.5f, 0});
    child.SetParent(nullptr);  // world pose stays
    ExpectNear(child.position(), {10, 5, 0});
    ExpectNear(child.lossyScale(), {2, 2, 2});
}

TEST_F(TransformTest, SiblingsKeepOrderAndFindFollowsPaths) {
    Transform& root = Create("root")->transform();
    Transform& a = Create("a", &root)->transform();
    Transform& b = Create("b", &root)->transform();
    Create("leaf", &b);
    EXPECT_EQ(root.GetChild(0), &a);
    b.SetAsFirstSibling();
    EXPECT_EQ(root.GetChild(0), &b);
    EXPECT_EQ(a.GetSiblingIndex(), 1);
    EXPECT_EQ(root.Find("b/leaf")->gameObject().name, "leaf");
    EXPECT_EQ(root.Find("a/leaf"), nullptr);
    EXPECT_EQ(root.Find("missing"), nullptr);
    root.SetParent(&a);  // a cycle: refused
    EXPECT_EQ(root.parent(), nullptr);
}

TEST_F(TransformTest, EulerAnglesRoundTrip) {
    // Angles of 270 and 300 must come back as they are, not as -90 and -60. The x angles stay well
    // below 90, where Euler angles stop being unique.
    for (Vector3 e : {Vector3{10, 20, 30}, Vector3{0, 270, 0}, Vector3{45, 0, 0}, Vector3{0, 0, 300}}) {
        Quaternion q = Quaternion::Euler(e);
        ExpectNear(q.eulerAngles(), e);
    }
    ExpectNear(Quaternion::LookRotation({1, 0, 0}) * Vector3::forward(), {1, 0, 0});
}
