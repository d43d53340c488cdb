/*
 * Turns the canvases' object trees into textured quads and draws them in one go at the end of the
 * frame. Render walks each canvas in draw order; DrawTree narrows the clip on the way down and
 * passes each graphic to its own draw method, which places it on the screen and adds quads to the
 * shared batches. Nothing reaches GL until Flush uploads all the vertices and draws batch by
 * batch, so order in the walk is order on the screen. Text goes through Layout first, which leaves
 * its result in the shared glyph and line lists.
 */
#include "platform/backend/desktop/UiRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/backend/desktop/FontCache.h"
#include "platform/backend/desktop/GpuResources.h"
#include "platform/backend/desktop/ShaderSources.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Utf8.h"
#include "platform/minimap/Minimap.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace engine {
namespace {

// Shape kinds, as the fragment shader (shaders/ui.frag) reads them.
constexpr float kTextured = 0, kGlyph = 1, kRounded = 2, kEllipse = 3, kRing = 4, kTriangle = 5, kArrow = 6;

// Clamping first keeps an overbright colour from wrapping round, and the added half rounds to the
// nearest step: 0.5 gives 127.5 + 0.5 = 128.
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

UiRenderer::UiRenderer(GpuResources& resources, FontCache& fontCache) : gpu(resources), fonts(fontCache) {}

UiRenderer::~UiRenderer() {
    if (vbo) glDeleteBuffers(1, &vbo);
    if (vao) glDeleteVertexArrays(1, &vao);
}

bool UiRenderer::Init(std::string& error) {
    // One shader source is built three ways, and a batch's program number is an index into this
    // order. The version line must come first in GLSL, so it is joined on here, ahead of the
    // define.
    const char* builds[kPrograms] = {"#define PICTURES\n", "#define ROUNDED\n", ""};
    for (int i = 0; i < kPrograms; ++i) {
        const std::string fragment = std::string("#version 330 core\n") + builds[i] + shaders::kUiFrag;
        if (!programs[i].Build("ui", shaders::kUiVert, fragment.c_str(), error)) return false;
        screenUniforms[i] = programs[i].Uniform("uScreen");
        programs[i].Use();
        glUniform1i(programs[i].Uniform("uTex"), 0);
    }
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    auto attrib = [](GLuint index, GLint count, GLenum type, bool normalised, std::size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, count, type, normalised ? GL_TRUE : GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(offset));
    };
    // These attribute numbers and component counts must agree with the vertex shader's inputs.
    // Only the colour is normalised, so its bytes reach the shader as 0 to 1.
    attrib(0, 2, GL_FLOAT, false, offsetof(Vertex, x));
    attrib(1, 2, GL_FLOAT, false, offsetof(Vertex, u));
    attrib(2, 4, GL_UNSIGNED_BYTE, true, offsetof(Vertex, r));
    attrib(3, 2, GL_FLOAT, false, offsetof(Vertex, lx));
    attrib(4, 2, GL_FLOAT, false, offsetof(Vertex, hx));
    attrib(5, 4, GL_FLOAT, false, offsetof(Vertex, kind));
    attrib(6, 4, GL_FLOAT, false, offsetof(Vertex, fx));
    glBindVertexArray(0);
    return true;
}

// Takes a point in the rectangle's own units to the screen by its share of each axis, which
// carries rotation and stretching along. With x from -50 and a width of 100, x = 0 gives 0.5,
// halfway along xAxis. An empty side counts as share 0 rather than dividing by zero.
Vector2 UiRenderer::Placement::Map(float x, float y) const {
    float tx = rect.width != 0 ? (x - rect.x) / rect.width : 0;
    float ty = rect.height != 0 ? (y - rect.y) / rect.height : 0;
    return origin + xAxis * tx + yAxis * ty;
}

// Measures where the rectangle lies on the screen; on false the caller draws nothing, and `out`
// may be only partly filled. The axes run from corner 0 to corners 3 and 1. The scale is pixels
// per unit along the width: 200 units drawn over 300 pixels give 1.5. A vanishing scale is refused
// because text layout divides by it.
bool UiRenderer::Place(const RectTransform& rt, Placement& out) const {
    Vector3 c[4];
    rt.GetWorldCorners(c);
    out.rect = rt.rect();
    if (out.rect.width <= 0 || out.rect.height <= 0) return false;
    out.origin = {c[0].x, c[0].y};
    out.xAxis = Vector2{c[3].x, c[3].y} - out.origin;
    out.yAxis = Vector2{c[1].x, c[1].y} - out.origin;
    out.scale = out.xAxis.magnitude() / out.rect.width;
    out.axisAligned = std::fabs(out.xAxis.y) < 1e-3f && std::fabs(out.yAxis.x) < 1e-3f;
    return out.scale > 1e-6f;
}

void UiRenderer::Render(int width, int height) {
    frameStats = {};
    batches.Clear();
    // Comes before the walk, since laying out text already asks the font cache for glyphs.
    fonts.BeginFrame();
    Canvas::GetDrawOrder(canvasOrder);
    for (Canvas* canvas : canvasOrder) {
        if (!canvas->isActiveAndEnabled()) continue;
        ++frameStats.canvases;
        drawing = canvas;
        // Each canvas starts with a new clip, so a mask in one canvas does not cut another.
        Clip none;
        DrawTree(canvas->transform(), *canvas, none);
    }
    drawing = nullptr;
    Flush(width, height);
}

// Draws a node before its children, so children lie over their parent and later siblings over
// earlier ones. The clip is passed by value: a mask narrows it for its own node and subtree, while
// siblings keep the parent's.
void UiRenderer::DrawTree(const Transform& node, const Canvas& root, Clip clip) {
    const GameObject& go = node.gameObject();
    if (!go.activeInHierarchy()) return;
    // A nested canvas: hidden with its subtree when disabled; drawn in its own turn when it sorts
    // on its own.
    if (const Canvas* canvas = Canvas::On(node);
        canvas && canvas != &root && (!canvas->enabled() || canvas->isSortingRoot()))
        return;
    // The UI components come from the node's slots, with no type search; a plain Transform has
    // none of them but a mask is still honoured (it clips its subtree away).
    const RectTransform* rt = RectTransform::Of(&node);
    const RectMask2D* mask = rt ? rt->uiSlots().mask : go.GetComponent<RectMask2D>();
    if (mask && mask->isActiveAndEnabled()) {
        Rect r = mask->ScreenClipRect();
        // Nested masks show only their overlap: an outer mask over x 0 to 100 and an inner one
        // over 80 to 150 leave 80 to 100. Masks that do not meet give a width or height of 0,
        // never a negative one, and the subtree ends below.
        if (clip.on) {
            float x0 = std::max(r.x, clip.rect.x), y0 = std::max(r.y, clip.rect.y);
            float x1 = std::min(r.xMax(), clip.rect.xMax()), y1 = std::min(r.yMax(), clip.rect.yMax());
            r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
        }
        clip.on = true;
        clip.rect = r;
    }
    if (clip.on && (clip.rect.width <= 0 || clip.rect.height <= 0)) return;  // clipped away entirely
    if (rt) {
        // The slot holds the object's graphic only while it is enabled on an active object.
        if (const Graphic* graphic = rt->uiSlots().graphic) {
            if (auto* image = dynamic_cast<const Image*>(graphic))
                DrawImage(*image, *rt, clip);
            else if (auto* raw = dynamic_cast<const RawImage*>(graphic))
                DrawRawImage(*raw, *rt, clip);
            else if (auto* text = dynamic_cast<const Text*>(graphic))
                DrawText(*text, *rt, clip);
        }
        // The minimap has no slot: a plain component found by the one type search left.
        if (const Minimap* minimap = go.GetComponent<Minimap>(); minimap && minimap->isActiveAndEnabled())
            DrawMinimap(*minimap, *rt, clip);
    }
    for (const Transform* child : node.Children()) DrawTree(*child, root, clip);
}

// Adds `local`, the part to be drawn, as a piece of the shape that fills `shapeRect`. The two are
// separate so that a partly filled shape keeps its full outline: for a shape 100 wide filled to
// half, the quad spans -50 to 0 from the centre and its cut edge is straight. Offsets and half
// sizes are in screen pixels.
void UiRenderer::Quad(const Placement& p, Rect local, Rect uv, Color color, const Shape& shape, Rect shapeRect,
                      GLuint texture, const Clip& clip) {
    if (local.width <= 0 || local.height <= 0 || color.a <= 0) return;
    // Picks the narrowest shader build that can draw the quad. The comparisons rely on the numeric
    // order of the kind constants: up to kGlyph is a picture, up to kRing a rounded shape. A
    // radial sweep needs the full build whatever the kind.
    const int build = shape.fSweep != 0      ? kEveryKind
                      : shape.kind <= kGlyph ? kPictures
                      : shape.kind <= kRing  ? kRoundedShapes
                                             : kEveryKind;
    const float cx = shapeRect.x + shapeRect.width * 0.5f, cy = shapeRect.y + shapeRect.height * 0.5f;
    const float hx = shapeRect.width * 0.5f * p.scale, hy = shapeRect.height * 0.5f * p.scale;
    const float xs[4] = {local.x, local.x, local.xMax(), local.xMax()};
    const float ys[4] = {local.y, local.yMax(), local.yMax(), local.y};
    const float us[4] = {uv.x, uv.x, uv.xMax(), uv.xMax()};
    const float vs[4] = {uv.y, uv.yMax(), uv.yMax(), uv.y};
    Vertex corner[4];
    for (int i = 0; i < 4; ++i) {
        Vector2 s = p.Map(xs[i], ys[i]);
        Vertex& v = corner[i];
        v.x = s.x, v.y = s.y;
        v.u = us[i], v.v = vs[i];
        v.r = Byte(color.r), v.g = Byte(color.g), v.b = Byte(color.b), v.a = Byte(color.a);
        v.lx = (xs[i] - cx) * p.scale, v.ly = (ys[i] - cy) * p.scale;
        v.hx = hx, v.hy = hy;
        v.kind = shape.kind, v.radius = shape.radius, v.thickness = shape.thickness, v.direction = shape.direction;
        v.fx = shape.fx, v.fy = shape.fy, v.fStart = shape.fStart, v.fSweep = shape.fSweep;
    }
    AddQuad(corner, texture, clip, build);
}

// Takes corners already on the screen, so it can draw slanted glyphs and map lines at any angle,
// which Quad's upright rectangles cannot. Corners go bottom-left, top-left, top-right,
// bottom-right, as in Quad, and the shape fields stay zero.
void UiRenderer::RawQuad(const Vector2 corners[4], const Vector2 uvs[4], Color color, GLuint texture,
                         const Clip& clip) {
    Vertex corner[4];
    for (int i = 0; i < 4; ++i) {
        Vertex& v = corner[i];
        v = {};
        v.x = corners[i].x, v.y = corners[i].y;
        v.u = uvs[i].x, v.v = uvs[i].y;
        v.r = Byte(color.r), v.g = Byte(color.g), v.b = Byte(color.b), v.a = Byte(color.a);
        v.kind = kGlyph;
    }
    AddQuad(corner, texture, clip, kPictures);
}

void UiRenderer::AddQuad(const Vertex (&corner)[4], GLuint texture, const Clip& clip, int program) {
    // The texture, program and clip are what Flush sets once per batch, so quads that share a
    // batch must agree on all three.
    batches.Add({texture, program, clip.on, clip.rect}, corner);
    ++frameStats.quads;
}

// Translates a sprite into shader terms, setting only the fields its kind uses, so the caller
// passes a new Shape. It returns false only when a picture file has no texture. The corner radius
// is scaled to pixels to match the offsets that Quad stores.
bool UiRenderer::ShapeOf(const Sprite& sprite, float scale, Shape& shape, GLuint& texture) {
    texture = gpu.white();
    switch (sprite.kind) {
        case SpriteKind::None:
        case SpriteKind::Rect:
            shape.kind = kTextured;
            break;
        case SpriteKind::RoundedRect:
            shape.kind = kRounded;
            shape.radius = sprite.cornerRadius * scale;
            break;
        case SpriteKind::Circle:
            shape.kind = kEllipse;
            break;
        case SpriteKind::Ring:
            shape.kind = kRing;
            shape.thickness = sprite.thickness;
            break;
        case SpriteKind::Triangle:
        case SpriteKind::Arrow:
            shape.kind = sprite.kind == SpriteKind::Triangle ? kTriangle : kArrow;
            shape.direction = static_cast<float>(static_cast<int>(sprite.direction));
            break;
        case SpriteKind::File:
            texture = gpu.File(sprite.path);
            shape.kind = kTextured;
            return texture != 0;  // a missing picture draws nothing (the log says which)
    }
    return true;
}

void UiRenderer::DrawImage(const Image& image, const RectTransform& rt, const Clip& clip) {
    Placement p;
    if (!Place(rt, p)) return;
    Color color = image.DrawColor();
    const Sprite& sprite = image.sprite;
    // Only the built-in shapes are tinted by the sprite's own colour; a picture file, or an image
    // with no sprite, keeps the image's colour alone.
    if (sprite.kind != SpriteKind::None && sprite.kind != SpriteKind::File) {
        color = {color.r * sprite.color.r, color.g * sprite.color.g, color.b * sprite.color.b,
                 color.a * sprite.color.a};
    }
    if (color.a <= 0) return;
    const bool filled = image.type == Image::Type::Filled;
    if (filled && image.fillAmount() <= 0) return;

    // The shape's own rectangle: the full rect, narrowed to the sprite's aspect when asked.
    const Rect shapeRect = image.preserveAspect && sprite ? Image::FitAspect(p.rect, sprite.aspect()) : p.rect;
    const bool radial =
        filled && image.fillMethod != Image::FillMethod::Horizontal && image.fillMethod != Image::FillMethod::Vertical;
    // A horizontal or vertical fill shrinks the quad itself, while a radial one keeps the whole
    // shape and leaves the cutting to the shader's sweep.
    Rect quad = radial ? shapeRect : image.DrawRect();
    if (quad.width <= 0 || quad.height <= 0) return;

    Shape shape;
    GLuint texture = 0;
    if (!ShapeOf(sprite, p.scale, shape, texture)) return;
    // A full radial fill sets no sweep, so it can be drawn by the simpler shader builds.
    if (radial && image.fillAmount() < 1.0f) {
        // The pivot of the sweep, its start direction and the largest sweep, by method and origin.
        const float hw = shapeRect.width * 0.5f * p.scale, hh = shapeRect.height * 0.5f * p.scale;
        float px = 0, py = 0, start = 0, maxSweep = 360;
        const int o = image.fillOrigin;
        const bool cw = image.fillClockwise;
        // Angles count anticlockwise from the right, and a clockwise fill gets a negative sweep.
        // From the top (origin 2, start 90) with a fill of 0.25 the sweep is -90 degrees, which
        // covers the upper right quarter.
        if (image.fillMethod == Image::FillMethod::Radial360) {
            const float starts[4] = {-90, 0, 90, 180};  // bottom, right, top, left
            start = starts[std::clamp(o, 0, 3)];
        } else if (image.fillMethod == Image::FillMethod::Radial180) {
            // Origins bottom, left, top, right: the pivot is that edge's middle.
            const float inward[4] = {90, 0, -90, 180};
            const float ex[4] = {0, -1, 0, 1}, ey[4] = {-1, 0, 1, 0};
            int k = std::clamp(o, 0, 3);
            px = ex[k] * hw, py = ey[k] * hh;
            // The sweep starts along the edge, a quarter turn from the inward direction. From the
            // bottom, clockwise, that is 90 + 90 = 180: it begins at the left and passes over the
            // top to the right.
            start = inward[k] + (cw ? 90.0f : -90.0f);
            maxSweep = 180;
        } else {
            // Origins bottom-left, top-left, top-right, bottom-right: the pivot is that corner.
            const float diagonal[4] = {45, -45, -135, 135};
            const float ex[4] = {-1, -1, 1, 1}, ey[4] = {-1, 1, 1, -1};
            int k = std::clamp(o, 0, 3);
            px = ex[k] * hw, py = ey[k] * hh;
            // The sweep starts on one of the corner's two sides. From the bottom-left, clockwise,
            // it is 45 + 45 = 90, straight up, and a fill of 0.5 turns it down to 45 degrees.
            start = diagonal[k] + (cw ? 45.0f : -45.0f);
            maxSweep = 90;
        }
        shape.fx = px;
        shape.fy = py;
        shape.fStart = start * Mathf::Deg2Rad;
        float sweep = image.fillAmount() * maxSweep * Mathf::Deg2Rad;
        shape.fSweep = cw ? -sweep : sweep;
    }
    // Texture coordinates of the drawn part within the shape's rectangle.
    Rect uv{(quad.x - shapeRect.x) / shapeRect.width, (quad.y - shapeRect.y) / shapeRect.height,
            quad.width / shapeRect.width, quad.height / shapeRect.height};
    // A tiled picture repeats at its own size: one 100 wide in a rectangle 300 wide gets
    // coordinates running to 3 instead of 1.
    if (sprite.kind == SpriteKind::File && image.type == Image::Type::Tiled && sprite.size.x > 0 && sprite.size.y > 0) {
        uv.width *= shapeRect.width / sprite.size.x;
        uv.height *= shapeRect.height / sprite.size.y;
    }
    Quad(p, quad, uv, color, shape, shapeRect, texture, clip);
}

// Paints in layers, each over the last: the round background, the lines, the items, then the arrow
// for the target. Map positions are offsets from the centre in the rectangle's units.
void UiRenderer::DrawMinimap(const Minimap& map, const RectTransform& rt, const Clip& clip) {
    Placement p;
    if (!Place(rt, p) || map.mapRadius <= 0) return;
    const Vector2 centre = p.rect.center();
    const float r = map.mapRadius;
    const Rect disc{centre.x - r, centre.y - r, 2 * r, 2 * r};
    const Rect whole{0, 0, 1, 1};
    Shape round;
    round.kind = kEllipse;
    Quad(p, disc, whole, {0.1f, 0.13f, 0.1f, 0.78f}, round, disc, gpu.white(), clip);

    // Lines, each segment cut to the round map.
    const float metres = map.worldRadius > 0 ? r / map.worldRadius : 0.0f;
    for (const Minimap::Line& line : map.Lines()) {
        const float half = std::max(2.5f, line.width * metres * 0.5f);  // never thinner than 5 px
        Vector2 a = map.MapPosition(line.points[0]);
        for (std::size_t i = 1; i < line.points.size(); ++i) {
            const Vector2 b = map.MapPosition(line.points[i]);
            Vector2 from = a, to = b;
            // Moves on before any of the skips below, so the next segment starts at the true point
            // and not at a clipped one.
            a = b;
            // The disc is smaller by half the line's width, which keeps the line's thickness
            // inside the rim as well.
            if (!Minimap::ClipToDisc(from, to, r - half)) continue;
            const Vector2 along = to - from;
            const float length = along.magnitude();
            if (length < 1e-3f) continue;
            // The direction turned a quarter and scaled to half the width: along (3, 4) with half
            // 2.5 gives (-2, 1.5), which is 2.5 long. Very short segments were dropped above
            // because of this division.
            const Vector2 side = Vector2{-along.y, along.x} * (half / length);
            const Vector2 corners[4] = {p.Map(centre.x + from.x - side.x, centre.y + from.y - side.y),
                                        p.Map(centre.x + from.x + side.x, centre.y + from.y + side.y),
                                        p.Map(centre.x + to.x + side.x, centre.y + to.y + side.y),
                                        p.Map(centre.x + to.x - side.x, centre.y + to.y - side.y)};
            const Vector2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            RawQuad(corners, uvs, line.color, gpu.white(), clip);
        }
    }

    // Items; one beyond the edge sits on the rim, so the way to it still shows.
    for (const Minimap::Item& item : map.Items()) {
        Vector2 at = map.MapPosition(item.position);
        // Half the item's size is taken off so that the whole icon stays on the map: with radius
        // 90 and size 20, an item 200 units away is drawn 80 from the centre in the same
        // direction.
        const float rim = r - item.size * 0.5f;
        if (at.magnitude() > rim) at = at.normalized() * rim;
        Shape shape;
        GLuint texture = 0;
        if (!ShapeOf(item.sprite, p.scale, shape, texture)) continue;
        Color color = item.color;
        if (item.sprite.kind != SpriteKind::File)
            color = {color.r * item.sprite.color.r, color.g * item.sprite.color.g, color.b * item.sprite.color.b,
                     color.a * item.sprite.color.a};
        const Rect box{centre.x + at.x - item.size * 0.5f, centre.y + at.y - item.size * 0.5f, item.size, item.size};
        Quad(p, box, whole, color, shape, box, texture, clip);
    }

    // The target: an arrow at the centre, pointing up the map when the map turns with it.
    if (map.target()) {
        Shape arrow;
        arrow.kind = kTriangle;
        arrow.direction = static_cast<float>(static_cast<int>(SpriteDirection::Up));
        const float size = 26.0f;
        const Rect box{centre.x - size * 0.35f, centre.y - size * 0.5f, size * 0.7f, size};
        Quad(p, box, whole, {0.25f, 0.8f, 1.0f, 1}, arrow, box, gpu.white(), clip);
    }
}

void UiRenderer::DrawRawImage(const RawImage& image, const RectTransform& rt, const Clip& clip) {
    Placement p;
    if (!Place(rt, p)) return;
    Color color = image.DrawColor();
    // With no texture named, the white one is used and the image becomes a rectangle of plain
    // colour.
    GLuint texture = gpu.white();
    if (!image.texture.empty()) {
        texture = gpu.File(image.texture);
        if (!texture) return;  // a render target this renderer does not make, or a missing file
    }
    Shape shape;
    Quad(p, p.rect, image.uvRect, color, shape, p.rect, texture, clip);
}

// Breaks the text into lines at the given size and returns their total height. It fills `glyphs`
// and `lines`, replacing the last call's, with positions in the rectangle's units from the start
// of each line. Glyphs are measured at their rounded pixel size and divided back by the scale, so
// the layout matches what DrawText draws.
float UiRenderer::Layout(const Text& text, float size, float width, float scale, bool wrap) {
    glyphs.clear();
    lines.clear();
    const RichText::Parsed& parsed = text.Parsed();
    const std::string& s = parsed.plain;
    const float baseSize = static_cast<float>(std::max(text.fontSize, 1));
    // Runs with a size of their own grow and shrink with the rest: when best fit tries 10 for a
    // font size of 20, a run of 40 is laid out at 20.
    const float sizeScale = size / baseSize;
    const bool styleBold = text.fontStyle == FontStyle::Bold || text.fontStyle == FontStyle::BoldAndItalic;
    const bool styleItalic = text.fontStyle == FontStyle::Italic || text.fontStyle == FontStyle::BoldAndItalic;
    const Color base = text.DrawColor();
    const FontCache::Metrics m = fonts.metrics(FontCache::Regular);
    const float lineFactor = (m.ascent - m.descent + m.lineGap) * std::max(text.lineSpacing, 0.0f);

    Line line;
    float pen = 0;
    std::size_t lastSpace = static_cast<std::size_t>(-1);  // index into glyphs of the last space on this line
    std::size_t runIndex = 0;
    std::uint32_t previous = 0;
    // Closes the line before `endGlyph` and starts the next one there. Spaces do not extend the
    // width, so one at the end does not shift centred or right-aligned text. A line without glyphs
    // takes the base size, so blank lines keep their height.
    auto finishLine = [&](std::size_t endGlyph) {
        line.count = endGlyph - line.first;
        line.width = 0;
        line.size = 0;
        for (std::size_t g = line.first; g < endGlyph; ++g) {
            const Glyph& gl = glyphs[g];
            line.size = std::max(line.size, gl.size);
            if (gl.codepoint != ' ') {
                int px = std::max(1, static_cast<int>(std::lround(gl.size * scale)));
                float adv = fonts.Get(static_cast<FontCache::Face>(gl.face), px, gl.codepoint).advance / scale;
                line.width = std::max(line.width, gl.x + adv);
            }
        }
        if (line.size <= 0) line.size = size;
        lines.push_back(line);
        line = Line{};
        line.first = endGlyph;
    };
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t at = i;
        std::uint32_t cp = utf8::Decode(s, i);
        // Runs are followed in step with the text by byte offset, so they must be in order.
        while (runIndex + 1 < parsed.runs.size() && at >= parsed.runs[runIndex].start + parsed.runs[runIndex].length)
            ++runIndex;
        const RichText::Run* run = runIndex < parsed.runs.size() ? &parsed.runs[runIndex] : nullptr;
        if (cp == '\n') {
            finishLine(glyphs.size());
            pen = 0;
            lastSpace = static_cast<std::size_t>(-1);
            previous = 0;
            continue;
        }
        if (cp == '\r') continue;
        if (cp == '\t') cp = ' ';
        Glyph g;
        g.codepoint = cp;
        g.size = (run && run->size > 0 ? run->size : baseSize) * sizeScale;
        g.face = (styleBold || (run && run->bold)) ? FontCache::Bold : FontCache::Regular;
        g.italic = styleItalic || (run && run->italic);
        if (run && run->hasColor)
            g.color = {run->color.r, run->color.g, run->color.b, run->color.a * base.a};
        else
            g.color = base;
        const int px = std::max(1, static_cast<int>(std::lround(g.size * scale)));
        const FontCache::Glyph& fg = fonts.Get(static_cast<FontCache::Face>(g.face), px, cp);
        if (previous) pen += fonts.Kerning(static_cast<FontCache::Face>(g.face), px, previous, cp) / scale;
        const float advance = fg.advance / scale;
        // A space never starts a wrap and may hang past the edge. The last condition keeps at
        // least one glyph on each line, so a glyph wider than the rectangle does not leave empty
        // lines.
        if (wrap && cp != ' ' && pen + advance > width + 0.01f && glyphs.size() > line.first) {
            if (lastSpace != static_cast<std::size_t>(-1) && lastSpace >= line.first) {
                // Break after the last space: the word so far moves down.
                std::size_t moveFrom = lastSpace + 1;
                // For "ab cd" overflowing at d, the space is glyph 2: the line closes with 2
                // glyphs, c moves back to 0, and erasing the space makes c glyph 2, where the new
                // line begins. The pen then stands just after c, ready for d.
                finishLine(lastSpace);
                // (When the space is the last glyph so far, the glyph that overflowed starts the new line.)
                float shift = moveFrom < glyphs.size() ? glyphs[moveFrom].x : pen;
                for (std::size_t k = moveFrom; k < glyphs.size(); ++k) glyphs[k].x -= shift;
                // Drop the space itself from the new line's start.
                glyphs.erase(glyphs.begin() + static_cast<std::ptrdiff_t>(lastSpace));
                line.first = lastSpace;
                pen -= shift;
            } else {
                // A word with no space before it on the line is split in front of the glyph that
                // did not fit.
                finishLine(glyphs.size());
                pen = 0;
            }
            lastSpace = static_cast<std::size_t>(-1);
        }
        g.x = pen;
        if (cp == ' ') lastSpace = glyphs.size();
        glyphs.push_back(g);
        pen += advance;
        previous = cp;
    }
    // The last line has no break to close it, so it is closed here; text that ends in a newline
    // gets an empty last line.
    finishLine(glyphs.size());
    float height = 0;
    for (const Line& l : lines) height += l.size * lineFactor;
    return height;
}

void UiRenderer::DrawText(const Text& text, const RectTransform& rt, const Clip& clip) {
    if (text.Parsed().plain.empty()) return;
    Placement p;
    if (!Place(rt, p)) return;
    Color base = text.DrawColor();
    if (base.a <= 0 && text.Parsed().runs.empty()) return;
    const Rect r = p.rect;
    const bool wrap = text.horizontalOverflow == HorizontalWrapMode::Wrap;
    const FontCache::Metrics m = fonts.metrics(FontCache::Regular);
    const float lineFactor = (m.ascent - m.descent + m.lineGap) * std::max(text.lineSpacing, 0.0f);

    float size = static_cast<float>(std::max(text.fontSize, 1));
    float height = 0;
    if (text.resizeTextForBestFit) {
        // The largest whole size in [min, max] whose lines fit the rectangle.
        int lo = std::max(1, text.resizeTextMinSize), hi = std::max(lo, text.resizeTextMaxSize);
        int best = lo;
        // Halves the range each time, taking it that a larger size never fits where a smaller one
        // fails. For sizes 10 to 40 it tries 25 first, then 33 if that fits, and needs at most
        // five layouts. If nothing fits, the smallest size is used.
        while (lo <= hi) {
            int mid = (lo + hi) / 2;
            float h = Layout(text, static_cast<float>(mid), r.width, p.scale, wrap);
            bool fits = h <= r.height + 0.01f;
            for (const Line& l : lines) fits = fits && l.width <= r.width + 0.01f;
            if (fits) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        size = static_cast<float>(best);
    }
    // Laid out once more because the lists hold the last size tried, which need not be the best
    // one.
    height = Layout(text, size, r.width, p.scale, wrap);

    // Truncate: only whole lines that fit are shown (the first one always is).
    std::size_t shown = lines.size();
    if (text.verticalOverflow == VerticalWrapMode::Truncate) {
        float used = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            float lh = lines[i].size * lineFactor;
            // In a height of 50 with lines of 20, the third would reach 60, so two are shown. The
            // height then becomes 40, and the alignment below places only the visible lines.
            if (i > 0 && used + lh > r.height + 0.5f) {
                shown = i;
                break;
            }
            used += lh;
        }
        height = used;
    }
    const int a = static_cast<int>(text.alignment);
    const int column = a % 3, row = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
    // Y grows upwards, so this is the first line's upper edge. For lower alignment it is the
    // text's height above the bottom, which lets text that is too tall spill over the top.
    float top = row == 0 ? r.yMax() : row == 1 ? r.y + r.height * 0.5f + height * 0.5f : r.y + height;
    const GLuint atlas = fonts.texture();
    for (std::size_t li = 0; li < shown; ++li) {
        const Line& line = lines[li];
        float x0 = column == 0 ? r.x : column == 1 ? r.x + (r.width - line.width) * 0.5f : r.xMax() - line.width;
        const float lh = line.size * lineFactor;
        // Half of the line's spare height goes above the text, then the ascent leads down to the
        // baseline. With ascent 0.8, descent -0.2, size 20 and a line height of 24, that is 2 + 16
        // = 18 below the top.
        float baseline = top - (lh - (m.ascent - m.descent) * line.size) * 0.5f - m.ascent * line.size;
        top -= lh;
        // Whole pixels for the pen on an unrotated label: crisp glyph edges.
        if (p.axisAligned) {
            Vector2 s = p.Map(x0, baseline);
            Vector2 snapped{std::round(s.x), std::round(s.y)};
            x0 += (snapped.x - s.x) / p.scale;
            baseline += (snapped.y - s.y) / p.scale;
        }
        for (std::size_t gi = line.first; gi < line.first + line.count; ++gi) {
            const Glyph& g = glyphs[gi];
            if (g.codepoint == ' ') continue;
            const int px = std::max(1, static_cast<int>(std::lround(g.size * p.scale)));
            const FontCache::Glyph& fg = fonts.Get(static_cast<FontCache::Face>(g.face), px, g.codepoint);
            if (!fg.hasBitmap || g.color.a <= 0) continue;
            float penX = x0 + g.x;
            // Advances are fractions of a pixel, so each glyph is rounded again from its own
            // position, which keeps the errors from adding up along the line.
            if (p.axisAligned) {
                Vector2 s = p.Map(penX, baseline);
                penX += (std::round(s.x) - s.x) / p.scale;
            }
            const float gx0 = penX + fg.x0 / p.scale, gx1 = penX + fg.x1 / p.scale;
            const float gy0 = baseline + fg.y0 / p.scale, gy1 = baseline + fg.y1 / p.scale;
            // Leans the quad about the baseline: a point 10 above it moves 2 to the right, and one
            // below it moves left.
            const float slant = g.italic ? 0.2f : 0.0f;
            Vector2 corners[4] = {
                p.Map(gx0 + (gy0 - baseline) * slant, gy0), p.Map(gx0 + (gy1 - baseline) * slant, gy1),
                p.Map(gx1 + (gy1 - baseline) * slant, gy1), p.Map(gx1 + (gy0 - baseline) * slant, gy0)};
            Vector2 uvs[4] = {{fg.u0, fg.v0}, {fg.u0, fg.v1}, {fg.u1, fg.v1}, {fg.u1, fg.v0}};
            RawQuad(corners, uvs, g.color, atlas, clip);
        }
    }
}

void UiRenderer::Flush(int width, int height) {
    if (batches.empty()) return;
    batches.Gather(vertices);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: drawing 0.5 over 1 gives
    // 0.5 + 0.5 = 1, where the colour's factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glViewport(0, 0, width, height);
    for (int i = 0; i < kPrograms; ++i) {
        programs[i].Use();
        glUniform2f(screenUniforms[i], static_cast<float>(width), static_cast<float>(height));
    }
    // The loop above left the last program in use, so the first batch switches only if it needs
    // another.
    int used = kPrograms - 1;
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    const std::size_t bytes = vertices.size() * sizeof(Vertex);
    // Grows at least twofold, so a UI that gains quads slowly does not enlarge the buffer each
    // frame.
    if (bytes > bufferCapacity) {
        bufferCapacity = std::max(bytes, bufferCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bufferCapacity), nullptr, GL_STREAM_DRAW);
    } else {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bufferCapacity), nullptr, GL_STREAM_DRAW);  // orphan
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());
    // Texture 0 stands for nothing bound yet, so the first batch binds its own whatever was bound
    // before.
    GLuint bound = 0;
    for (std::size_t i = 0; i < batches.size(); ++i) {
        const QuadLook& b = batches[i].look;
        if (b.clipped) {
            glEnable(GL_SCISSOR_TEST);
            // Rounded outwards so that partly covered edge pixels still show: a clip from 10.4 to
            // 20.2 becomes 10 to 21.
            GLint x = static_cast<GLint>(std::floor(b.clip.x)), y = static_cast<GLint>(std::floor(b.clip.y));
            GLint x1 = static_cast<GLint>(std::ceil(b.clip.xMax())), y1 = static_cast<GLint>(std::ceil(b.clip.yMax()));
            glScissor(x, y, std::max(0, x1 - x), std::max(0, y1 - y));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        if (b.program != used) {
            programs[b.program].Use();
            used = b.program;
        }
        if (b.texture != bound) {
            glBindTexture(GL_TEXTURE_2D, b.texture);
            bound = b.texture;
        }
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batches[i].first),
                     static_cast<GLsizei>(batches[i].vertices.size()));
        ++frameStats.drawCalls;
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace engine
