#pragma once
// QuadBatches: the UI's quads of one frame, grouped into as few draws as the way each is drawn
// (texture, shader build, scissor) allows, without changing the picture. Quads are drawn in the
// order they are added; a quad may join an earlier batch drawn the same way only when no quad in
// a later batch overlaps it, since then nothing drawn between the two can show the difference.
// Knows nothing of OpenGL: a texture is its name, the vertex type is the caller's. The batch list
// and its vectors keep their memory between frames.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/engine/Math.h"

namespace engine {

struct QuadLook {
    unsigned texture = 0;
    int program = 0;
    bool clipped = false;
    Rect clip;  // screen pixels, origin bottom-left, when clipped
    bool operator==(const QuadLook& o) const {
        return texture == o.texture && program == o.program && clipped == o.clipped && (!clipped || clip == o.clip);
    }
};

// Screen pixels a quad or a batch may touch.
struct QuadArea {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Overlaps(const QuadArea& o) const { return x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1; }
    void Add(const QuadArea& o) {
        x0 = std::min(x0, o.x0), y0 = std::min(y0, o.y0);
        x1 = std::max(x1, o.x1), y1 = std::max(y1, o.y1);
    }
};

template <class Vertex>
class QuadBatches {
public:
    struct Batch {
        QuadLook look;
        QuadArea area;                 // all of its quads'
        std::vector<QuadArea> areas;   // each quad's
        std::vector<Vertex> vertices;  // six a quad: two triangles
        std::size_t first = 0;         // where they start in Gather's list
        bool Overlaps(const QuadArea& a) const {
            return area.Overlaps(a) &&
                   std::any_of(areas.begin(), areas.end(), [&](const QuadArea& q) { return q.Overlaps(a); });
        }
    };

    // How far back a quad looks for a batch to join: a few panels' worth of alternating looks.
    static constexpr std::size_t kLookBack = 16;

    void Clear() { used = 0; }

    // A quad given by its corners in order around it; `x` and `y` are the vertex's screen position.
    void Add(const QuadLook& look, const Vertex (&corner)[4]) {
        // Half a pixel more each way: whatever pixel the quad's edges reach is inside.
        QuadArea area{corner[0].x, corner[0].y, corner[0].x, corner[0].y};
        for (const Vertex& v : corner) area.Add({v.x, v.y, v.x, v.y});
        area.x0 -= 0.5f, area.y0 -= 0.5f, area.x1 += 0.5f, area.y1 += 0.5f;
        if (look.clipped) {  // nothing is drawn outside the scissor
            area.x0 = std::max(area.x0, look.clip.x - 0.5f), area.y0 = std::max(area.y0, look.clip.y - 0.5f);
            area.x1 = std::min(area.x1, look.clip.xMax() + 0.5f), area.y1 = std::min(area.y1, look.clip.yMax() + 0.5f);
        }
        Batch* into = nullptr;
        for (std::size_t i = used, looked = 0; i > 0 && looked < kLookBack; --i, ++looked) {
            Batch& b = list[i - 1];
            if (b.look == look) {
                into = &b;
                break;
            }
            if (b.Overlaps(area)) break;  // the quad would end up under a batch drawn after it
        }
        if (!into) {
            if (used == list.size()) list.emplace_back();
            into = &list[used++];
            into->look = look;
            into->area = area;
            into->areas.clear();
            into->vertices.clear();
        }
        into->area.Add(area);
        into->areas.push_back(area);
        for (int i : {0, 1, 2, 0, 2, 3}) into->vertices.push_back(corner[i]);
    }

    std::size_t size() const { return used; }
    bool empty() const { return used == 0; }
    const Batch& operator[](std::size_t i) const { return list[i]; }

    // Every batch's vertices one after another, in draw order; sets each batch's `first`.
    void Gather(std::vector<Vertex>& out) {
        out.clear();
        for (std::size_t i = 0; i < used; ++i) {
            list[i].first = out.size();
            out.insert(out.end(), list[i].vertices.begin(), list[i].vertices.end());
        }
    }

private:
    std::vector<Batch> list;  // the first `used` are this frame's
    std::size_t used = 0;
};

}  // namespace engine
