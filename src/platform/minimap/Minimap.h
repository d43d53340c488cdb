#pragma once
// Minimap: a top-down map around a followed target, with lines (roads) and icon items on it.
// Plain data: the desktop renderer draws it from MapPosition(), Lines() and Items() on a round
// map with the target's arrow at its centre; headless it only keeps the state.
//
// An item either follows a transform (a trailer, a truck) or stands at a world position (a
// destination). LateUpdate copies each followed transform's position into the item, so after a
// frame `position` is where the icon is drawn; an item whose transform has been destroyed is
// dropped then, as its icon has nothing left to mark.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Sprite.h"

namespace engine {

class Transform;

class Minimap : public Component {
public:
    struct Item {
        int id = 0;
        Ref<Transform> follow;  // empty for an item at a fixed position
        bool following = false;
        Vector3 position;  // world position: fixed, or the followed transform's last one
        Sprite sprite;
        float size = 30.0f;  // icon edge in minimap pixels
        Color color = Color::white();
    };
    // A polyline in the world, drawn under the items (a road: its centre line and width).
    struct Line {
        std::vector<Vector3> points;
        float width = 10.0f;  // metres
        Color color = Color::white();
    };

    // ---- settings ----
    float worldRadius = 400.0f;  // metres from the target to the map's edge
    float mapRadius = 150.0f;    // minimap pixels from its centre to its edge
    bool rotateWithTarget = true;

    void SetTarget(Transform* value);
    Transform* target() const { return followed.get(); }

    // Both return the item's id, for RemoveItem.
    int AddItem(Transform* follow, const Sprite& sprite, float size, Color color);
    int AddItem(Vector3 worldPosition, const Sprite& sprite, float size, Color color);
    bool RemoveItem(int id);
    void ClearItems() { items.clear(); }
    const std::vector<Item>& Items() const { return items; }
    const Item* FindItem(int id) const;

    void AddLine(std::vector<Vector3> points, float widthMetres, Color color);
    void ClearLines() { lines.clear(); }
    const std::vector<Line>& Lines() const { return lines; }

    // Where a world point lands on the map, in pixels from the map's centre (+y up the screen,
    // which is the target's heading when rotateWithTarget is set, north otherwise).
    Vector2 MapPosition(Vector3 world) const;
    // Cuts the map segment from-to to the disc of `radius` round the map's centre; false when none
    // of it lies inside (a line drawn on the round map stops at its rim).
    static bool ClipToDisc(Vector2& from, Vector2& to, float radius);
    // Whether a map position lies inside the round map.
    bool OnMap(Vector2 mapPosition) const { return mapPosition.sqrMagnitude() <= mapRadius * mapRadius; }

protected:
    void LateUpdate() override;

private:
    Ref<Transform> followed;
    std::vector<Item> items;
    std::vector<Line> lines;
    int lastId = 0;
};

}  // namespace engine
