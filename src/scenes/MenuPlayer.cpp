/*
 * Builds the player's widgets in the menu and connects them to two components, RegistrationUI and
 * DailyRewards. Builder functions create hidden panels and hand references to the widgets to those
 * components, which then fill and show them. Along the way the builders collect avatar pictures
 * and picker rings in a shared Pieces. AddMenuPlayer creates the components first, runs the
 * builders, and only then attaches the listeners that need the complete lists. Lambdas hold Ref
 * handles and test them before use, because they outlive the building code.
 */
#include "scenes/MenuPlayer.h"

#include <string>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/Scene.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/UIFactory.h"
#include "player/DailyRewards.h"
#include "player/NameRules.h"
#include "player/RegistrationManager.h"
#include "player/RegistrationUI.h"
#include "scenes/MenuScene.h"
#include "scenes/PlayerWidgets.h"

using engine::Color;
using engine::Ref;
using engine::Sprite;
using engine::UIFactory;
using engine::UIPlace;
using engine::Vector2;
using menuui::Caption;
using menuui::LocalizedButton;

namespace {

constexpr Color kDim{0, 0, 0, 0.72f};
constexpr Color kCard{0.12f, 0.15f, 0.21f, 1};
constexpr Color kChosen{0.29f, 0.69f, 0.37f, 1};
constexpr Color kError{1.0f, 0.55f, 0.45f, 1};
constexpr Color kCoinGold{0.98f, 0.78f, 0.2f, 1};
constexpr Color kPointsBlue{0.25f, 0.6f, 1.0f, 1};

// Offsets run from the middle of the parent with y upwards: in the 600-high starting grant card,
// 220 puts the title near the top and -200 the button near the bottom.
UIPlace Centred(Vector2 position, Vector2 size) { return UIPlace::At({0.5f, 0.5f}, position, size); }

// A full-screen dimmed layer that takes every click, with a card in the middle; inactive.
engine::Image* Modal(engine::Transform& parent, const std::string& name, Vector2 cardSize, engine::GameObject*& root) {
    engine::Image* dim = UIFactory::CreatePanel(parent, name, {0, 0}, {1, 1}, kDim);
    engine::Image* card = UIFactory::CreatePanel(dim->transform(), "Card", Centred({0, 0}, cardSize), kCard);
    card->sprite = Sprite::RoundedRectangle("PopupCard", 28);
    // The caller gets two handles: the returned card is the parent for content, while root is what
    // must be switched on and off. Toggling only the card would leave the dim layer covering the
    // menu.
    root = &dim->gameObject();
    root->SetActive(false);
    return card;
}

// The line starts empty and is written later through errorText or errorTextRich, to which the two
// panels assign it.
engine::Text* Message(engine::Transform& parent, const std::string& name, float y, int size = 34) {
    engine::Text* text = UIFactory::CreateText(parent, name, "", size, Centred({0, y}, {900, 60}));
    text->color = kError;
    // With rich text off, any markup that ends up in a message is shown as plain characters.
    text->richText = false;
    return text;
}

// Six avatar buttons in a row; a ring marks the chosen one. Returns the rings, by index.
std::vector<Ref<engine::GameObject>> AvatarPicker(engine::Transform& parent, const std::string& name, float y,
                                                  Ref<RegistrationUI> ui) {
    engine::RectTransform* row = UIFactory::CreateRect(parent, name, Centred({0, y}, {900, 140}));
    std::vector<Ref<engine::GameObject>> rings;
    for (int i = 0; i < RegistrationManager::AvatarCount; ++i) {
        // Centres a row of six: x runs from -375 for index 0 to 375 for index 5. Buttons 130 wide
        // on a step of 150 leave gaps of 20, and the outer edges at 440 either side stay inside
        // the 900-wide row. Another avatar count needs a new start value.
        const float x = -375 + 150 * static_cast<float>(i);
        engine::Button* button =
            UIFactory::CreateButton(*row, name + "Avatar" + std::to_string(i), "", Centred({x, 0}, {130, 130}));
        button->GetComponent<engine::Image>()->color = {1, 1, 1, 0.06f};
        playerui::BuildAvatar(button->transform(), "Picture", i, Centred({0, 0}, {110, 110}));
        engine::Image* ring = UIFactory::CreateImage(
            button->transform(), "Chosen", Sprite::Ring("AvatarChosen", 0.12f, kChosen), Centred({0, 0}, {128, 128}));
        // The ring lies over the button as decoration, so it is kept out of hit testing.
        ring->raycastTarget = false;
        // Index 0 is marked until OnAvatarSelected first reports another choice.
        ring->gameObject().SetActive(i == 0);
        rings.emplace_back(&ring->gameObject());
        // The index is captured by value, so each button keeps its own. The click only tells
        // RegistrationUI; the rings are switched by the OnAvatarSelected listener in
        // AddMenuPlayer, which covers both pickers.
        button->onClick.AddPersistentListener([ui, i] {
            if (ui) ui->SetGender(i);
        });
    }
    return rings;
}

engine::InputField* NameField(engine::Transform& parent, const std::string& name, float y) {
    engine::InputField* field = UIFactory::CreateInputField(parent, name, "your name", Centred({0, y}, {640, 90}));
    // Typing stops at the same limit that NameRules defines, so the field and the rules cannot
    // drift apart.
    field->characterLimit = NameRules::MaxNameCharacters;
    if (field->placeholder) menuui::Localize(*field->placeholder->GetComponent<engine::Text>(), "your name");
    // A name typed with markup characters appears exactly as typed instead of being formatted.
    if (field->textComponent) field->textComponent->richText = false;
    return field;
}

// Working state for one AddMenuPlayer call. Both pointers must be set before a builder runs, since
// builders write through them unchecked. The struct dies when the call returns, so listeners must
// copy what they need and not refer to it.
struct Pieces {
    RegistrationUI* ui = nullptr;
    DailyRewards* rewards = nullptr;
    std::vector<Ref<engine::GameObject>> avatarsShown;  // pictures of the player, following renames
    // Each picker appends a full run of AvatarCount rings in avatar order; the ring listener
    // relies on this to turn a position into an avatar.
    std::vector<Ref<engine::GameObject>> rings;         // both pickers
};

// The avatar and name on the top bar, in place of the title: a button that opens the profile.
engine::Button* TopBarChip(engine::Transform& topBar, Pieces& pieces) {
    // The title is only hidden, and a bar without one is accepted.
    if (engine::Transform* title = topBar.Find("Title")) title->gameObject().SetActive(false);
    engine::Button* chip =
        UIFactory::CreateButton(topBar, "PlayerChip", "", UIPlace::At({0, 0.5f}, {220, 0}, {310, 100}));
    chip->GetComponent<engine::Image>()->color = {1, 1, 1, 0.04f};
    pieces.avatarsShown.emplace_back(&playerui::BuildAvatar(chip->transform(), "PlayerAvatar",
                                                            RegistrationManager::CurrentAvatar(),
                                                            UIPlace::At({0, 0.5f}, {8, 0}, {84, 84}))
                                          ->gameObject());
    // A mask keeps any name (a damaged save may hold a very long one) inside the chip.
    engine::RectTransform* clip =
        UIFactory::CreateRect(chip->transform(), "NameClip", UIPlace::At({0, 0.5f}, {100, 0}, {200, 90}));
    clip->gameObject().AddComponent<engine::RectMask2D>();
    // The clip begins at 100, just past the avatar, which spans 8 to 92, and ends at 300 inside
    // the 310-wide chip.
    engine::Text* name =
        UIFactory::CreateText(*clip, "PlayerName", RegistrationManager::CurrentUserName(), 36, UIPlace::Stretch());
    name->alignment = engine::TextAnchor::MiddleLeft;
    name->richText = false;
    name->resizeTextForBestFit = true;
    name->resizeTextMinSize = 20;
    name->resizeTextMaxSize = 36;
    // The name stays on one line instead of wrapping; whatever passes the clip's edge is cut by
    // the mask.
    name->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    // Registers the label with RegistrationUI, so a later name change can reach it; the text set
    // above is just the name at build time.
    pieces.ui->usernameText.emplace_back(name);
    return chip;
}

// The amounts 1000 and 50 are labels only and are not passed to StartingRewardClaim, so a change
// to the grant must be made in both places.
void StartingGrantPopup(engine::Transform& root, Pieces& pieces) {
    engine::GameObject* popup = nullptr;
    engine::Image* card = Modal(root, "StartingRewardPopup", {980, 600}, popup);
    Caption(card->transform(), "Title", "welcome, driver", Centred({0, 220}, {900, 80}), 56);
    Caption(card->transform(), "Text", "your starting grant", Centred({0, 120}, {900, 60}), 38);
    UIFactory::CreateImage(card->transform(), "CoinsIcon", Sprite::Circle("GrantCoins", kCoinGold),
                           Centred({-260, 0}, {110, 110}));
    UIFactory::CreateText(card->transform(), "Coins", "1000", 56, Centred({-110, 0}, {180, 90}));
    UIFactory::CreateImage(card->transform(), "PointsIcon", Sprite::Ring("GrantPoints", 0.45f, kPointsBlue),
                           Centred({90, 0}, {110, 110}));
    UIFactory::CreateText(card->transform(), "Points", "50", 56, Centred({220, 0}, {140, 90}));
    engine::Button* claim =
        LocalizedButton(card->transform(), "StartingRewardClaimButton", "claim", Centred({0, -200}, {380, 110}));
    Ref<DailyRewards> rewards(pieces.rewards);
    Ref<engine::GameObject> popupRef(popup);
    // The pop-up closes even if the rewards component is gone, so the player is not left behind
    // the dimmed layer.
    claim->onClick.AddPersistentListener([rewards, popupRef] {
        if (rewards) rewards->StartingRewardClaim();
        if (popupRef) popupRef->SetActive(false);
    });
    pieces.rewards->StartingReward = popupRef;
}

// The card holds two stretched panels in the same space: the reward with its claim button, and the
// claimed notice with a close button at the same position. Both are left active here, and
// DailyRewards receives them as RewardObject and ObjectDisableOnReward. The icon and heading start
// blank and are handed over too.
void DailyRewardPopup(engine::Transform& root, Pieces& pieces) {
    engine::GameObject* popup = nullptr;
    engine::Image* card = Modal(root, "DailyRewardPopup", {900, 620}, popup);
    Caption(card->transform(), "Title", "daily reward", Centred({0, 230}, {800, 80}), 56);
    engine::RectTransform* reward = UIFactory::CreateRect(card->transform(), "RewardPanel", UIPlace::Stretch());
    engine::Image* icon = UIFactory::CreateImage(*reward, "RewardIcon", {}, Centred({0, 60}, {170, 170}));
    engine::Text* heading = UIFactory::CreateText(*reward, "RewardTitle", "", 48, Centred({0, -90}, {800, 80}));
    engine::Button* claim = LocalizedButton(*reward, "DailyRewardClaimButton", "claim", Centred({0, -220}, {380, 110}));
    engine::RectTransform* claimed = UIFactory::CreateRect(card->transform(), "RewardClaimed", UIPlace::Stretch());
    Caption(*claimed, "RewardClaimedText", "come back tomorrow", Centred({0, 20}, {800, 70}), 44);
    engine::Button* close =
        LocalizedButton(*claimed, "DailyRewardCloseButton", "close", Centred({0, -220}, {380, 110}));

    DailyRewards* rewards = pieces.rewards;
    rewards->DailyRewardsObject = Ref<engine::GameObject>(popup);
    rewards->RewardObject = Ref<engine::GameObject>(&reward->gameObject());
    rewards->ObjectDisableOnReward = Ref<engine::GameObject>(&claimed->gameObject());
    rewards->RewardTitle = Ref<engine::Text>(heading);
    rewards->DailyRewardPopupIcon = Ref<engine::Image>(icon);
    // Index 0 is coins and index 1 is points, in the colours used by the starting grant.
    rewards->AssetsIcons = {Sprite::Circle("RewardCoins", kCoinGold), Sprite::Ring("RewardPoints", 0.45f, kPointsBlue)};
    Ref<DailyRewards> rewardsRef(rewards);
    // Unlike the starting grant's claim, this listener does not hide the pop-up itself; the close
    // button on the claimed panel does that.
    claim->onClick.AddPersistentListener([rewardsRef] {
        if (rewardsRef) rewardsRef->DailyRewardClaim();
    });
    Ref<engine::GameObject> popupRef(popup);
    close->onClick.AddPersistentListener([popupRef] {
        if (popupRef) popupRef->SetActive(false);
    });
}

// There is no close button here, unlike on the profile panel: the only action offered is to
// register. RegistrationUI gets the whole panel as registrationUI, besides the input and the error
// line.
void RegistrationPanel(engine::Transform& root, Pieces& pieces) {
    engine::GameObject* panel = nullptr;
    engine::Image* card = Modal(root, "RegistrationPanel", {1100, 760}, panel);
    Caption(card->transform(), "Title", "choose your driver", Centred({0, 290}, {1000, 80}), 56);
    Ref<RegistrationUI> ui(pieces.ui);
    for (auto& ring : AvatarPicker(card->transform(), "Registration", 130, ui)) pieces.rings.push_back(ring);
    engine::InputField* input = NameField(card->transform(), "NameInput", -40);
    engine::Text* error = Message(card->transform(), "RegistrationError", -130);
    engine::Button* submit =
        LocalizedButton(card->transform(), "RegisterButton", "register", Centred({0, -270}, {420, 110}));
    submit->onClick.AddPersistentListener([ui] {
        if (ui) ui->RegisterUser();
    });
    pieces.ui->nameInput = Ref<engine::InputField>(input);
    pieces.ui->errorText = Ref<engine::Text>(error);
    pieces.ui->registrationUI = Ref<engine::GameObject>(panel);
}

// Returns the hidden panel so that AddMenuPlayer can open it from two buttons. Close discards
// nothing by itself; the fields are reset the next time the panel is opened.
engine::GameObject* ProfilePanel(engine::Transform& root, Pieces& pieces) {
    engine::GameObject* panel = nullptr;
    engine::Image* card = Modal(root, "ProfilePanel", {1100, 800}, panel);
    Caption(card->transform(), "Title", "profile", Centred({0, 320}, {1000, 80}), 56);
    pieces.avatarsShown.emplace_back(&playerui::BuildAvatar(card->transform(), "ProfileAvatar",
                                                            RegistrationManager::CurrentAvatar(),
                                                            Centred({-380, 320}, {90, 90}))
                                          ->gameObject());
    Ref<RegistrationUI> ui(pieces.ui);
    for (auto& ring : AvatarPicker(card->transform(), "Profile", 170, ui)) pieces.rings.push_back(ring);
    engine::InputField* input = NameField(card->transform(), "NameInputRich", 0);
    engine::Text* message = Message(card->transform(), "ProfileMessage", -90);
    engine::Button* save =
        LocalizedButton(card->transform(), "SaveChangesButton", "save changes", Centred({-230, -260}, {400, 110}));
    engine::Button* close =
        LocalizedButton(card->transform(), "CloseProfileButton", "close", Centred({230, -260}, {400, 110}));
    Ref<engine::GameObject> panelRef(panel);
    close->onClick.AddPersistentListener([panelRef] {
        if (panelRef) panelRef->SetActive(false);
    });
    pieces.ui->nameInputRich = Ref<engine::InputField>(input);
    pieces.ui->errorTextRich = Ref<engine::Text>(message);
    // Save gets no click listener here, unlike close; RegistrationUI is given the button instead.
    pieces.ui->SaveChangeBtn = Ref<engine::Button>(save);
    return panel;
}

}  // namespace

void AddMenuPlayer(engine::Scene& scene, engine::Canvas& menuCanvas) {
    Pieces pieces;
    // Both components sit on objects of their own, not on a panel, so hiding a panel does not
    // deactivate them.
    pieces.ui = scene.CreateGameObject("RegistrationUI")->AddComponent<RegistrationUI>();
    pieces.rewards = scene.CreateGameObject("DailyRewards")->AddComponent<DailyRewards>();

    // Without a top bar the chip and wallet are skipped and an error is logged, but the panels are
    // still built and the settings button can still open the profile.
    engine::Transform* topBar = menuCanvas.transform().Find("TopBar");
    engine::Button* chip = nullptr;
    if (topBar) {
        chip = TopBarChip(*topBar, pieces);
        // Under the right end of the bar, clear of the tabs; its parts take no clicks.
        playerui::BuildWalletBar(*topBar, UIPlace{{1, 0}, {1, 0}, {1, 1}, {-20, -4}, {416, 56}});
    } else {
        engine::Debug::LogError("Menu: no top bar for the player's name and wallet");
    }

    // Above the menu and its overlays: these panels ask for the player's attention first.
    engine::Canvas* canvas = UIFactory::CreateCanvas(scene, "PlayerCanvas", 40);
    engine::Transform& root = canvas->transform();
    // Later siblings draw over earlier ones, so this order is also the stacking order: daily
    // reward lowest, then starting grant, profile and registration.
    DailyRewardPopup(root, pieces);
    StartingGrantPopup(root, pieces);
    engine::GameObject* profile = ProfilePanel(root, pieces);
    RegistrationPanel(root, pieces);  // last: on top of the starting grant on a first launch

    Ref<RegistrationUI> ui(pieces.ui);
    Ref<engine::GameObject> profileRef(profile);
    // Shared by the chip and the settings button. Each opening reloads the current name and
    // avatar, so edits abandoned with close do not reappear.
    auto openProfile = [ui, profileRef] {
        if (!ui || !profileRef) return;
        profileRef->SetActive(true);
        if (ui->nameInputRich) ui->nameInputRich->SetText(RegistrationManager::CurrentUserName());
        ui->SetGender(RegistrationManager::CurrentAvatar());
    };
    if (chip) chip->onClick.AddPersistentListener(openProfile);
    if (engine::Transform* settings = menuCanvas.transform().Find("Panels/SettingsPanel"))
        LocalizedButton(*settings, "ProfileButton", "profile", UIPlace::At({1, 1}, {-15, -80}, {180, 84}))
            ->onClick.AddPersistentListener(openProfile);
    else
        engine::Debug::LogError("Menu: no settings panel for the profile button");

    // Copied after the last builder has run: an earlier copy would miss pictures, and a reference
    // would dangle once Pieces is gone.
    auto shown = pieces.avatarsShown;
    pieces.ui->OnAvatarChanged.AddPersistentListener([shown](int avatar) {
        for (const auto& picture : shown)
            if (picture) playerui::ShowAvatar(*picture, avatar);
    });
    auto rings = pieces.rings;
    // The remainder maps a position in the joined list to an avatar. With six avatars, choosing 2
    // lights rings 2 and 8, one in each picker, and turns the others off.
    pieces.ui->OnAvatarSelected.AddPersistentListener([rings](int avatar) {
        for (std::size_t i = 0; i < rings.size(); ++i)
            if (rings[i]) rings[i]->SetActive(static_cast<int>(i) % RegistrationManager::AvatarCount == avatar);
    });
}
