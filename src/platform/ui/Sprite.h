#pragma once
// Sprite: a named picture, as plain data; the desktop renderer draws or loads it, the headless
// backend only carries it. Either a generated shape filled with a colour (rectangle, rounded
// rectangle, circle, ring, triangle, arrow) or an image file under assets/. A value type:
// copying is cheap, two sprites are equal when every field is, and a default-constructed sprite
// is "none" (an Image without a sprite draws a plain rectangle in its colour).
#include <string>
#include <string_view>

#include "platform/engine/Math.h"

namespace engine {

enum class SpriteKind { None, Rect, RoundedRect, Circle, Ring, Triangle, Arrow, File };
// Which way a triangle or an arrow points.
enum class SpriteDirection { Up, Down, Left, Right };

struct Sprite {
    SpriteKind kind = SpriteKind::None;
    std::string name;
    std::string path;              // File: relative to assets/, forward slashes
    Color color = Color::white();  // shapes: the fill (multiplied by the Image colour)
    float cornerRadius = 0;        // RoundedRect: in sprite pixels
    float thickness = 0;           // Ring: the band width as a fraction of the radius, 0..1
    SpriteDirection direction = SpriteDirection::Up;
    Vector2 size{100, 100};  // native size in pixels; {0, 0} = unknown (files until loaded)

    explicit operator bool() const { return kind != SpriteKind::None; }
    bool operator==(const Sprite&) const = default;
    // Width over height of the native size; 1 when unknown.
    float aspect() const { return size.x > 0 && size.y > 0 ? size.x / size.y : 1.0f; }

    static Sprite Rectangle(std::string name, Color color = Color::white());
    static Sprite RoundedRectangle(std::string name, float cornerRadius, Color color = Color::white());
    static Sprite Circle(std::string name, Color color = Color::white());
    static Sprite Ring(std::string name, float thickness, Color color = Color::white());
    static Sprite Triangle(std::string name, SpriteDirection direction, Color color = Color::white());
    static Sprite Arrow(std::string name, SpriteDirection direction, Color color = Color::white());
    // An image file under assets/ ("ui/icons/fuel.png"). The path must be relative and stay
    // inside assets/: an absolute path, a ".." part, a backslash or an empty path is refused with
    // an error line and gives a none sprite. `nativeSize` may stay {0, 0} when unknown.
    static Sprite File(std::string_view relativePath, Vector2 nativeSize = {0, 0});
    // The check File applies.
    static bool IsSafeAssetPath(std::string_view relativePath);
};

}  // namespace engine
