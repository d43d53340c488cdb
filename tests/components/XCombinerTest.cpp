// The mesh combiner: pieces filed by the material that draws them, placed where they stood in the
// world, one drawn-and-colliding object per material, the sources hidden without losing what
// they do.
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "components/XCombiner.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Material.h"
#include "platform/render/Matrix4x4.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "support/HeadlessScene.h"

using namespace engine;

namespace {

// Each test builds pieces, hands their filters to a combiner, calls Combine and inspects the
// combiner's children. The helpers create everything through the headless scene, so a test holds
// plain pointers and frees nothing.
class XCombinerTest : public testsupport::HeadlessScene {
protected:
    // A combined object is named after its material, so these names are what tests look for. The
    // materials are shared pointers and are compared by identity, so pieces count as alike only
    // when they hold the same object, not an equal copy.
    std::shared_ptr<Material> brick = Material::Create("Standard", "Brick", Color::white());
    std::shared_ptr<Material> slate = Material::Create("Standard", "Slate", Color::white());

    // A drawn object at a pose.
    MeshFilter* Piece(const std::string& name, std::shared_ptr<Mesh> mesh,
                      std::vector<std::shared_ptr<Material>> materials, Vector3 at = {},
                      Quaternion rotation = Quaternion::identity(), Vector3 scale = Vector3::one()) {
        GameObject* go = Create(name);
        go->transform().SetPositionAndRotation(at, rotation);
        go->transform().SetLocalScale(scale);
        auto* filter = go->AddComponent<MeshFilter>();
        // The mesh may be null: the piece then has a filter and a renderer but nothing to draw.
        filter->sharedMesh = std::move(mesh);
        go->AddComponent<MeshRenderer>()->sharedMaterials = std::move(materials);
        return filter;
    }
    // A box whose top (sub-mesh 1) is drawn apart from its sides (sub-mesh 0).
    static std::shared_ptr<Mesh> TwoPartBox() {
        // Box gives a new mesh per call, so re-cutting this one leaves the boxes of other pieces
        // alone.
        auto box = Mesh::Box();
        std::vector<std::uint32_t> sides, top;
        // Both lists are filled before the mesh is changed. tris may refer to the mesh's own
        // storage, so setting sub-meshes inside the loop could pull the data away from under it.
        const auto& tris = box->GetTriangles(0);
        for (std::size_t i = 0; i < tris.size(); i += 3) {
            // The first corner speaks for the whole triangle. That works because the box has 24
            // vertices, four for each face, so the corners of a face share one normal, and only
            // the upward face has y above 0.5.
            bool up = box->normals()[tris[i]].y > 0.5f;
            (up ? top : sides).insert((up ? top : sides).end(), {tris[i], tris[i + 1], tris[i + 2]});
        }
        box->SetSubMeshCount(2);
        box->SetTriangles(sides, 0);
        box->SetTriangles(top, 1);
        return box;
    }
    // The filters keep the order of the argument, which decides both the order of the combined
    // objects and which source counts as the first. The position lets a test put the combiner away
    // from its pieces.
    XCombiner* Combiner(std::vector<MeshFilter*> filters, Vector3 at = {}) {
        GameObject* go = Create("Combiner");
        go->transform().SetPosition(at);
        auto* combiner = go->AddComponent<XCombiner>();
        for (MeshFilter* f : filters) combiner->mfs.emplace_back(f);
        return combiner;
    }
    // A fresh combiner has no children of its own, so whatever hangs under it after Combine was
    // made by Combine. The order is the order of creation, which tests index into.
    static std::vector<GameObject*> Made(const XCombiner& combiner) {
        std::vector<GameObject*> out;
        for (Transform* t : combiner.transform().Children()) out.push_back(&t->gameObject());
        return out;
    }
};

TEST_F(XCombinerTest, MeshesSharingAMaterialEndUpInOneObjectThatDrawsAndCollides) {
    MeshFilter* a = Piece("A", Mesh::Box(), {brick}, {0, 0, 0});
    MeshFilter* b = Piece("B", Mesh::Box(), {brick}, {5, 0, 0});
    XCombiner* combiner = Combiner({a, b});
    combiner->Combine();

    const auto made = Made(*combiner);
    // This has to be an ASSERT: the lines below index made[0], which would be out of range if
    // nothing had been made.
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->name, "Brick");
    auto* renderer = made[0]->GetComponent<MeshRenderer>();
    auto* filter = made[0]->GetComponent<MeshFilter>();
    auto* collider = made[0]->GetComponent<MeshCollider>();
    ASSERT_TRUE(renderer && filter && filter->sharedMesh && collider);
    EXPECT_EQ(renderer->sharedMaterials, std::vector<std::shared_ptr<Material>>{brick});
    EXPECT_EQ(filter->sharedMesh->subMeshCount(), 1);
    // The count is taken from a new box instead of a literal, so the check holds however Box is
    // tessellated: two pieces must give twice the triangles of one.
    EXPECT_EQ(filter->sharedMesh->TriangleCount(), 2 * Mesh::Box()->TriangleCount());
    // The collider must carry the same geometry as the drawn mesh, so what is seen and what is hit
    // cannot drift apart.
    EXPECT_EQ(collider->triangleCount(), filter->sharedMesh->TriangleCount());
    EXPECT_EQ(collider->vertices(), filter->sharedMesh->vertices());
}

TEST_F(XCombinerTest, SubMeshesAreFiledUnderTheMaterialThatDrawsThem) {
    // House and Barn share this one mesh but list different materials, so filing has to go by the
    // renderer's list and not by the mesh.
    auto box = TwoPartBox();
    MeshFilter* house = Piece("House", box, {brick, slate});
    MeshFilter* shed = Piece("Shed", Mesh::Box(), {slate}, {4, 0, 0});
    // A short list repeats its last material, as the renderer draws it.
    MeshFilter* barn = Piece("Barn", box, {brick}, {-4, 0, 0});
    XCombiner* combiner = Combiner({house, shed, barn});
    combiner->Combine();

    const auto made = Made(*combiner);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0]->name, "Brick");  // in the order the materials were first met
    EXPECT_EQ(made[1]->name, "Slate");
    // The counts are read from the source mesh after Combine, so they also rely on Combine leaving
    // its sources' geometry as it was.
    const std::size_t sides = box->GetTriangles(0).size() / 3, top = box->GetTriangles(1).size() / 3;
    // Brick gets House's sides and both parts of Barn; slate gets House's top and the whole Shed.
    // With two triangles to a face that is 10 + 10 + 2 = 22 for brick and 2 + 12 = 14 for slate.
    EXPECT_EQ(made[0]->GetComponent<MeshFilter>()->sharedMesh->TriangleCount(), sides + sides + top);
    EXPECT_EQ(made[1]->GetComponent<MeshFilter>()->sharedMesh->TriangleCount(), top + Mesh::Box()->TriangleCount());
    // Only the vertices a sub-mesh uses are carried: the top is four corners, not the box's 24.
    EXPECT_EQ(made[1]->GetComponent<MeshFilter>()->sharedMesh->vertexCount(), 4 + Mesh::Box()->vertexCount());
}

// Sharing a material is not enough to be merged: the shadow mode and the layer must match too.
// Four pieces with one material therefore fall into three groups, holding one, two and one box,
// and each result takes over its group's settings.
TEST_F(XCombinerTest, PiecesDrawnDifferentlyStayApartAndKeepHowTheyAreDrawn) {
    MeshFilter* lit = Piece("Lit", Mesh::Box(), {brick});
    MeshFilter* flat = Piece("Flat", Mesh::Box(), {brick}, {2, 0, 0});
    flat->GetComponent<MeshRenderer>()->shadowCastingMode = ShadowCastingMode::Off;
    MeshFilter* flatToo = Piece("FlatToo", Mesh::Box(), {brick}, {4, 0, 0});
    flatToo->GetComponent<MeshRenderer>()->shadowCastingMode = ShadowCastingMode::Off;
    MeshFilter* overlay = Piece("Overlay", Mesh::Box(), {brick}, {6, 0, 0});
    overlay->gameObject().layer = 5;
    XCombiner* combiner = Combiner({lit, flat, flatToo, overlay});
    combiner->Combine();

    const auto made = Made(*combiner);
    ASSERT_EQ(made.size(), 3u);
    const std::size_t box = Mesh::Box()->TriangleCount();
    EXPECT_EQ(made[0]->GetComponent<MeshRenderer>()->shadowCastingMode, ShadowCastingMode::On);
    EXPECT_EQ(made[0]->GetComponent<MeshFilter>()->sharedMesh->TriangleCount(), box);
    EXPECT_EQ(made[1]->GetComponent<MeshRenderer>()->shadowCastingMode, ShadowCastingMode::Off);
    EXPECT_EQ(made[1]->GetComponent<MeshFilter>()->sharedMesh->TriangleCount(), 2 * box);
    EXPECT_EQ(made[2]->layer, 5);
}

TEST_F(XCombinerTest, PiecesStayWhereTheyStoodWhereverTheCombinerIs) {
    // Turned, stretched and far out; the combiner itself stands elsewhere again.
    MeshFilter* a = Piece("A", Mesh::Box({2, 1, 1}), {brick}, {1200, 3, -800}, Quaternion::Euler(0, 90, 0), {1, 2, 1});
    MeshFilter* b = Piece("B", Mesh::Box(), {brick}, {-300, 0.5f, 40});
    // The bounds are taken before Combine, while the sources are still active and drawn, and serve
    // as the reference for the result.
    const Bounds before[] = {a->GetComponent<MeshRenderer>()->bounds(), b->GetComponent<MeshRenderer>()->bounds()};
    XCombiner* combiner = Combiner({a, b}, {50, -2, 70});
    combiner->transform().SetRotation(Quaternion::Euler(0, 30, 0));
    combiner->Combine();

    const auto made = Made(*combiner);
    ASSERT_EQ(made.size(), 1u);
    Bounds expected = before[0];
    expected.Encapsulate(before[1]);
    // The combined vertices are local to the made object, which hangs under a moved and turned
    // combiner. They are brought back to world space here, so the test does not care which local
    // frame Combine chose.
    const Matrix4x4 toWorld = LocalToWorldMatrix(made[0]->transform());
    const auto& vertices = made[0]->GetComponent<MeshFilter>()->sharedMesh->vertices();
    // The box starts at the first vertex with no size. Starting from a default box could pull the
    // world origin into it and spoil the comparison for pieces this far out.
    Bounds drawn(toWorld.MultiplyPoint3x4(vertices.front()), Vector3::zero());
    for (Vector3 v : vertices) drawn.Encapsulate(toWorld.MultiplyPoint3x4(v));
    EXPECT_NEAR(Vector3::Distance(drawn.min(), expected.min()), 0.0f, 1e-2f);
    EXPECT_NEAR(Vector3::Distance(drawn.max(), expected.max()), 0.0f, 1e-2f);

    // The collider stands there too: a ray down onto A's top meets it at its world height
    // (3 + 2 * 0.5), not where the combiner's offset would put it.
    PhysicsWorld& world = PhysicsWorld::Of(scene());
    // The collider was only just created, so the physics world is synced before the ray is cast.
    world.Sync();
    RaycastHit hit;
    // The z of -800.8 also checks the turn. A is 2 long in x and turned by 90 degrees, so it
    // covers z from -801 to -799; unturned it would end at -800.5 and the ray would miss.
    ASSERT_TRUE(world.Raycast({1200, 20, -800.8f}, {0, -1, 0}, 40, &hit));
    EXPECT_NEAR(hit.point.y, 4.0f, 1e-3f);
    // The pieces have no colliders of their own, so the hit must come from the combined mesh.
    EXPECT_NE(dynamic_cast<MeshCollider*>(hit.collider), nullptr);
}

TEST_F(XCombinerTest, SourcesAreHiddenAndTheFirstStaysActiveUndrawn) {
    MeshFilter* first = Piece("First", Mesh::Box(), {brick});
    MeshFilter* plain = Piece("Plain", Mesh::Box(), {brick}, {3, 0, 0});
    // A source that also collides keeps colliding: only its looks move to the combined mesh.
    MeshFilter* wall = Piece("Wall", Mesh::Box(), {slate}, {6, 0, 0});
    wall->gameObject().AddComponent<BoxCollider>();
    XCombiner* combiner = Combiner({first, plain, wall});
    // With colliders switched off, the combined objects only draw; the loop below checks that none
    // has a MeshCollider.
    combiner->addColliders = false;
    combiner->Combine();

    // There are three outcomes for a source. The first stays active with its renderer off, a plain
    // one is deactivated as a whole, and one with a collider stays active with its renderer off,
    // since deactivating it would stop its collisions.
    EXPECT_TRUE(first->gameObject().activeSelf());
    EXPECT_FALSE(first->GetComponent<MeshRenderer>()->enabled());
    EXPECT_FALSE(plain->gameObject().activeSelf());
    EXPECT_TRUE(wall->gameObject().activeSelf());
    EXPECT_FALSE(wall->GetComponent<MeshRenderer>()->enabled());
    EXPECT_TRUE(wall->GetComponent<BoxCollider>()->isActiveAndEnabled());
    for (GameObject* go : Made(*combiner)) EXPECT_EQ(go->GetComponent<MeshCollider>(), nullptr) << go->name;

    // The renderer draws the combined objects and no source.
    std::vector<std::string> drawn;
    for (Renderer* r : Renderer::Enabled()) drawn.push_back(r->gameObject().name);
    // Sorted because the order of the enabled renderers is not what is being tested, only which
    // ones there are.
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, (std::vector<std::string>{"Brick", "Slate"}));
}

TEST_F(XCombinerTest, NothingToCombineChangesNothingAndSaysSo) {
    MeshFilter* hidden = Piece("Hidden", Mesh::Box(), {brick});
    // Each of the three sources is undrawn for a different reason: an inactive object, a disabled
    // renderer and a missing mesh.
    hidden->gameObject().SetActive(false);
    MeshFilter* off = Piece("Off", Mesh::Box(), {brick});
    off->GetComponent<MeshRenderer>()->SetEnabled(false);
    MeshFilter* bare = Piece("Bare", nullptr, {brick});
    for (std::vector<MeshFilter*> filters : {std::vector<MeshFilter*>{}, std::vector<MeshFilter*>{hidden, off, bare}}) {
        // Cleared on each pass, so the single expected line belongs to this combiner and not to
        // the one before.
        log->Clear();
        XCombiner* combiner = Combiner(filters);
        combiner->Combine();
        EXPECT_TRUE(Made(*combiner).empty());
        EXPECT_EQ(log->Lines().size(), 1u);
        EXPECT_TRUE(log->Contains("XCombiner on 'Combiner': no drawn mesh to combine"));
    }
    EXPECT_FALSE(hidden->gameObject().activeSelf());  // an inactive first source is not woken
    EXPECT_TRUE(off->gameObject().activeSelf());

    // A second press of the button finds everything hidden and does not draw it twice.
    XCombiner* combiner = Combiner({Piece("A", Mesh::Box(), {brick}), Piece("B", Mesh::Box(), {brick})});
    combiner->Combine();
    // After the first call A is active but undrawn and B is inactive, so the second finds no drawn
    // source and adds no second child.
    combiner->Combine();
    EXPECT_EQ(Made(*combiner).size(), 1u);
}

}  // namespace
