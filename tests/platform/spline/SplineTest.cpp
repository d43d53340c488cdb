// The spline's shape (through every node, smooth where curves meet, sampled evenly by arc
// length), the road mesh laid along it, and the carve it makes in a heightfield.
#include <cmath>
#include <gtest/gtest.h>

#include "platform/physics/HeightfieldCollider.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/spline/RoadMesh.h"
#include "platform/spline/SplinePath.h"
#include "platform/spline/TerrainCarve.h"
#include "support/HeadlessScene.h"

using namespace engine;

namespace {

// A closed loop through uneven points, laid the way the track builder lays one.
Spline Loop(const std::vector<Vector3>& points) {
    Spline s;
    const int first = s.AddNode(points[0]);
    // The first node's index is kept so that the last curve can end on it; adding that point a
    // second time would leave two nodes in one place and an open spline.
    int previous = first;
    // Runs one past the last point: with five points, i = 5 adds no node but a curve from node 4
    // back to node 0. So there are as many curves as points, and curve k starts at node k, which
    // the tests rely on.
    for (std::size_t i = 1; i <= points.size(); ++i) {
        const int next = i == points.size() ? first : s.AddNode(points[i]);
        s.AddCurve(previous, next);
        previous = next;
    }
    s.Smooth();
    return s;
}

// The legs, the closing one included, run from about 50 to 80 long and add up to roughly 329, so
// neighbouring curves differ in length at each join.
const std::vector<Vector3> kUneven = {{0, 0, 0}, {80, 2, 5}, {84, 2, 60}, {10, 0, 90}, {-30, 1, 40}};

TEST(SplineTest, SmoothedLoopPassesThroughEveryNodeWithNoKinkWhereCurvesMeet) {
    const Spline s = Loop(kUneven);
    ASSERT_TRUE(s.closed());
    ASSERT_EQ(s.curves().size(), kUneven.size());
    for (int k = 0; k < static_cast<int>(s.curves().size()); ++k) {
        // Wraps round, so the end of curve 4 is compared with the start of curve 0 and the closing
        // join is tested like the others.
        const int next = (k + 1) % static_cast<int>(s.curves().size());
        EXPECT_LT(Vector3::Distance(s.Point(k, 0), kUneven[static_cast<std::size_t>(k)]), 1e-3f);
        EXPECT_LT(Vector3::Distance(s.Point(k, 1), s.Point(next, 0)), 1e-3f);
        // Only the directions are compared; the two derivatives may differ in length where curves
        // meet.
        EXPECT_LT(Vector3::Angle(s.Derivative(k, 1), s.Derivative(next, 0)), 0.5f) << "kink at node " << next;
    }
}

TEST(SplineTest, SamplesStandEvenlyByArcLengthAndCloseTheLoop) {
    const Spline s = Loop(kUneven);
    const auto samples = s.Sample(2.0f, 90.0f);
    // The chords alone add up to about 329, so steps of at most 2 need at least 165 samples.
    ASSERT_GT(samples.size(), 100u);
    // A closed loop keeps a sample at both ends of its closing node; without the second one the
    // last distance would fall a step short of the full length.
    EXPECT_LT(Vector3::Distance(samples.front().position, samples.back().position), 1e-3f);
    EXPECT_NEAR(samples.back().distance, s.Length(), 1e-2f);
    for (std::size_t i = 1; i < samples.size(); ++i) {
        const float step = samples[i].distance - samples[i - 1].distance;
        // A length above 2 cut into the fewest equal steps of at most 2 gives steps longer than 1:
        // a length of 5 takes three of 1.67.
        EXPECT_GT(step, 1.0f);
        EXPECT_LE(step, 2.0f + 1e-3f);
        // The running distance is the length walked, so a chord never exceeds it.
        EXPECT_LE(Vector3::Distance(samples[i].position, samples[i - 1].position), step * 1.002f);
        EXPECT_NEAR(samples[i].tangent.magnitude(), 1.0f, 1e-3f);
    }
}

TEST(SplineTest, CrowdedNodesMakeNoLoopOrCusp) {
    // Two nodes a metre apart between long legs: the uniform rule throws a loop there.
    Spline s;
    // The legs are 100, about 1.4 and 99 long, with the whole right-angle turn squeezed into the
    // short one.
    const Vector3 p[] = {{0, 0, 0}, {100, 0, 0}, {101, 0, 1}, {101, 0, 100}};
    for (const Vector3& v : p) s.AddNode(v);
    for (int i = 0; i < 3; ++i) s.AddCurve(i, i + 1);
    s.Smooth();
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i <= 40; ++i) {
            const Vector3 at = s.Point(k, i / 40.0f);
            EXPECT_LT(at.x, 103.0f);
            EXPECT_GT(at.z, -3.0f);
            const Vector3 chord = p[k + 1] - p[k];
            // A positive dot keeps the direction within 90 degrees of the chord from node to node.
            // A loop would turn it negative and a cusp would bring it to zero, so both fail here.
            EXPECT_GT(Vector3::Dot(s.Derivative(k, i / 40.0f), chord), 0.0f) << "runs backwards on curve " << k;
        }
}

TEST(SplineTest, RoundedPolylineKeepsStraightsStraightAndBendsNearTheirCorner) {
    const std::vector<Vector3> line = {{0, 0, 0}, {0, 0, 1000}, {400, 0, 1900}};
    const Spline s = Spline::RoundedPolyline(line, 60.0f);
    // Straight, bend, straight: the corner node gives way to a curve that starts 60 before it, at
    // z = 940, and ends 60 after it.
    ASSERT_EQ(s.curves().size(), 3u);
    const auto samples = s.Sample(25.0f, 2.0f);
    float worst = 0, cornerGap = 1e9f;
    for (const SplineSample& sample : samples) {
        if (sample.position.z < 940) worst = std::max(worst, std::fabs(sample.position.x));  // the straight
        cornerGap = std::min(cornerGap, Vector3::Distance(sample.position, line[1]));
    }
    EXPECT_LT(worst, 1e-3f);
    // An arc touching both legs 60 from the corner, with a turn of about 24 degrees, passes some
    // 6.3 from it.
    EXPECT_LT(cornerGap, 10.0f);
    EXPECT_LT(Vector3::Angle(samples.back().tangent, line[2] - line[1]), 0.1f);
    // A straight is sampled by spacing alone; the bend by its turn (about 24 degrees, 2 at a time).
    int onBend = 0;
    for (const SplineSample& sample : samples)
        if (sample.distance > 940 && sample.distance < 1060) ++onBend;
    // Twelve steps of 2 degrees have 11 samples between their ends. Spacing of 25 alone would put
    // only about five in this window.
    EXPECT_GE(onBend, 11);
    EXPECT_TRUE(Spline::RoundedPolyline({{1, 0, 1}}, 60).curves().empty());
}

TEST(RoadMeshTest, CarriagewayKerbsAndShouldersLieWhereAsked) {
    Spline s;
    s.AddNode({0, 5, 0});
    s.AddNode({0, 5, 100});
    s.AddCurve(0, 1);
    RoadMeshOptions o;
    o.width = 10;
    o.kerbWidth = 1;
    o.kerbHeight = 0.1f;
    o.shoulder = 2;
    o.lift = 0.08f;
    o.kerbTrimStart = o.kerbTrimEnd = 20;
    o.maxSpacing = 10;
    const auto mesh = BuildRoadMesh(s, o);
    // Sub-mesh 0 is the carriageway, 1 reaches out to the shoulder's edge and 2 is the kerbs; the
    // checks below read them by these numbers.
    ASSERT_EQ(mesh->subMeshCount(), 3);
    for (int sub = 0; sub < 3; ++sub) EXPECT_FALSE(mesh->GetTriangles(sub).empty()) << sub;
    float maxX = 0, minY = 1e9f, maxY = -1e9f, kerbMinZ = 1e9f, kerbMaxZ = -1e9f, maxV = 0;
    for (std::uint32_t i : mesh->GetTriangles(0)) {
        EXPECT_NEAR(std::fabs(mesh->vertices()[i].x), 5.0f, 1e-4f);
        EXPECT_NEAR(mesh->vertices()[i].y, 5.08f, 1e-4f);
        maxV = std::max(maxV, mesh->uv()[i].y);
    }
    EXPECT_NEAR(maxV, 100.0f / o.uvTile, 1e-3f);
    for (std::uint32_t i : mesh->GetTriangles(2)) {
        kerbMinZ = std::min(kerbMinZ, mesh->vertices()[i].z);
        kerbMaxZ = std::max(kerbMaxZ, mesh->vertices()[i].z);
        maxY = std::max(maxY, mesh->vertices()[i].y);
    }
    for (std::uint32_t i : mesh->GetTriangles(1)) {
        maxX = std::max(maxX, std::fabs(mesh->vertices()[i].x));
        minY = std::min(minY, mesh->vertices()[i].y);
    }
    EXPECT_NEAR(maxX, 8.0f, 1e-4f);   // 5 + kerb 1 + shoulder 2
    EXPECT_NEAR(minY, 5.0f, 1e-4f);   // the shoulder meets the spline's height: no step off the edge
    EXPECT_NEAR(maxY, 5.18f, 1e-4f);  // the kerb's top
    EXPECT_NEAR(kerbMinZ, 20.0f, 1e-3f);
    EXPECT_NEAR(kerbMaxZ, 80.0f, 1e-3f);
    // An upright face would have a y of 0 and a downward one less; 0.3 still lets a normal lean
    // about 72 degrees.
    for (const Vector3& n : mesh->normals()) EXPECT_GT(n.y, 0.3f);  // every face up
}

class SplinePathTest : public testsupport::HeadlessScene {};

TEST_F(SplinePathTest, CarveFlattensTheRoadAndBlendsTheShoulderIntoUntouchedGround) {
    GameObject* terrainObject = Create("Terrain");
    // With 101 columns and rows one apart, this puts the grid over -50..50 on both axes, so column
    // c stands at world x = c - 50.
    terrainObject->transform().SetPosition({-50, 0, -50});
    auto* terrain = terrainObject->AddComponent<HeightfieldCollider>();
    terrain->columns = terrain->rows = 101;
    terrain->cellSize = 1;
    for (int r = 0; r < 101; ++r)
        for (int c = 0; c < 101; ++c)
            terrain->heights.push_back(4.0f + 0.02f * static_cast<float>(c));  // a slope along x
    auto* ground = terrainObject->AddComponent<MeshFilter>();
    ground->sharedMesh = BuildHeightfieldMesh(*terrain);

    GameObject* track = Create("Track");
    auto* path = track->AddComponent<SplinePath>();
    auto* carve = track->AddComponent<SplineTerrainCarve>();
    carve->width = 10;
    carve->shoulder = 3;
    carve->terrain = terrain;
    carve->ground = ground;
    path->spline.AddNode({0, 2, -40});
    path->spline.AddNode({0, 2, 40});
    path->spline.AddCurve(0, 1);
    const int changed = carve->Carve();
    // Rows z = -40..40 make 81 and columns x = -7..7 make 15, so 1215 points at least; those at
    // exactly 8 are not counted on.
    EXPECT_GE(changed, 81 * 15);  // |x| < 5 + 3 on each of the line's rows, and round its ends

    // Takes world x and z and adds 50 to reach the terrain's own coordinates.
    auto height = [&](float x, float z) { return terrain->SampleHeight(x + 50, z + 50); };
    for (float x : {-5.0f, 0.0f, 5.0f}) EXPECT_NEAR(height(x, 0), 2.0f, 1e-4f) << x;
    // World x = 7 is column 57, which stood at 5.14. It lies 2 into the 3 wide shoulder, so the
    // blend must land strictly between 2 and that.
    const float original7 = 4.0f + 0.02f * 57;
    EXPECT_GT(height(7, 0), 2.0f);
    EXPECT_LT(height(7, 0), original7);
    EXPECT_NEAR(height(9, 0), 4.0f + 0.02f * 59, 1e-5f);    // past the shoulder: as it was
    // The road ends at z = -40 and its carve reaches 8 at most, so a point 9 beyond keeps column
    // 50's height of 5.
    EXPECT_NEAR(height(0, -49), 4.0f + 0.02f * 50, 1e-5f);  // past the road's end
    // The drawn ground follows.
    float lowest = 1e9f;
    for (const Vector3& v : ground->mesh()->vertices()) lowest = std::min(lowest, v.y);
    // No vertex was below 4 when the mesh was built, so a lowest point of 2 shows that the carve
    // reached the drawn mesh as well as the collider.
    EXPECT_NEAR(lowest, 2.0f, 1e-4f);
}

TEST_F(SplinePathTest, PreviewFollowsTheSplineAndBakeLeavesAStaticCopy) {
    GameObject* track = Create("Track");
    auto* path = track->AddComponent<SplinePath>();
    auto* road = track->AddComponent<SplineRoad>();
    EXPECT_EQ(road->Bake("Nothing"), nullptr);  // no curves yet
    path->spline = Loop(kUneven);
    // The spline was replaced directly, so this call comes before the preview is read.
    path->UpdateSpline();
    ASSERT_TRUE(road->preview());
    EXPECT_GT(road->preview()->TriangleCount(), 100u);
    GameObject* baked = road->Bake("Baked");
    ASSERT_NE(baked, nullptr);
    path->spline.Clear();
    path->UpdateSpline();
    // The preview is still there after the spline is cleared, but without triangles, while the
    // baked object keeps its road.
    EXPECT_EQ(road->preview()->TriangleCount(), 0u);
    EXPECT_GT(baked->GetComponent<MeshFilter>()->mesh()->TriangleCount(), 100u);  // its own mesh
}

}  // namespace
