/*
 * Builds the plain-data sprites that the UI draws: generated shapes and image files. The shape
 * factories share one helper that sets kind, name and colour, then add the field their kind needs.
 * The file factory first runs the path check and returns a none sprite when it fails, so callers
 * can test the result as a bool.
 */
#include "platform/ui/Sprite.h"

#include "platform/engine/Debug.h"

namespace engine {

namespace {
Sprite Shape(SpriteKind kind, std::string name, Color color) {
    Sprite s;
    s.kind = kind;
    s.name = std::move(name);
    s.color = color;
    return s;
}
}  // namespace

Sprite Sprite::Rectangle(std::string name, Color color) { return Shape(SpriteKind::Rect, std::move(name), color); }

Sprite Sprite::RoundedRectangle(std::string name, float cornerRadius, Color color) {
    Sprite s = Shape(SpriteKind::RoundedRect, std::move(name), color);
    // A negative radius becomes 0, giving square corners; there is no upper limit here.
    s.cornerRadius = cornerRadius < 0 ? 0 : cornerRadius;
    return s;
}

Sprite Sprite::Circle(std::string name, Color color) { return Shape(SpriteKind::Circle, std::move(name), color); }

Sprite Sprite::Ring(std::string name, float thickness, Color color) {
    Sprite s = Shape(SpriteKind::Ring, std::move(name), color);
    // Kept within 0..1 because it is a fraction of the radius: 1.5 becomes 1 and -0.2 becomes 0.
    s.thickness = Mathf::Clamp01(thickness);
    return s;
}

Sprite Sprite::Triangle(std::string name, SpriteDirection direction, Color color) {
    Sprite s = Shape(SpriteKind::Triangle, std::move(name), color);
    s.direction = direction;
    return s;
}

Sprite Sprite::Arrow(std::string name, SpriteDirection direction, Color color) {
    Sprite s = Shape(SpriteKind::Arrow, std::move(name), color);
    s.direction = direction;
    return s;
}

bool Sprite::IsSafeAssetPath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    for (char c : path)
        if (c == '\\' || c == ':' || c == '\0') return false;
    // Walks the path one part at a time and compares whole parts, so "ui/../x.png" is refused
    // while "ui/a..b.png" passes. A path ending in a slash yields one last empty part, which is
    // accepted.
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::string_view part =
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

Sprite Sprite::File(std::string_view relativePath, Vector2 nativeSize) {
    if (!IsSafeAssetPath(relativePath)) {
        Debug::LogError("Sprite file refused, it must be a relative path inside assets/: \"" +
                        std::string(relativePath) + "\"");
        return {};
    }
    Sprite s;
    s.kind = SpriteKind::File;
    s.path = std::string(relativePath);
    std::size_t slash = s.path.rfind('/');
    s.name = s.path.substr(slash == std::string::npos ? 0 : slash + 1);
    // "ui/icons/fuel.png" is named "fuel" and "a.b.png" is named "a.b"; a leading dot is not taken
    // for an extension, so ".png" keeps its name.
    if (std::size_t dot = s.name.rfind('.'); dot != std::string::npos && dot > 0) s.name.resize(dot);
    s.size = nativeSize;
    return s;
}

}  // namespace engine
