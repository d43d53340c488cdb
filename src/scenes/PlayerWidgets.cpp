/*
 * Builds two interface widgets from simple drawn shapes: the wallet bar and the player's avatar.
 * Both are laid out in fixed design units inside a root that takes the caller's place, and the
 * inner part is then scaled to the size given. The bar's figures are placeholders until the
 * AssetsUi and PlayerStats components attached to it supply the values. An avatar holds every
 * picture at once and ShowAvatar switches one on, finding them by the child names that BuildAvatar
 * and Picture gave, so those names must stay in step.
 */
#include "scenes/PlayerWidgets.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "platform/ui/UIFactory.h"
#include "player/AssetsUi.h"
#include "player/FillAmountLerp.h"
#include "player/PlayerStats.h"
#include "player/RegistrationManager.h"

using engine::Color;
using engine::Sprite;
using engine::UIFactory;
using engine::UIPlace;
using engine::Vector2;

namespace playerui {

namespace {

constexpr Color kBarColor{0.04f, 0.05f, 0.08f, 0.85f};
constexpr Color kMoneyGreen{0.3f, 0.75f, 0.4f, 1};
constexpr Color kCoinGold{0.98f, 0.78f, 0.2f, 1};
constexpr Color kLevelBlue{0.25f, 0.6f, 1.0f, 1};

// Corner-anchored inside a parent laid out in the bar's own units.
UIPlace Left(float x, Vector2 size, float y = 0) { return UIPlace::At({0, 0.5f}, {x, y}, size); }

// A single-line figure that shrinks from 34 down to 16 to fit its width, so a long balance still
// stays within its slot. The "$0" is only there until a value is written.
engine::Text* Figure(engine::Transform& parent, const std::string& name, float x, float width) {
    engine::Text* text = UIFactory::CreateText(parent, name, "$0", 34, Left(x, {width, 60}));
    text->alignment = engine::TextAnchor::MiddleLeft;
    text->resizeTextForBestFit = true;
    text->resizeTextMinSize = 16;
    text->resizeTextMaxSize = 34;
    // Markup is off, so whatever is written here is shown character for character.
    text->richText = false;
    return text;
}

// A banknote: a green slip with a darker centre disc.
void MoneyPicture(engine::Transform& parent, float x) {
    engine::Image* note = UIFactory::CreateImage(
        parent, "MoneyIcon", Sprite::RoundedRectangle("Banknote", 8, kMoneyGreen), Left(x, {56, 34}));
    UIFactory::CreateImage(note->transform(), "Seal", Sprite::Circle("BanknoteSeal", {0.15f, 0.45f, 0.22f, 1}),
                           UIPlace::At({0.5f, 0.5f}, {0, 0}, {20, 20}))
        ->raycastTarget = false;
    // The picture is decoration: with raycasts off, a press on it reaches whatever lies behind.
    note->raycastTarget = false;
}

void CoinPicture(engine::Transform& parent, float x) {
    engine::Image* coin =
        UIFactory::CreateImage(parent, "CoinsIcon", Sprite::Circle("Coin", kCoinGold), Left(x, {44, 44}));
    UIFactory::CreateImage(coin->transform(), "Rim", Sprite::Ring("CoinRim", 0.25f, {0.8f, 0.55f, 0.1f, 1}),
                           UIPlace::Stretch(6))
        ->raycastTarget = false;
    coin->raycastTarget = false;
}

// Adds the component that writes the balance into the label, on the label's own object, so the two
// live and die together.
Pluginss::AssetsUi* Balance(Pluginss::Assets asset, engine::Text* label, const WalletBarOptions& options) {
    auto* ui = label->gameObject().AddComponent<Pluginss::AssetsUi>();
    ui->CurrentAsset = asset;
    ui->CurrentAssetTexts = {engine::Ref<engine::Text>(label)};
    // The default entry names Money whichever asset the label shows, so with seeding on, the coin
    // label carries the same entry as the money label.
    if (options.seedStartingMoney) ui->DefaultValues = {{"money", Pluginss::Assets::Money, kStartingMoney}};
    ui->CountSeconds = options.countSeconds;
    return ui;
}

}  // namespace

engine::RectTransform* BuildWalletBar(engine::Transform& parent, const UIPlace& place,
                                      const WalletBarOptions& options) {
    // The width follows the contents: the coin figure ends at 248 + 106 = 354, inside 360, and the
    // progress text at 426 + 90 = 516, inside 520. Anything added to the bar needs a wider design
    // size.
    const Vector2 design{options.showLevel ? 520.0f : 360.0f, 70};
    engine::RectTransform* root = UIFactory::CreateRect(parent, "WalletBar", place);
    // The bar is laid out at its design size and scaled to the size it was given.
    UIPlace inner = UIPlace::At({0.5f, 0.5f}, {0, 0}, design);
    engine::Image* bar = UIFactory::CreatePanel(*root, "Bar", inner, kBarColor);
    bar->sprite = Sprite::RoundedRectangle("WalletBarBack", 18);
    bar->raycastTarget = false;
    const Vector2 size = place.size;
    // Comparing a value with itself is false only for NaN. A NaN, zero or negative size leaves the
    // bar at its design size.
    if (size.x == size.x && size.y == size.y && size.x > 0 && size.y > 0) {
        // The smaller ratio wins, so the bar fits both ways and keeps its proportions: 520 x 70
        // placed in 260 x 70 gives min(0.5, 1) = 0.5.
        const float scale = std::min(size.x / design.x, size.y / design.y);
        bar->transform().SetLocalScale({scale, scale, 1});
    }
    engine::Transform& t = bar->transform();

    // Positions run left to right with gaps of 8: note 14 to 70, money figure 78 to 188, coin 196
    // to 240, coin figure 248 to 354.
    MoneyPicture(t, 14);
    Balance(Pluginss::Assets::Money, Figure(t, "MoneyText", 78, 110), options);
    CoinPicture(t, 196);
    Balance(Pluginss::Assets::Coins, Figure(t, "CoinsText", 248, 106), options);
    // Without the level there is no PlayerStats component either; the root is returned, not the
    // scaled bar, so the caller handles the size it asked for.
    if (!options.showLevel) return root;

    // The level: a round badge with the number, the bar and the progress text beside it.
    engine::Image* badge =
        UIFactory::CreateImage(t, "LevelBadge", Sprite::Circle("LevelBadge", kLevelBlue), Left(362, {56, 56}));
    badge->raycastTarget = false;
    engine::Text* level = UIFactory::CreateText(badge->transform(), "LevelText", "1", 30, UIPlace::Stretch());
    level->resizeTextForBestFit = true;
    level->resizeTextMinSize = 14;
    level->resizeTextMaxSize = 30;
    // The progress bar sits 12 above the middle line and its text 14 below it, both starting at
    // 426, just right of the badge.
    engine::Image* track = UIFactory::CreatePanel(t, "PointsBarBack", Left(426, {82, 16}, 12), {1, 1, 1, 0.18f});
    track->raycastTarget = false;
    engine::Image* fill = UIFactory::CreatePanel(track->transform(), "PointsBar", {0, 0}, {1, 1}, kLevelBlue);
    fill->raycastTarget = false;
    // A filled image draws only a fraction of its width from the left, so progress is shown by the
    // fill amount and the rectangle is never resized. It starts empty.
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    fill->fillOrigin = engine::Image::OriginLeft;
    fill->SetFillAmount(0);
    // The lerp sits on the fill image it animates; PlayerStats gets a reference to it below and
    // not to the image.
    auto* lerp = fill->gameObject().AddComponent<Pluginss::FillAmountLerp>();
    lerp->m_TimeForLerpInSeconds = 0.8f;
    engine::Text* points = UIFactory::CreateText(t, "PointsText", "0/100", 20, Left(426, {90, 30}, -14));
    points->alignment = engine::TextAnchor::MiddleLeft;
    points->resizeTextForBestFit = true;
    points->resizeTextMinSize = 10;
    points->resizeTextMaxSize = 20;

    auto* stats = bar->gameObject().AddComponent<Pluginss::PlayerStats>();
    stats->LevelTexts = {engine::Ref<engine::Text>(level)};
    stats->PointsText = engine::Ref<engine::Text>(points);
    stats->FillAmount_PointsBar = engine::Ref<Pluginss::FillAmountLerp>(lerp);
    return root;
}

namespace {

// The hair colour doubles as the colour of the headgear for the cap, hard hat and bandana styles.
// The table below fills the fields by position, so their order matters.
struct AvatarLook {
    Color background, skin, hair, shirt;
    enum Hair { Cap, Long, Beard, Bun, HardHat, Bandana } style;
};

// The position in this table is the avatar's index, so reordering the rows changes the face that
// an already chosen index shows.
constexpr AvatarLook kLooks[] = {
    {{0.2f, 0.45f, 0.8f, 1}, {0.96f, 0.8f, 0.66f, 1}, {0.15f, 0.3f, 0.7f, 1}, {0.85f, 0.3f, 0.25f, 1}, AvatarLook::Cap},
    {{0.75f, 0.35f, 0.55f, 1},
     {0.85f, 0.63f, 0.48f, 1},
     {0.3f, 0.18f, 0.1f, 1},
     {0.3f, 0.6f, 0.5f, 1},
     AvatarLook::Long},
    {{0.25f, 0.6f, 0.4f, 1},
     {0.55f, 0.36f, 0.24f, 1},
     {0.12f, 0.1f, 0.08f, 1},
     {0.9f, 0.7f, 0.2f, 1},
     AvatarLook::Beard},
    {{0.9f, 0.55f, 0.2f, 1},
     {0.98f, 0.85f, 0.74f, 1},
     {0.85f, 0.6f, 0.2f, 1},
     {0.35f, 0.35f, 0.75f, 1},
     AvatarLook::Bun},
    {{0.4f, 0.4f, 0.45f, 1},
     {0.72f, 0.52f, 0.36f, 1},
     {0.98f, 0.8f, 0.1f, 1},
     {0.95f, 0.5f, 0.1f, 1},
     AvatarLook::HardHat},
    {{0.55f, 0.3f, 0.75f, 1},
     {0.42f, 0.28f, 0.2f, 1},
     {0.85f, 0.15f, 0.2f, 1},
     {0.2f, 0.2f, 0.25f, 1},
     AvatarLook::Bandana},
};
// The loops below run up to AvatarCount and index this table without a check; a missing or extra
// row stops the build here.
static_assert(std::size(kLooks) == RegistrationManager::AvatarCount);

// Places one tinted shape by its centre, measured from the middle of the grid. Parts added later
// are drawn over earlier ones, so the order of the calls in Picture is the layering.
void Part(engine::Transform& parent, const std::string& name, const Sprite& sprite, Vector2 centre, Vector2 size,
          Color color) {
    engine::Image* image = UIFactory::CreateImage(parent, name, sprite, UIPlace::At({0.5f, 0.5f}, centre, size));
    image->color = color;
    image->raycastTarget = false;
}

// One picture on a 100 x 100 grid, centre at (0, 0), y up.
void Picture(engine::Transform& parent, int index) {
    // The index is not checked; it must lie between 0 and AvatarCount - 1.
    const AvatarLook& look = kLooks[index];
    engine::RectTransform* root = UIFactory::CreateRect(parent, "Avatar" + std::to_string(index), UIPlace::Stretch());
    engine::Transform& t = *root;
    const Sprite circle = Sprite::Circle("AvatarCircle");
    const Sprite rounded = Sprite::RoundedRectangle("AvatarRounded", 30);
    Part(t, "Background", circle, {0, 0}, {100, 100}, look.background);
    // Drawn before the face, so the 60 wide hair shows 8 units on each side of the 44 wide face.
    if (look.style == AvatarLook::Long) Part(t, "HairBack", rounded, {0, -2}, {60, 62}, look.hair);
    // Shoulders as an ellipse that stays inside the round background.
    Part(t, "Shoulders", circle, {0, -34}, {64, 28}, look.shirt);
    // Bridges the gap between the shoulders, whose top is at -20, and the face, whose bottom is at
    // -16: the neck runs from -25 to -13 and overlaps both.
    Part(t, "Neck", Sprite::Rectangle("AvatarRect"), {0, -19}, {16, 12}, look.skin);
    Part(t, "Face", circle, {0, 8}, {44, 48}, look.skin);
    const Color eyes{0.1f, 0.1f, 0.12f, 1};
    Part(t, "EyeLeft", circle, {-9, 10}, {6, 6}, eyes);
    Part(t, "EyeRight", circle, {9, 10}, {6, 6}, eyes);
    Part(t, "Mouth", Sprite::RoundedRectangle("AvatarMouth", 3), {0, -4}, {12, 3}, {0.55f, 0.2f, 0.2f, 1});
    switch (look.style) {
        case AvatarLook::Cap:
            Part(t, "Cap", rounded, {0, 30}, {48, 20}, look.hair);
            // Set off centre, from -7 to 31, so it sticks out past the face's edge at 22 and the
            // cap points to the right.
            Part(t, "Brim", Sprite::RoundedRectangle("AvatarBrim", 4), {12, 22}, {38, 7}, look.hair);
            break;
        case AvatarLook::Long:
            Part(t, "Fringe", rounded, {0, 30}, {48, 16}, look.hair);
            break;
        case AvatarLook::Beard:
            Part(t, "Hair", rounded, {0, 31}, {44, 12}, look.hair);
            Part(t, "Beard", Sprite::Circle("AvatarBeard"), {0, -8}, {38, 24}, look.hair);
            // The beard reaches from -20 to 4 and covers the mouth drawn at -4, so the mouth is
            // drawn once more on top.
            Part(t, "MouthInBeard", Sprite::RoundedRectangle("AvatarMouth", 3), {0, -4}, {12, 3},
                 {0.55f, 0.2f, 0.2f, 1});
            break;
        case AvatarLook::Bun:
            // The bun comes before the hair, which hides its lower part; its top at 49 just stays
            // inside the round background.
            Part(t, "Bun", circle, {0, 38}, {22, 22}, look.hair);
            Part(t, "Hair", rounded, {0, 29}, {46, 16}, look.hair);
            break;
        case AvatarLook::HardHat:
            Part(t, "Hat", Sprite::Circle("AvatarHat"), {0, 28}, {50, 30}, look.hair);
            Part(t, "HatBrim", Sprite::RoundedRectangle("AvatarBrim", 4), {0, 20}, {62, 7}, look.hair);
            break;
        case AvatarLook::Bandana:
            Part(t, "Bandana", rounded, {0, 29}, {48, 16}, look.hair);
            Part(t, "Knot", Sprite::Triangle("AvatarKnot", engine::SpriteDirection::Right), {26, 26}, {12, 12},
                 look.hair);
            // Drawn after the eyes and wide enough, from -18 to 18, to cover both of them.
            Part(t, "Glasses", Sprite::RoundedRectangle("AvatarGlasses", 4), {0, 10}, {36, 9}, {0.08f, 0.08f, 0.1f, 1});
            break;
    }
}

}  // namespace

engine::RectTransform* BuildAvatar(engine::Transform& parent, const char* name, int index, const UIPlace& place) {
    engine::RectTransform* root = UIFactory::CreateRect(parent, name, place);
    // Drawn at 100 x 100 and scaled to the size given.
    engine::RectTransform* grid =
        UIFactory::CreateRect(*root, "Pictures", UIPlace::At({0.5f, 0.5f}, {0, 0}, {100, 100}));
    const Vector2 size = place.size;
    // Only the width sets the scale, so the place should be square: a width of 150 gives 1.5 on
    // both axes. A NaN or non-positive width keeps the 100 x 100 size.
    if (size.x == size.x && size.x > 0) grid->SetLocalScale({size.x / 100, size.x / 100, 1});
    // All pictures are built up front, so changing the avatar later is only a matter of switching
    // objects on and off.
    for (int i = 0; i < RegistrationManager::AvatarCount; ++i) Picture(*grid, i);
    ShowAvatar(root->gameObject(), index);
    return root;
}

// Takes the object that BuildAvatar returned and does nothing if it has no "Pictures" child.
// Exactly the picture with this index is active afterwards; an index out of range hides them all.
void ShowAvatar(engine::GameObject& avatar, int index) {
    engine::Transform* grid = avatar.transform().Find("Pictures");
    if (!grid) return;
    for (int i = 0; i < RegistrationManager::AvatarCount; ++i)
        if (engine::Transform* picture = grid->Find("Avatar" + std::to_string(i)))
            picture->gameObject().SetActive(i == index);
}

}  // namespace playerui
