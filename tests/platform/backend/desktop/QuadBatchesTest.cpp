// The UI's quads grouped into few draws: a quad joins an earlier batch only when the picture drawn
// in batch order is the one drawn quad by quad.
#include <gtest/gtest.h>
#include <vector>

#include "platform/backend/desktop/QuadBatches.h"

namespace engine {
namespace {

struct V {
    float x, y;
    int quad;
};

// Quad `id` over [x0, x1] x [y0, y1].
void Add(QuadBatches<V>& b, const QuadLook& look, int id, float x0, float y0, float x1, float y1) {
    const V corner[4] = {{x0, y0, id}, {x0, y1, id}, {x1, y1, id}, {x1, y0, id}};
    b.Add(look, corner);
}

// The quads of each batch, in draw order.
std::vector<std::vector<int>> Order(const QuadBatches<V>& b) {
    std::vector<std::vector<int>> out;
    for (std::size_t i = 0; i < b.size(); ++i) {
        out.emplace_back();
        for (std::size_t v = 0; v < b[i].vertices.size(); v += 6) out.back().push_back(b[i].vertices[v].quad);
    }
    return out;
}

const QuadLook kShapes{1, 1, false, {}}, kText{2, 0, false, {}};

TEST(QuadBatchesTest, AQuadJoinsAnEarlierBatchOnlyPastQuadsItDoesNotOverlap) {
    struct Case {
        const char* name;
        float x0, x1;  // the third quad, a shape, across; every quad spans y 0 to 10
        std::vector<std::vector<int>> order;
    };
    // Quad 1 a shape at x 0-10 and quad 2 a label at x 50-60, then quad 3:
    const Case cases[] = {
        {"beside both: drawn with the first shape", 100, 110, {{1, 3}, {2}}},
        {"over the label: after it", 55, 65, {{1}, {2}, {3}}},
        {"touching the label's edge: after it", 60.5f, 70, {{1}, {2}, {3}}},
        {"over the first shape only: with it", 5, 15, {{1, 3}, {2}}},
    };
    for (const Case& c : cases) {
        QuadBatches<V> b;
        Add(b, kShapes, 1, 0, 0, 10, 10);
        Add(b, kText, 2, 50, 0, 60, 10);
        Add(b, kShapes, 3, c.x0, 0, c.x1, 10);
        EXPECT_EQ(Order(b), c.order) << c.name;
    }
}

TEST(QuadBatchesTest, EachQuadOfABatchCountsNotTheBoxAroundThem) {
    QuadBatches<V> b;
    Add(b, kText, 1, 0, 0, 10, 10);
    Add(b, kShapes, 2, 20, 0, 30, 10);
    Add(b, kShapes, 3, 80, 0, 90, 10);
    Add(b, kText, 4, 50, 0, 60, 10);    // between the shapes, over neither: drawn with the first label
    Add(b, kShapes, 5, 50, 0, 60, 10);  // over that label, in the batch drawn after it
    Add(b, kText, 6, 50, 0, 60, 10);    // over that shape: after it
    EXPECT_EQ(Order(b), (std::vector<std::vector<int>>{{1, 4}, {2, 3, 5}, {6}}));
}

TEST(QuadBatchesTest, TheScissorBoundsAQuadAndSetsItsLook) {
    const QuadLook clippedText{2, 0, true, {0, 0, 20, 10}};
    QuadBatches<V> b;
    Add(b, clippedText, 1, 0, 0, 10, 10);
    Add(b, kShapes, 2, 40, 0, 50, 10);
    // Spans the shape, but the scissor keeps it to x 0-20: drawn with the first.
    Add(b, clippedText, 3, 0, 0, 100, 10);
    // The same texture unclipped is drawn apart, after the shape it covers.
    Add(b, kText, 4, 0, 0, 100, 10);
    EXPECT_EQ(Order(b), (std::vector<std::vector<int>>{{1, 3}, {2}, {4}}));
}

TEST(QuadBatchesTest, GatherListsTheBatchesInDrawOrderAndClearStartsAFreshFrame) {
    QuadBatches<V> b;
    Add(b, kShapes, 1, 0, 0, 10, 10);
    Add(b, kText, 2, 50, 0, 60, 10);
    Add(b, kShapes, 3, 100, 0, 110, 10);
    std::vector<V> all;
    b.Gather(all);
    ASSERT_EQ(all.size(), 18u);
    EXPECT_EQ(b[0].first, 0u);
    EXPECT_EQ(b[1].first, 12u);
    EXPECT_EQ(all[6].quad, 3);
    EXPECT_EQ(all[12].quad, 2);

    b.Clear();
    Add(b, kText, 4, 0, 0, 10, 10);
    EXPECT_EQ(Order(b), (std::vector<std::vector<int>>{{4}}));
    b.Gather(all);
    EXPECT_EQ(all.size(), 6u);
}

}  // namespace
}  // namespace engine
