// Static triangle meshes: bodies stand on them and rays find them where the triangles are, with
// the object's pose and scale applied, kilometres from the origin too.
#include <gtest/gtest.h>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "support/HeadlessScene.h"

using namespace engine;

namespace {

class MeshColliderTest : public testsupport::HeadlessScene {
protected:
    // A square floor of two triangles, `half` metres from its middle to each edge, facing up.
    MeshCollider* Floor(Vector3 at, float half, Vector3 scale = Vector3::one()) {
        GameObject* go = Create("Floor");
        go->transform().SetPosition(at);
        go->transform().SetLocalScale(scale);
        auto* mesh = go->AddComponent<MeshCollider>();
        EXPECT_TRUE(mesh->SetTriangles({{-half, 0, -half}, {-half, 0, half}, {half, 0, half}, {half, 0, -half}},
                                       {0, 1, 2, 0, 2, 3}));
        return mesh;
    }
    Rigidbody* Crate(Vector3 at) {
        GameObject* go = Create("Crate");
        go->transform().SetPosition(at);
        go->AddComponent<BoxCollider>();
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetMass(100);
        return rb;
    }
};

TEST_F(MeshColliderTest, BodiesRestOnTheTrianglesFarFromTheOrigin) {
    Floor({3000, 2, -2500}, 50);
    Rigidbody* rb = Crate({3010, 5, -2490});
    Step(3.0f);
    EXPECT_NEAR(rb->transform().position().y, 2.5f, 0.03f);
}

TEST_F(MeshColliderTest, RaysHitWithinTheScaledTrianglesAndMissBeyond) {
    // Scaled by 3 across: the floor reaches 30 m out, not the 10 m of its vertices.
    Floor({0, 1, 0}, 10, {3, 1, 3});
    PhysicsWorld& world = PhysicsWorld::Of(scene());
    world.Sync();
    RaycastHit hit;
    ASSERT_TRUE(world.Raycast({25, 10, -25}, {0, -1, 0}, 20, &hit));
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
    EXPECT_NE(dynamic_cast<MeshCollider*>(hit.collider), nullptr);
    EXPECT_FALSE(world.Raycast({35, 10, 0}, {0, -1, 0}, 20));
}

TEST_F(MeshColliderTest, BadTrianglesAreRefusedAndAnEmptyMeshCollidesWithNothing) {
    MeshCollider* mesh = Floor({0, 0, 0}, 10);
    EXPECT_FALSE(mesh->SetTriangles({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 3}));  // index past the vertices
    EXPECT_FALSE(mesh->SetTriangles({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1}));     // not whole triangles
    EXPECT_EQ(mesh->triangleCount(), 2u);                                            // left as it was

    ASSERT_TRUE(mesh->SetTriangles({}, {}));
    Rigidbody* rb = Crate({0, 3, 0});
    Step(1.0f);
    EXPECT_LT(rb->transform().position().y, 0.0f);  // fell straight through
}

}  // namespace
