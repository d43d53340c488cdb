#include <cmath>
#include <gtest/gtest.h>

#include "platform/engine/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitive.h"
#include "support/HeadlessScene.h"

namespace {

using engine::Bounds;
using engine::Matrix4x4;
using engine::Mesh;
using engine::Quaternion;
using engine::Vector3;

::testing::AssertionResult Near(Vector3 a, Vector3 b, float eps = 1e-4f) {
    if ((a - b).magnitude() <= eps) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y
                                         << ", " << b.z << ")";
}

// Every triangle's winding (clockwise seen from the front, as the renderer culls) must agree with
// its vertex normals, and every normal must be unit length and point away from the centre.
void ExpectOutwardConsistent(const Mesh& mesh, bool closedAroundOrigin) {
    const auto& v = mesh.vertices();
    const auto& n = mesh.normals();
    ASSERT_EQ(n.size(), v.size());
    ASSERT_EQ(mesh.uv().size(), v.size());
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        const auto& t = mesh.GetTriangles(s);
        ASSERT_EQ(t.size() % 3, 0u);
        for (std::size_t i = 0; i < t.size(); i += 3) {
            Vector3 face = Vector3::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
            if (face.magnitude() < 1e-9f) continue;  // a pole's sliver
            Vector3 avg = n[t[i]] + n[t[i + 1]] + n[t[i + 2]];
            ASSERT_GT(Vector3::Dot(face, avg), 0) << mesh.name << " triangle " << i / 3 << " winds against its normals";
        }
    }
    for (std::size_t i = 0; i < v.size(); ++i) {
        EXPECT_NEAR(n[i].magnitude(), 1.0f, 1e-4f);
        if (closedAroundOrigin && v[i].magnitude() > 1e-4f) {
            EXPECT_GE(Vector3::Dot(n[i], v[i]), -1e-4f) << mesh.name;
        }
    }
}

TEST(MeshTest, PrimitivesHaveTheirCountsSizesAndOutwardNormals) {
    struct Case {
        std::shared_ptr<Mesh> mesh;
        int vertices;
        std::size_t triangles;
        Vector3 size;
        bool closed;
    };
    const Case cases[] = {
        {Mesh::Box({2, 4, 6}), 24, 12, {2, 4, 6}, true},
        {Mesh::Plane(10, 20, 2, 4), 15, 16, {10, 0, 20}, false},
        {Mesh::Quad(3, 1), 4, 2, {3, 1, 0}, false},
        {Mesh::Cylinder(0.5f, 2, 8), 2 * 9 + 2 * 10, 8 * 2 + 2 * 8, {1, 2, 1}, true},
        {Mesh::Cylinder(0.5f, 2, 8, false), 2 * 9, 8 * 2, {1, 2, 1}, false},
        {Mesh::Sphere(1, 12, 6), 13 * 7, 12 * 6 * 2, {2, 2, 2}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mesh->name);
        EXPECT_EQ(c.mesh->vertexCount(), c.vertices);
        EXPECT_EQ(c.mesh->TriangleCount(), c.triangles);
        EXPECT_TRUE(Near(c.mesh->bounds().size(), c.size, 1e-3f));
        EXPECT_TRUE(Near(c.mesh->bounds().center, Vector3::zero(), 1e-3f));
        ExpectOutwardConsistent(*c.mesh, c.closed);
    }
    // Faces that look at the viewer: the plane's up, the quad toward -z.
    EXPECT_TRUE(Near(Mesh::Plane()->normals()[0], Vector3::up()));
    EXPECT_TRUE(Near(Mesh::Quad()->normals()[0], Vector3::back()));
}

TEST(MeshTest, RecalculatedNormalsMatchTheWinding) {
    auto box = Mesh::Box();
    auto expected = box->normals();
    box->RecalculateNormals();  // no shared vertices between faces: the same hard normals
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_TRUE(Near(box->normals()[i], expected[i]));
}

class MeshLogTest : public testsupport::HeadlessScene {};

TEST_F(MeshLogTest, SetTrianglesRefusesIndicesPastTheVertices) {
    Mesh m("bad");
    m.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    m.SetTriangles({0, 1, 2});
    m.SetTriangles({0, 1, 3});
    EXPECT_EQ(m.GetTriangles(0), (std::vector<std::uint32_t>{0, 1, 2}));
    EXPECT_TRUE(log->Contains("Mesh.SetTriangles: an index points past the vertices in mesh 'bad'"));
    m.SetTriangles({0, 1});
    EXPECT_EQ(m.TriangleCount(), 1u);
}

TEST(MeshTest, CombineMergesOrKeepsSubMeshesAndAppliesTransforms) {
    // A two-slot source: triangle 0 in sub-mesh 0, triangle 1 in sub-mesh 1.
    auto two = std::make_shared<Mesh>("two");
    two->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}});
    two->SetTriangles({0, 1, 2}, 0);
    two->SetTriangles({0, 3, 1}, 1);
    auto box = Mesh::Box();
    Matrix4x4 moved = Matrix4x4::Translate({10, 0, 0});

    auto merged = Mesh::Combine({{two, -1, Matrix4x4::identity()}, {box, 0, moved}}, true);
    EXPECT_EQ(merged->subMeshCount(), 1);
    EXPECT_EQ(merged->vertexCount(), 4 + 24);
    EXPECT_EQ(merged->TriangleCount(), 2u + 12u);
    EXPECT_TRUE(Near(merged->vertices()[4], box->vertices()[0] + Vector3{10, 0, 0}));
    EXPECT_NEAR(merged->bounds().max().x, 10.5f, 1e-5f);

    auto kept = Mesh::Combine({{two, -1, Matrix4x4::identity()}, {box, 0, moved}}, false);
    ASSERT_EQ(kept->subMeshCount(), 3);
    EXPECT_EQ(kept->GetTriangles(0), (std::vector<std::uint32_t>{0, 1, 2}));
    EXPECT_EQ(kept->GetTriangles(1), (std::vector<std::uint32_t>{0, 3, 1}));
    EXPECT_EQ(kept->GetTriangles(2).size(), 36u);
    EXPECT_EQ(kept->GetTriangles(2).front(), 4u) << "the box's indices are shifted past the first piece";

    // One sub-mesh taken on its own.
    auto second = Mesh::Combine({{two, 1, Matrix4x4::identity()}}, true);
    EXPECT_EQ(second->TriangleCount(), 1u);
}

TEST(MeshTest, CombineKeepsWindingAndNormalsUnderRotationScaleAndMirror) {
    auto box = Mesh::Box();
    for (Matrix4x4 m :
         {Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(30, 45, 10), {2, 1, 0.5f}), Matrix4x4::Scale({-1, 1, 1})}) {
        auto out = Mesh::Combine({{box, -1, m}}, true);
        ExpectOutwardConsistent(*out, false);
        // A face normal still points out of the transformed box's centre.
        Vector3 centre = m.MultiplyPoint3x4(Vector3::zero());
        for (int i = 0; i < out->vertexCount(); ++i)
            EXPECT_GT(Vector3::Dot(out->normals()[static_cast<std::size_t>(i)],
                                   out->vertices()[static_cast<std::size_t>(i)] - centre),
                      0);
    }
}

TEST(MeshTest, CombineByMaterialGivesOneSubMeshPerDistinctMaterial) {
    auto road = engine::Material::Create("Standard", "Road"), kerb = engine::Material::Create("Standard", "Kerb");
    auto two = std::make_shared<Mesh>("road piece");
    two->SetVertices({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {1, 0, 1}});
    two->SetTriangles({0, 1, 2}, 0);
    two->SetTriangles({2, 1, 3}, 1);
    auto box = Mesh::Box();
    auto result = Mesh::CombineByMaterial({
        {two, {road, kerb}, Matrix4x4::identity()},
        {box, {kerb}, Matrix4x4::Translate({5, 0, 0})},
        {two, {road, kerb}, Matrix4x4::Translate({0, 0, 5})},
    });
    ASSERT_EQ(result.materials.size(), 2u);
    EXPECT_EQ(result.materials[0], road);
    EXPECT_EQ(result.materials[1], kerb);
    ASSERT_EQ(result.mesh->subMeshCount(), 2);
    EXPECT_EQ(result.mesh->GetTriangles(0).size() / 3, 2u) << "two road triangles";
    EXPECT_EQ(result.mesh->GetTriangles(1).size() / 3, 1u + 12u + 1u) << "kerb: two triangles and the box";
    // The second road piece's kerb triangle points at its own (moved) vertices.
    const auto& kerbTris = result.mesh->GetTriangles(1);
    Vector3 last = result.mesh->vertices()[kerbTris.back()];
    EXPECT_TRUE(Near(last, {1, 0, 6}));
}

TEST(MatrixTest, RotationMatchesTheQuaternionAndInverseUndoesTrs) {
    Quaternion q = Quaternion::Euler(20, -70, 35);
    Vector3 p{1, -2, 3};
    EXPECT_TRUE(Near(Matrix4x4::Rotate(q).MultiplyVector(p), q * p));
    Matrix4x4 trs = Matrix4x4::TRS({4, 5, 6}, q, {2, 3, 0.5f});
    EXPECT_TRUE(Near(trs.inverse().MultiplyPoint3x4(trs.MultiplyPoint3x4(p)), p));
    EXPECT_EQ(Matrix4x4::Scale({0, 1, 1}).inverse(), Matrix4x4::zero());
}

TEST(MatrixTest, MultiplyBoundsHoldsEveryCornerOfTheCarriedBox) {
    const Bounds box({1, 0, 0}, {2, 4, 6});  // x 0..2, y -2..2, z -3..3
    // A quarter turn about y swaps the box's x and z sides; then it moves by (10, 0, 0).
    const Bounds turned = Matrix4x4::TRS({10, 0, 0}, Quaternion::Euler(0, 90, 0), Vector3::one()).MultiplyBounds(box);
    EXPECT_TRUE(Near(turned.min(), {7, -2, -2}));
    EXPECT_TRUE(Near(turned.max(), {13, 2, 0}));
    // An eighth of a turn: the box around the turned one is wider than either side.
    const Bounds cube({0, 0, 0}, {2, 2, 2});
    const Bounds diagonal = Matrix4x4::Rotate(Quaternion::Euler(0, 45, 0)).MultiplyBounds(cube);
    EXPECT_NEAR(diagonal.extents.x, std::sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(diagonal.extents.y, 1.0f, 1e-4f);
}

class PrimitiveTest : public testsupport::HeadlessScene {};

TEST_F(PrimitiveTest, LocalToWorldFollowsParentsAndPrimitivesShareTheirMesh) {
    auto* parent = Create("Parent");
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetRotation(Quaternion::Euler(0, 90, 0));
    parent->transform().SetLocalScale({2, 2, 2});
    auto* child = engine::CreatePrimitive(scene(), engine::PrimitiveType::Cube, "", &parent->transform());
    child->transform().SetLocalPosition({0, 0, 1});
    EXPECT_EQ(child->name, "Cube");
    Matrix4x4 m = engine::LocalToWorldMatrix(child->transform());
    EXPECT_TRUE(Near(m.MultiplyPoint3x4(Vector3::zero()), child->transform().position()));
    EXPECT_TRUE(Near(m.MultiplyPoint3x4({0, 0, 1}), child->transform().TransformPoint({0, 0, 1})));

    auto* other = engine::CreatePrimitive(scene(), engine::PrimitiveType::Cube, "Other");
    EXPECT_EQ(other->GetComponent<engine::MeshFilter>()->sharedMesh,
              child->GetComponent<engine::MeshFilter>()->sharedMesh);
    EXPECT_EQ(other->GetComponent<engine::MeshRenderer>()->sharedMaterial(), engine::Material::Default());
    // World bounds of a unit cube under scale 2, one parent unit ahead of the parent: +x after the turn.
    engine::Bounds b = child->GetComponent<engine::MeshRenderer>()->bounds();
    EXPECT_TRUE(Near(b.center, {12, 0, 0}));
    EXPECT_TRUE(Near(b.size(), {2, 2, 2}));

    // The renderer keeps its box until something moves it: a parent's move, a re-parenting and a
    // new mesh each show at once.
    auto* renderer = child->GetComponent<engine::MeshRenderer>();
    parent->transform().SetPosition({0, 5, 0});
    EXPECT_TRUE(Near(renderer->bounds().center, {2, 5, 0}));
    child->transform().SetParent(nullptr);
    EXPECT_TRUE(Near(renderer->bounds().center, {2, 5, 0}));  // the world pose stays
    child->transform().SetLocalScale({1, 1, 1});
    EXPECT_TRUE(Near(renderer->bounds().size(), {1, 1, 1}));
    child->GetComponent<engine::MeshFilter>()->sharedMesh =
        Mesh::Box({1, 4, 1});  // upright: the turn about y leaves it
    EXPECT_TRUE(Near(renderer->bounds().size(), {1, 4, 1}));
    EXPECT_TRUE(Near(renderer->placement(Mesh::Box({1, 4, 1})->bounds()).model.MultiplyPoint3x4({}), {2, 5, 0}));

    // The filter it finds is looked up again when the object's components change.
    engine::Destroy(child->GetComponent<engine::MeshFilter>());
    Frames(1);
    EXPECT_EQ(renderer->filter(), nullptr);
    EXPECT_TRUE(Near(renderer->bounds().size(), Vector3::zero()));  // no mesh: a point where it stands
    auto* refitted = child->AddComponent<engine::MeshFilter>();
    EXPECT_EQ(renderer->filter(), refitted);
}

}  // namespace
