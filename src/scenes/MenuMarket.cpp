/*
 * Builds the menu's market screen in one pass under the given canvas: a scrolling list of job
 * tiles, a zoomable road map, a start button and two pop-ups, all left hidden until a button on
 * the career panel shows them. The code here creates objects and wires components together; the
 * components do the work at run time. MarketUIManager receives the tile prefab and the list, while
 * JobtileUIGroup receives the city markers, road graph and route handler. When a route has been
 * drawn, its points go to MapUIManager, whose distance event fills the label. Callbacks that touch
 * scene objects hold engine::Ref handles and test them before use.
 */
#include "scenes/MenuMarket.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "jobs/JobsHolder.h"
#include "market/ContentZoomSlider.h"
#include "market/JobTileUI.h"
#include "market/JobtileUIGroup.h"
#include "market/MapManager.h"
#include "market/MapUIManager.h"
#include "market/MapWheelZoom.h"
#include "market/MarketManager.h"
#include "market/MarketUIManager.h"
#include "market/RoutePathHandler.h"
#include "market/TrainingGate.h"
#include "platform/engine/EnumNames.h"
#include "platform/engine/Format.h"
#include "platform/engine/Scene.h"
#include "platform/tween/Tween.h"
#include "platform/ui/ButtonHotkey.h"
#include "platform/ui/UIFactory.h"
#include "scenes/DrivingSceneMap.h"
#include "scenes/MenuScene.h"
#include "scenes/PlayerWidgets.h"

using engine::Color;
using engine::RectTransform;
using engine::Sprite;
using engine::UIFactory;
using engine::UIPlace;
using engine::Vector2;
using menuui::Caption;
using menuui::LocalizedButton;

namespace {

// The map picture: map units (anchored position from the map's centre) per world metre, and the
// world area it spans, in metres around the origin.
namespace marketmap {
// With 0.108 the 9600 by 7000 metre area becomes a picture of 1036.8 by 756 map units. Roads,
// markers and edges are all placed through this factor, so they stay aligned when it changes.
constexpr float Scale = 0.108f;
constexpr float WorldWidth = 9600, WorldHeight = 7000;
}  // namespace marketmap

constexpr Color kBackground{0.07f, 0.09f, 0.13f, 1};
constexpr Color kBar{0.04f, 0.05f, 0.08f, 0.95f};
constexpr Color kCard{0.12f, 0.15f, 0.21f, 0.95f};
constexpr Color kSelected{0.29f, 0.69f, 0.37f, 1};
constexpr Color kLand{0.17f, 0.24f, 0.19f, 1};
constexpr Color kWater{0.1f, 0.16f, 0.24f, 1};
constexpr Color kRoad{0.66f, 0.68f, 0.7f, 1};
constexpr Color kCity{0.95f, 0.95f, 0.9f, 1};
constexpr Color kDot{1.0f, 0.62f, 0.1f, 1};
constexpr Color kDim{0, 0, 0, 0.7f};
// Together these give the row pitch of the tile list: 196 + 14 = 210 units from one tile's top to
// the next.
constexpr float kTileHeight = 196, kTileGap = 14;
// These sizes are in map units, not metres, so changing marketmap::Scale moves the shapes but does
// not resize them.
constexpr float kRoadWidth = 5, kCitySize = 18, kDotSize = 8, kMarkerSize = 34;

// Looks straight down: world x runs right, world z runs up and the height is dropped. The world
// origin falls on the map's centre, so (1000, any height, -500) becomes (108, -54).
Vector2 MapPoint(engine::Vector3 world) { return {world.x * marketmap::Scale, world.z * marketmap::Scale}; }

// A rectangle on the map, centred on `at` (anchored to the map's centre).
RectTransform* MapRect(engine::Transform& parent, const std::string& name, Vector2 at, Vector2 size) {
    return UIFactory::CreateRect(parent, name, UIPlace{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, at, size});
}

engine::Image* MapShape(engine::Transform& parent, const std::string& name, Vector2 at, Vector2 size,
                        const Sprite& sprite, Color color) {
    engine::Image* image =
        UIFactory::CreateImage(parent, name, sprite, UIPlace{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, at, size});
    image->color = color;
    image->raycastTarget = false;  // the map pans under every shape
    return image;
}

// A marker template for the route: copied into the route container, positioned by the handler.
engine::Prefab Marker(const std::string& name, const Sprite& sprite, Color color, float size) {
    // The captures are copies because the builder runs whenever the prefab is instantiated, after
    // Marker has returned.
    return engine::Prefab(
        name, [name, sprite, color, size](engine::Scene& scene, engine::Transform* parent) -> engine::GameObject* {
            // With a parent the marker starts at its centre as a coloured image. Without one it is
            // a bare RectTransform of the right size and has no image.
            engine::GameObject* go = parent
                                         ? &MapShape(*parent, name, {0, 0}, {size, size}, sprite, color)->gameObject()
                                         : scene.CreateGameObject<RectTransform>(name);
            if (!parent) static_cast<RectTransform&>(go->transform()).SetSizeDelta({size, size});
            return go;
        });
}

// The map picture: land, the roads of the driving world, one marker per road point (the city
// markers in AREAS order under "Areas", the bends under "RoadPoints"), and the road graph over
// them.
struct MapParts {
    // Holds the city markers and no bends, so a child's index here equals its AREAS value.
    RectTransform* areas = nullptr;
    // Parent for the route's markers and dots, kept apart from the roads and cities so they can
    // come and go without touching either.
    RectTransform* route = nullptr;
    MapManager* roads = nullptr;
    MapUIManager* scale = nullptr;
};

// The creation order is also the drawing order: water, land, roads, bends, route, then cities. A
// route therefore covers the roads but passes beneath the city markers and their names.
MapParts BuildMapPicture(engine::Transform& content) {
    MapParts parts;
    const Vector2 picture{marketmap::WorldWidth * marketmap::Scale, marketmap::WorldHeight * marketmap::Scale};
    UIFactory::CreatePanel(content, "MapWater", UIPlace::Stretch(), kWater)->raycastTarget = false;
    MapShape(content, "MapLand", {0, 0}, picture, Sprite::RoundedRectangle("map-land", 24), kLand);

    RectTransform* roads = UIFactory::CreateRect(content, "Roads", UIPlace::Stretch());
    int piece = 0;
    for (const DrivingSceneMap::Road& road : DrivingSceneMap::Roads()) {
        // Each piece joins a point to the one before it, so a road with fewer than two points
        // draws nothing.
        for (std::size_t i = 1; i < road.points.size(); ++i) {
            const Vector2 a = MapPoint(road.points[i - 1]), b = MapPoint(road.points[i]);
            const Vector2 d = b - a;
            // Overlap the pieces by a road's width so bends have no notch.
            engine::Image* segment = MapShape(roads->transform(), "Road" + std::to_string(piece++), (a + b) * 0.5f,
                                              {d.magnitude() + kRoadWidth, kRoadWidth}, {}, kRoad);
            // The piece is made as a horizontal bar centred between its two points and then turned
            // about that centre. For d = (30, 40) the bar is 50 + 5 = 55 units long and is turned
            // by about 53.13 degrees.
            segment->transform().SetLocalRotation(
                engine::Quaternion::Euler(0, 0, std::atan2(d.y, d.x) * engine::Mathf::Rad2Deg));
        }
    }

    // Road points: the same numbering as the driving world's road network.
    const RoadGraph& network = DrivingSceneMap::RoadNetwork();
    // The network must number the cities first, in AREAS order, with the bends after them. This
    // count is the dividing line; in any other order the loop below would give bends city names
    // and cast wrong values to AREAS.
    const int cityCount = static_cast<int>(DrivingSceneMap::Cities().size());
    RectTransform* bends = UIFactory::CreateRect(content, "RoadPoints", UIPlace::Stretch());
    parts.route = UIFactory::CreateRect(content, "Route", UIPlace::Stretch());
    parts.areas = UIFactory::CreateRect(content, "Areas", UIPlace::Stretch());
    // Entry i is the transform of network point i, whether city or bend. The links further down
    // index this list directly, so the loop must add exactly one entry per point.
    std::vector<engine::Transform*> points;
    for (int i = 0; i < network.size(); ++i) {
        const Vector2 at = MapPoint(network.position(i));
        if (i < cityCount) {
            const auto area = static_cast<JobsManagerTypes::AREAS>(i);
            // The object is named with the enum's own name, while the label shows its display
            // name.
            engine::Image* city = MapShape(parts.areas->transform(), engine::EnumName(area), at, {kCitySize, kCitySize},
                                           Sprite::Circle("map-city"), kCity);
            // The label is a child of the city marker, so it moves with it.
            engine::Text* label = UIFactory::CreateText(city->transform(), "Name", engine::EnumDisplayName(area), 22,
                                                        UIPlace::At({0.5f, 0}, {0, -30}, {220, 30}));
            label->color = {0.92f, 0.94f, 0.9f, 0.95f};
            points.push_back(&city->transform());
        } else {
            // A bend has no picture. A 1 by 1 rectangle is enough to give the road graph a
            // position to route through.
            points.push_back(MapRect(bends->transform(), "Bend" + std::to_string(i), at, {1, 1}));
        }
    }

    engine::GameObject& graph = bends->gameObject();
    parts.roads = graph.AddComponent<MapManager>();
    // Points are registered in network order before any connection is added, so the graph keeps
    // the same numbering as the driving world.
    for (engine::Transform* p : points) parts.roads->roadPoints.emplace_back(p);
    // Link ends are network indices and are used here without a range check, so each must be below
    // network.size().
    for (const DrivingSceneMap::RoadLink& link : DrivingSceneMap::RoadLinks())
        parts.roads->AddConnection(*points[static_cast<std::size_t>(link.a)],
                                   *points[static_cast<std::size_t>(link.b)]);

    // The scale: the picture's edges span the mapped area; a kilometre of the game is 250 m of
    // world, so the area measures WorldWidth / 250 km across.
    RectTransform* edges = UIFactory::CreateRect(content, "MapEdges", UIPlace::Stretch());
    parts.scale = edges->gameObject().AddComponent<MapUIManager>();
    // The edge rectangles are empty marks at x = -518.4 and 518.4 and at y = 378 and -378, half
    // the picture's size from its centre. They follow the picture and not the larger scroll view,
    // because it is the picture that spans the mapped area.
    parts.scale->xLeft =
        engine::Ref<RectTransform>(MapRect(edges->transform(), "EdgeLeft", {-picture.x / 2, 0}, {1, 1}));
    parts.scale->xRight =
        engine::Ref<RectTransform>(MapRect(edges->transform(), "EdgeRight", {picture.x / 2, 0}, {1, 1}));
    parts.scale->yTop = engine::Ref<RectTransform>(MapRect(edges->transform(), "EdgeTop", {0, picture.y / 2}, {1, 1}));
    parts.scale->yBottom =
        engine::Ref<RectTransform>(MapRect(edges->transform(), "EdgeBottom", {0, -picture.y / 2}, {1, 1}));
    // Sizes are in game metres: 9600 / 250 * 1000 = 38400 across and 7000 / 250 * 1000 = 28000
    // high. Both axes come to about 37 metres per map unit, so a distance reads the same in every
    // direction.
    parts.scale->sizeX = marketmap::WorldWidth / DrivingSceneMap::WorldUnitsPerKm * 1000;
    parts.scale->sizeY = marketmap::WorldHeight / DrivingSceneMap::WorldUnitsPerKm * 1000;
    return parts;
}

// One market tile: the whole tile is its button; the border fades in when it is selected.
engine::Prefab MarketTile() {
    return engine::Prefab("MarketTile", [](engine::Scene&, engine::Transform* parent) -> engine::GameObject* {
        // A tile takes its slot and its width from the list it is put in, so none is made without
        // a parent.
        if (!parent) return nullptr;
        // Stacked under the tiles still shown (an old list is hidden before it goes).
        int index = 0;
        // Counted before the new button is created, so the first tile gets index 0. Counting
        // active children and not all of them lets a new list start at the top while the hidden
        // old one still exists.
        for (engine::Transform* child : parent->Children()) index += child->gameObject().activeSelf() ? 1 : 0;
        // Offsets run downward from the list's top edge: tile 0 sits at -14, tile 1 at -224 and
        // tile 2 at -434.
        const float y = -kTileGap - static_cast<float>(index) * (kTileHeight + kTileGap);
        engine::Button* button =
            UIFactory::CreateButton(*parent, "MarketTile" + std::to_string(index), "",
                                    UIPlace{{0, 1}, {1, 1}, {0.5f, 1}, {0, y}, {-2 * kTileGap, kTileHeight}});
        button->gameObject().GetComponent<engine::Image>()->color = kCard;
        if (auto* list = RectTransform::Of(parent)) {
            const float needed = static_cast<float>(index + 1) * (kTileHeight + kTileGap) + kTileGap;
            // Grows the scroll content to fit this tile plus a gap below it: 224 units for one
            // tile, 1064 for five. It is never reduced here, so a shorter list that follows a
            // longer one keeps the longer scroll range.
            if (list->sizeDelta().y < needed) list->SetSizeDelta({list->sizeDelta().x, needed});
        }
        engine::Transform& tile = button->transform();
        auto* ui = button->gameObject().AddComponent<JobTileUI>();

        // Created before the icon and the texts so that the highlight is drawn beneath them.
        engine::Image* border = UIFactory::CreatePanel(tile, "SelectionBorder", UIPlace::Stretch(), kSelected);
        // The border covers the whole tile, and taking it out of raycasts lets clicks reach the
        // button.
        border->raycastTarget = false;
        border->sprite = Sprite::RoundedRectangle("tile-border", 10);
        border->color = {kSelected.r, kSelected.g, kSelected.b, 0};
        // A 12 unit strip down the left edge. As a child of the border it is shown and hidden with
        // it, though its alpha is faded separately.
        engine::Image* bar = UIFactory::CreatePanel(border->transform(), "SelectionBar",
                                                    UIPlace{{0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {12, 0}}, kSelected);
        bar->raycastTarget = false;
        auto* fade = border->gameObject().AddComponent<engine::Tween>();
        fade->duration = 0.2f;
        engine::Ref<engine::Image> borderRef(border), barRef(bar);
        // One tween value drives both parts: the border rises to a light tint of 0.28 while the
        // bar becomes solid. Halfway through, their alphas are 0.14 and 0.5.
        fade->onValue = [borderRef, barRef](float v) {
            if (borderRef) borderRef->color.a = 0.28f * v;
            if (barRef) barRef->color.a = v;
        };
        // Applies the start value at once. The bar was created with full alpha and would otherwise
        // show solid when the border is first activated.
        fade->Seek(0);
        border->gameObject().SetActive(false);
        // The tile is handed the border object, which also carries the tween, so the highlight can
        // be switched and faded through this one reference.
        ui->SelectionBorder = engine::Ref<engine::GameObject>(&border->gameObject());

        engine::Image* icon = UIFactory::CreateImage(tile, "JobVehicleIcon", Sprite::RoundedRectangle("tile-truck", 14),
                                                     UIPlace::At({0, 0.5f}, {26, 0}, {96, 96}));
        icon->color = {0.95f, 0.62f, 0.2f, 1};
        icon->raycastTarget = false;
        ui->JobVehicleIcon = engine::Ref<engine::Image>(icon);
        engine::Text* title =
            UIFactory::CreateText(tile, "JobTitle", "", 28, UIPlace::At({0, 1}, {140, -12}, {480, 50}));
        title->alignment = engine::TextAnchor::MiddleLeft;
        title->resizeTextForBestFit = true;  // long cargo and city names shrink rather than lose the city
        title->resizeTextMinSize = 18;
        title->resizeTextMaxSize = 30;
        ui->JobTitle = engine::Ref<engine::Text>(title);
        engine::Text* details =
            UIFactory::CreateText(tile, "Details", "", 26, UIPlace::At({0, 1}, {140, -62}, {300, 120}));
        details->alignment = engine::TextAnchor::UpperLeft;
        details->color = {0.8f, 0.84f, 0.9f, 1};
        ui->Details = engine::Ref<engine::Text>(details);
        engine::Text* price =
            UIFactory::CreateText(tile, "JobPrice", "", 40, UIPlace::At({1, 0}, {-20, 16}, {200, 56}));
        price->alignment = engine::TextAnchor::MiddleRight;
        price->color = {1.0f, 0.85f, 0.3f, 1};
        ui->JobPrice = engine::Ref<engine::Text>(price);
        engine::Text* unknown =
            Caption(tile, "RouteUnknown", "route unknown", UIPlace::At({1, 1}, {-20, -64}, {200, 40}), 24);
        unknown->alignment = engine::TextAnchor::MiddleRight;
        unknown->color = {1.0f, 0.45f, 0.4f, 1};
        // Starts hidden; the tile component holds the reference needed to show it.
        unknown->gameObject().SetActive(false);
        ui->RouteUnknown = engine::Ref<engine::GameObject>(&unknown->gameObject());
        return &button->gameObject();
    });
}

// A dimmed overlay with a card; hidden.
engine::Image* Popup(engine::Transform& parent, const std::string& name, Vector2 size) {
    // The dimmed panel is the root of the pop-up, and the returned card is its child. Callers add
    // content to the card but must show or hide its parent, or the dimming would stay behind.
    engine::Image* dim = UIFactory::CreatePanel(parent, name, UIPlace::Stretch(), kDim);
    engine::Image* card =
        UIFactory::CreatePanel(dim->transform(), "Card", UIPlace::At({0.5f, 0.5f}, {0, 0}, size), kCard);
    dim->gameObject().SetActive(false);
    return card;
}

// Fills the random offers pop-up and makes the given button open it. Each opening generates a new
// set, so offers from an earlier visit are not kept.
void BuildOffersPanel(engine::Transform& screen, engine::Button& open) {
    engine::Image* card = Popup(screen, "RandomOffersPanel", {1300, 860});
    engine::GameObject& panel = card->transform().parent()->gameObject();
    Caption(card->transform(), "Title", "random offers", UIPlace::At({0.5f, 1}, {0, -30}, {900, 70}), 44);
    // Stretched over the card with 80 units taken off the width and 260 off the height, which
    // leaves 1220 by 600 for the list.
    engine::Text* list = UIFactory::CreateText(card->transform(), "OffersText", "", 28,
                                               UIPlace{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-80, -260}});
    list->alignment = engine::TextAnchor::UpperLeft;
    // Sits on the pop-up's root, so it is active only while the pop-up is shown.
    auto* market = panel.AddComponent<MarketManager>();
    engine::Ref<MarketManager> marketRef(market);
    engine::Ref<engine::Text> listRef(list);
    // Shared by the open and new offers buttons, each of which stores its own copy. The text is
    // built from availableJobs after GenerateJobs has run and replaces the old text whole. A
    // distance of 412.6 prints as 413 km and earnings of 1234.5 as $1234.50.
    auto refresh = [marketRef, listRef] {
        if (!marketRef || !listRef) return;
        marketRef->GenerateJobs(6);
        marketRef->DisplayJobs();
        std::string text;
        for (const MarketManager::Job& job : marketRef->availableJobs)
            text +=
                engine::Format("{0}, {1}: {2} to {3}, {4:F0} km, {5:F0} kg, ${6:F2}\n", job.deliveryType, job.cargoType,
                               job.origin, job.destination, job.distance, job.weight, job.totalEarnings);
        listRef->text = text;
    };
    engine::Button* again = LocalizedButton(card->transform(), "GenerateOffersButton", "new offers",
                                            UIPlace::At({0.5f, 0}, {-220, 40}, {380, 100}));
    again->onClick.AddPersistentListener(refresh);
    engine::Button* close =
        LocalizedButton(card->transform(), "CloseOffersButton", "close", UIPlace::At({0.5f, 0}, {220, 40}, {380, 100}));
    close->gameObject().AddComponent<engine::ButtonHotkey>()->key = engine::KeyCode::Escape;
    engine::Ref<engine::GameObject> panelRef(&panel);
    close->onClick.AddPersistentListener([panelRef] {
        if (panelRef) panelRef->SetActive(false);
    });
    open.onClick.AddPersistentListener([panelRef, refresh] {
        if (!panelRef) return;
        // Shown before refreshing, because the MarketManager lives on this panel and should be
        // active when it generates jobs.
        panelRef->SetActive(true);
        refresh();
    });
}

}  // namespace

// Call this once per canvas, after the menu's career panel exists, since the button that opens the
// market is placed there. The holder supplies the jobs and is kept as a reference, not owned.
void BuildMenuMarket(engine::Canvas& canvas, JobsHolder* holder) {
    engine::Image* screenImage =
        UIFactory::CreatePanel(canvas.transform(), "MarketScreen", UIPlace::Stretch(), kBackground);
    engine::Transform& screen = screenImage->transform();
    auto* group = screenImage->gameObject().AddComponent<JobtileUIGroup>();

    // Header: back, the title and the random offers; the right third stays free for the wallet.
    engine::Image* header =
        UIFactory::CreatePanel(screen, "MarketHeader", UIPlace{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 140}}, kBar);
    engine::Button* back =
        LocalizedButton(header->transform(), "MarketBackButton", "back", UIPlace::At({0, 0.5f}, {30, 0}, {180, 84}));
    back->gameObject().AddComponent<engine::ButtonHotkey>()->key = engine::KeyCode::Escape;
    Caption(header->transform(), "MarketTitle", "market", UIPlace::At({0, 0.5f}, {240, 0}, {300, 90}), 50)->alignment =
        engine::TextAnchor::MiddleLeft;
    engine::Button* offers = LocalizedButton(header->transform(), "RandomOffersButton", "random offers",
                                             UIPlace::At({0, 0.5f}, {580, 0}, {400, 84}));
    playerui::BuildWalletBar(header->transform(), UIPlace::At({1, 0.5f}, {-30, 0}, {520, 70}));

    // The tiles.
    engine::ScrollRect* tiles = UIFactory::CreateScrollView(screen, "MarketTiles", {640, 0}, false, true,
                                                            UIPlace::At({0, 1}, {30, -160}, {660, 890}));

    // The map: a scroll view over the picture, zoomed by the slider and the wheel.
    constexpr Vector2 kMapView{1170, 760};
    // Starts 160 units from the top, which is the 140 unit header plus a gap of 20. The 1036.8 by
    // 756 picture fits inside this 1170 by 760 view at its unzoomed size.
    engine::ScrollRect* map = UIFactory::CreateScrollView(screen, "MarketMap", kMapView, true, true,
                                                          UIPlace::At({1, 1}, {-30, -160}, kMapView));
    // Clamped keeps the map from being dragged past its own edges, with no elastic overshoot.
    map->movementType = engine::ScrollRect::MovementType::Clamped;
    MapParts picture = BuildMapPicture(*map->content);
    auto* path = picture.route->gameObject().AddComponent<RoutePathHandler>();
    // Despite the field's name this is the route layer, not the canvas. Route markers must share
    // the map content as an ancestor to pan and zoom with the roads.
    path->parentCanvas = engine::Ref<RectTransform>(picture.route);
    path->startPoint = Marker("RouteStart", Sprite::Ring("route-start", 0.35f), {0.3f, 0.85f, 0.4f, 1}, kMarkerSize);
    path->endPoint = Marker("RouteEnd", Sprite::Ring("route-end", 0.35f), {0.95f, 0.3f, 0.25f, 1}, kMarkerSize);
    path->dotPrefab = Marker("RouteDot", Sprite::Circle("route-dot"), kDot, kDotSize);

    // The range is 0 to 1 and it starts at 0.
    engine::Slider* zoom =
        UIFactory::CreateSlider(screen, "MarketZoomSlider", 0, 1, 0, UIPlace::At({1, 0}, {-680, 70}, {520, 44}));
    auto* zoomer = zoom->gameObject().AddComponent<ContentZoomSlider>();
    zoomer->targetScrollRect = engine::Ref<engine::ScrollRect>(map);
    // The wheel handler goes on the viewport, the part of the scroll view under the pointer. It is
    // given the slider too, so both ways of zooming work on one value. If no child has this name,
    // the slider alone remains.
    if (engine::Transform* viewport = map->transform().Find("Viewport")) {
        auto* wheel = viewport->gameObject().AddComponent<MapWheelZoom>();
        wheel->zoomSlider = engine::Ref<engine::Slider>(zoom);
        wheel->scroll = engine::Ref<engine::ScrollRect>(map);
    }

    engine::Text* distance =
        UIFactory::CreateText(screen, "MarketDistanceText", "", 40, UIPlace::At({1, 0}, {-420, 62}, {300, 60}));
    engine::Ref<engine::Text> distanceRef(distance);
    // The number arrives already formatted and the flag picks the unit, so "12.4" with km set
    // reads "12.4 KM".
    picture.scale->OnDistanceChanged.AddPersistentListener([distanceRef](const std::string& text, bool km) {
        if (distanceRef) distanceRef->text = text + (km ? " KM" : " m");
    });
    engine::Button* start =
        LocalizedButton(screen, "MarketStartButton", "start", UIPlace::At({1, 0}, {-30, 40}, {340, 110}));

    // The training pop-up.
    engine::Image* popupCard = Popup(screen, "TrainingEligibilityPopup", {1000, 420});
    Caption(popupCard->transform(), "Message", "finish training first", UIPlace::At({0.5f, 0.5f}, {0, 60}, {900, 120}),
            44);
    engine::Button* ok = LocalizedButton(popupCard->transform(), "TrainingPopupOkButton", "ok",
                                         UIPlace::At({0.5f, 0}, {0, 40}, {300, 100}));
    ok->gameObject().AddComponent<engine::ButtonHotkey>()->key = engine::KeyCode::Escape;
    // Refers to the dimmed root and not the card. The OK button and the tile group share it, so
    // one shows the same object the other hides.
    engine::Ref<engine::GameObject> popupRef(&popupCard->transform().parent()->gameObject());
    ok->onClick.AddPersistentListener([popupRef] {
        if (popupRef) popupRef->SetActive(false);
    });

    BuildOffersPanel(screen, *offers);

    group->AreasContainer = engine::Ref<engine::Transform>(picture.areas);
    group->pathHandler = engine::Ref<RoutePathHandler>(path);
    group->StartBtn = engine::Ref<engine::Button>(start);
    group->TrainingEligibilityPopup = popupRef;
    group->roadMap = engine::Ref<MapManager>(picture.roads);
    // Stored as a function so that training progress is read each time it is asked for, not fixed
    // when the menu is built.
    group->TrainingCompleted = [] { return TrainingGate::AllTasksCompleted(); };
    engine::Ref<JobtileUIGroup> groupRef(group);
    engine::Ref<MapUIManager> scaleRef(picture.scale);
    group->OnPathDrawn.AddPersistentListener([groupRef, scaleRef, distanceRef] {
        if (!groupRef || !scaleRef) return;
        // Cleared first so that the new route does not extend the previous one. The points are
        // copied in route order, as the distance depends on their sequence.
        scaleRef->TestingPoints.clear();
        for (RectTransform* p : groupRef->RoutePoints()) scaleRef->TestingPoints.emplace_back(p);
        // With no route there is nothing to measure, so the label is blanked here and does not
        // keep the last route's distance.
        if (scaleRef->TestingPoints.empty() && distanceRef) distanceRef->text = "";
    });

    // Last, so the map and the group are awake when the offers are built on opening.
    RectTransform* offersRoot = UIFactory::CreateRect(screen, "MarketOffers", UIPlace::Stretch());
    auto* manager = offersRoot->gameObject().AddComponent<MarketUIManager>();
    manager->jobsHolder = engine::Ref<JobsHolder>(holder);
    manager->jobTileUIPrefab = MarketTile();
    // Tiles go into the scroll view's content, not the view itself. This is the rectangle that
    // MarketTile measures and grows.
    manager->jobsListParent = engine::Ref<engine::Transform>(tiles->content.get());
    // The pop-ups draw above the offers' (empty) layer.
    popupCard->transform().parent()->SetAsLastSibling();
    // Moved after the training pop-up, which puts the offers panel on top of it. The lookup goes
    // by name and must match the one given in BuildOffersPanel.
    if (engine::Transform* offersPanel = screen.Find("RandomOffersPanel")) offersPanel->SetAsLastSibling();

    engine::Ref<engine::GameObject> screenRef(&screenImage->gameObject());
    // Closing only hides the screen. The objects and their wiring stay in place for the next
    // opening.
    back->onClick.AddPersistentListener([screenRef] {
        if (screenRef) screenRef->SetActive(false);
    });
    screenImage->gameObject().SetActive(false);

    // The way in: a button on the career panel.
    engine::Transform* career = canvas.transform().Find("Panels/CareerPanel");
    // Without a career panel the button goes straight onto the canvas, so the market can still be
    // reached.
    if (!career) career = &canvas.transform();
    engine::Button* open = LocalizedButton(*career, "MarketButton", "market",
                                           UIPlace{{0.25f, 0.5f}, {0.25f, 0.5f}, {0.5f, 0.5f}, {0, -220}, {600, 120}});
    open->onClick.AddPersistentListener([screenRef] {
        if (screenRef) screenRef->SetActive(true);
    });
}
