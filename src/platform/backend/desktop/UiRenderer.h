#pragma once
// UiRenderer: draws every enabled canvas over the 3D view, bottom canvas first (Canvas's draw
// order), each canvas's objects depth-first in sibling order (later siblings over earlier ones,
// children over their parent), as the event system hit-tests them.
//
//   Image     its sprite over the rectangle, in Graphic::DrawColor() (colour x button tint x fade x
//             CanvasGroup alpha): generated shapes are drawn from distance functions, crisp at any
//             size; files come from assets/; Filled images draw their fill (linear or radial).
//   RawImage  an assets/ picture, the uvRect part of it.
//   Text      DejaVu Sans through FontCache: size, best fit, alignment, wrapping, line spacing,
//             rich-text colour, bold (the bold face), italic (slanted) and size runs.
//   RectMask2D clips its subtree with a scissor rectangle.
//   Minimap   a round map: its lines (roads) cut at the rim, its items' sprites (those beyond the
//             rim sit on it) and the target's arrow at the centre.
// All quads of a frame go into one vertex buffer and are drawn in as few batches as texture, program and
// clip changes allow, a quad joining an earlier batch where nothing drawn after it overlaps the quad
// (QuadBatches); the vertex and batch lists are kept between frames.
#include <cstdint>
#include <string>
#include <vector>

#include <epoxy/gl.h>

#include "platform/backend/desktop/GlProgram.h"
#include "platform/backend/desktop/QuadBatches.h"
#include "platform/engine/Math.h"

namespace engine {

class Canvas;
class FontCache;
class GpuResources;
class Image;
class Minimap;
class RawImage;
class RectTransform;
struct Sprite;
class Text;
class Transform;

class UiRenderer {
public:
    struct Stats {
        int canvases = 0;
        int quads = 0;
        int drawCalls = 0;
    };

    UiRenderer(GpuResources& resources, FontCache& fonts);
    ~UiRenderer();
    bool Init(std::string& error);
    void Render(int width, int height);
    const Stats& stats() const { return frameStats; }

private:
    struct Vertex {
        float x, y;  // screen pixels, origin bottom-left
        float u, v;
        std::uint8_t r, g, b, a;
        float lx, ly;  // pixels from the shape's centre
        float hx, hy;  // the shape's half size, pixels
        float kind, radius, thickness, direction;
        float fx, fy, fStart, fSweep;  // radial fill: centre (local pixels), start angle, signed sweep
    };
    struct Clip {
        bool on = false;
        Rect rect;
    };
    struct Shape {
        float kind = 0, radius = 0, thickness = 0, direction = 0;
        float fx = 0, fy = 0, fStart = 0, fSweep = 0;
    };
    // Where a rectangle's local space lands on the screen.
    struct Placement {
        Vector2 origin, xAxis, yAxis;  // screen = origin + xAxis * (x - rect.x) / w + yAxis * (y - rect.y) / h
        Rect rect;
        float scale = 1;  // screen pixels per local unit
        bool axisAligned = true;
        Vector2 Map(float x, float y) const;
    };
    struct Glyph {
        std::uint32_t codepoint;
        float x, size;  // local units: pen x on the line, font size
        int face;
        bool italic;
        Color color;
    };
    struct Line {
        std::size_t first = 0, count = 0;
        float width = 0, size = 0;
    };

    void DrawTree(const Transform& node, const Canvas& root, Clip clip);
    void DrawImage(const Image& image, const RectTransform& rt, const Clip& clip);
    void DrawRawImage(const RawImage& image, const RectTransform& rt, const Clip& clip);
    void DrawText(const Text& text, const RectTransform& rt, const Clip& clip);
    void DrawMinimap(const Minimap& map, const RectTransform& rt, const Clip& clip);
    // The shader's shape and texture for a sprite; false when it draws nothing (a missing file).
    bool ShapeOf(const Sprite& sprite, float scale, Shape& shape, GLuint& texture);
    bool Place(const RectTransform& rt, Placement& out) const;
    // Lays the text out at `size` in a box `width` wide; returns the height used.
    float Layout(const Text& text, float size, float width, float scale, bool wrap);
    void Quad(const Placement& p, Rect local, Rect uv, Color color, const Shape& shape, Rect shapeRect, GLuint texture,
              const Clip& clip);
    void RawQuad(const Vector2 corners[4], const Vector2 uvs[4], Color color, GLuint texture, const Clip& clip);
    // Adds a quad (corners in order around it) drawn with `program` (kPictures, kRoundedShapes or kEveryKind).
    void AddQuad(const Vertex (&corner)[4], GLuint texture, const Clip& clip, int program);
    void Flush(int width, int height);

    GpuResources& gpu;
    FontCache& fonts;
    // The shader's three builds: textured quads and glyphs; rounded boxes, ellipses and rings;
    // every kind and radial fills.
    static constexpr int kPictures = 0, kRoundedShapes = 1, kEveryKind = 2, kPrograms = 3;
    GlProgram programs[kPrograms];
    GLint screenUniforms[kPrograms] = {-1, -1, -1};
    GLuint vao = 0, vbo = 0;
    std::vector<Vertex> vertices;
    QuadBatches<Vertex> batches;
    std::vector<Canvas*> canvasOrder;
    std::vector<Glyph> glyphs;
    std::vector<Line> lines;
    std::size_t bufferCapacity = 0;
    const Canvas* drawing = nullptr;
    Stats frameStats;
};

}  // namespace engine
