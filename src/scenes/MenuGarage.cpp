/*
 * Builds the menu's truck garage as one object tree that stays inactive until the menu's
 * GarageButton opens it. BuildMenuGarage runs the Build functions in a fixed order, and they pass
 * results on through the Garage component: the showroom supplies trucks and camera, the main panel
 * turns those trucks into sale entries and supplies the canvas group that the parts screen needs,
 * and the paint shop repaints the trucks. Position in the truck list doubles as model index
 * throughout. Button callbacks hold a Ref to the Garage and check it when clicked.
 */
#include "scenes/MenuGarage.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/AssetsManagers.h"
#include "core/PrefKeysManager.h"
#include "core/PrefsStore.h"
#include "core/SaveNotice.h"
#include "garage/CarSelection.h"
#include "garage/DetailsUI.h"
#include "garage/GarageCamera.h"
#include "garage/PartsManager.h"
#include "garage/PartsManagerUI.h"
#include "garage/PurchaseObject.h"
#include "garage/PurchaseObjectUi.h"
#include "garage/SelectionManager.h"
#include "garage/UpgradeSystem.h"
#include "garage/UpgradesUI.h"
#include "garage/VehicleUpgrades.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitive.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/ButtonHotkey.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"
#include "platform/vehicle/VehicleController.h"
#include "scenes/DrivingSceneTemplates.h"
#include "scenes/GaragePaint.h"
#include "scenes/MenuScene.h"
#include "scenes/PlayerWidgets.h"
#include "shell/Menu.h"
#include "shell/UIScreenFader.h"

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::UIFactory;
using engine::UIPlace;
using engine::Vector2;
using engine::Vector3;
using menuui::Caption;
using menuui::LocalizedButton;

namespace {

constexpr Color kCard{0.1f, 0.12f, 0.17f, 0.92f};
constexpr Color kBar{0.04f, 0.05f, 0.08f, 0.9f};
constexpr Color kBuy{0.29f, 0.69f, 0.37f, 1};
constexpr Color kLock{0.55f, 0.12f, 0.12f, 0.92f};
constexpr Color kDim{0, 0, 0, 0.7f};
constexpr Color kBarBack{0.2f, 0.22f, 0.28f, 1};
constexpr Color kBarFill{0.95f, 0.7f, 0.15f, 1};

// Both anchors sit on one point and the pivot is the middle, so position says where the element's
// centre goes: x 110 with width 140 covers 40 to 180 from the anchor.
UIPlace Centred(Vector2 anchor, Vector2 position, Vector2 size) {
    return {anchor, anchor, {0.5f, 0.5f}, position, size};
}

// Turns its object about the vertical axis: the showroom's turntable.
class Turntable : public engine::Component {
public:
    // At 6 degrees a second a full turn takes a minute.
    float degreesPerSecond = 6;

protected:
    // Scaled by the frame time, so the speed does not depend on the frame rate.
    void Update() override { transform().Rotate({0, degreesPerSecond * engine::Time::deltaTime(), 0}); }
};

// The blur overlay's look: this renderer draws UI without shaders, so the overlay is a veil whose
// strength follows the material's "_Opacity" (and a touch of "_Size").
class BlurVeil : public engine::Component {
public:
    std::shared_ptr<engine::Material> material;

protected:
    void LateUpdate() override {
        auto* image = GetComponent<engine::Image>();
        if (!image || !material) return;
        const float opacity = material->GetFloat("_Opacity"), size = material->GetFloat("_Size");
        // Opacity 0.3 with size 20 gives 0.6 + 0.1 = 0.7. Opacity 0.5 already reaches 1, and the
        // cap holds larger sums there.
        image->color.a = std::min(1.0f, opacity * 2.0f + size / 200.0f);
    }
};

// Receives the paint shop's "GetPurchaseObject": shows the colour on the trucks while it is on
// display, bought or not (a preview); the saved colour comes back when the shop closes.
class PaintPreview : public engine::Component {
public:
    std::function<void(int)> paintAll;
    Ref<SelectionManager> shop;

    void OnMessage(std::string_view name, const std::any& argument) override {
        if (name != "GetPurchaseObject" || !paintAll || !shop) return;
        // The pointer form of any_cast gives null when the argument holds another type, so a
        // message with a different payload is ignored instead of throwing. The type must match
        // exactly: the sender has to pass a PurchaseObject pointer.
        auto* const* item = std::any_cast<PurchaseObject*>(&argument);
        if (!item || !*item) return;
        // Turns the object back into its list position, which then serves as the paint choice.
        // This needs the shop's list to be in the order of Colours(), the order in which
        // BuildPaint creates the swatches.
        for (std::size_t i = 0; i < shop->objects.size(); ++i)
            if (shop->objects[i].get() == *item) paintAll(static_cast<int>(i));
    }
};

// The garage's shared state and its screens' wiring, on the garage's root object.
class Garage : public engine::Component {
public:
    Ref<GameObject> root;
    Ref<engine::Canvas> menuCanvas;
    Ref<CarSelection> showroom;
    Ref<GarageCamera> camera;
    Ref<engine::CanvasGroup> gears;
    Ref<GameObject> upgradesPanel, paintPanel, selectedMark;
    Ref<Pluginss::UIScreenFader> moneyShort;
    Ref<PartsManagerUI> partsUI;
    Ref<SelectionManager> paintShop;
    std::vector<Ref<GameObject>> trucks;
    // Row i stands for part i of the truck on display. The widgets stay the same and RefreshParts
    // fills them anew for another truck.
    struct PartRow {
        Ref<GameObject> row;
        Ref<engine::Text> name, price;
        Ref<engine::Button> buy, view;
    };
    std::vector<PartRow> partRows;

    // Changes the look without saving anything, which is why both the preview and the return to
    // the saved colour can use it. The truck's position is passed as its model, so Apply can find
    // the factory colour.
    void PaintAll(int choice) {
        for (std::size_t i = 0; i < trucks.size(); ++i)
            if (trucks[i]) garagepaint::Apply(*trucks[i], static_cast<int>(i), choice);
    }
    // NextCar() is read here as the truck on display. The result is null when there is no
    // showroom, no vehicle, no truck object or no PartsManager on it, and callers must check.
    PartsManager* ShownParts() const {
        if (!showroom || showroom->Vehicles.empty() || !showroom->NextCar().CarObject) return nullptr;
        return showroom->NextCar().CarObject->GetComponent<PartsManager>();
    }
    // The mark needs two things: the truck on display is unlocked, and its index is the saved one.
    // With nothing saved, index 0 counts as selected. It has to run again whenever the display or
    // the selection changes.
    void RefreshSelected() {
        if (!showroom || !selectedMark || showroom->Vehicles.empty()) return;
        const int current = Pluginss::PrefsStore::GetInt(Pluginss::PrefKeysManager::CURRENT_CAR_KEY, 0);
        selectedMark->SetActive(!showroom->NextCar().IsLocked() && current == showroom->CurrentSelection());
    }
    void RefreshParts() {
        PartsManager* parts = ShownParts();
        for (std::size_t i = 0; i < partRows.size(); ++i) {
            PartRow& r = partRows[i];
            // A truck with two parts fills the first two rows and hides the third; one without a
            // PartsManager hides them all. Parts beyond the last row are not listed.
            const bool shown = parts && i < parts->PartsInventory.size();
            if (r.row) r.row->SetActive(shown);
            if (!shown) continue;
            const PartsManager::Part& part = parts->PartsInventory[i];
            // Ownership is looked up anew by part ID on each refresh, so a purchase shows as soon
            // as this runs again.
            const bool owned = PartsManager::IsPartUnlocked(part.ID());
            if (r.name) r.name->text = part.PartName;
            if (r.price) r.price->text = owned ? "owned" : std::to_string(part.PartPrice);
            if (r.buy) r.buy->gameObject().SetActive(!owned);
        }
    }
    // An overlay panel over the showroom: the main panel stops taking clicks (and its Escape).
    void Overlay(const Ref<GameObject>& panel, bool show) {
        if (panel) panel->SetActive(show);
        if (gears) gears->interactable = !show;
    }
    void Open() {
        if (root) root->SetActive(true);
        if (menuCanvas) menuCanvas->gameObject().SetActive(false);
        // Fog and ambient light belong to the render settings, not to the garage's objects, so
        // activating the root does not bring them along and they are set at each opening.
        engine::RenderSettings::SetFog(false);
        engine::RenderSettings::SetAmbientMode(engine::AmbientMode::Flat);
        engine::RenderSettings::SetAmbientLight({0.45f, 0.47f, 0.52f, 1});
        if (auto* menu = engine::FindObjectOfType<Menu>()) menu->ShowBannerInGarage();
        RefreshSelected();
    }
    // Swaps the two views back: the menu's canvas comes on and the whole garage tree, with its
    // camera and light, goes off.
    void Close() {
        if (menuCanvas) menuCanvas->gameObject().SetActive(true);
        if (root) root->SetActive(false);
        if (auto* menu = engine::FindObjectOfType<Menu>()) menu->HideBannerInGarage();
    }
};

// Depth first, with an object tested before its children; where names repeat, the first match in
// child order wins. Null means the name is nowhere in the tree.
engine::Transform* FindDeep(engine::Transform& root, const std::string& name) {
    if (root.gameObject().name == name) return &root;
    for (engine::Transform* child : root.Children())
        if (engine::Transform* found = FindDeep(*child, name)) return found;
    return nullptr;
}

// A button labelled with keyword `id` (or with `id` itself, unlocalized, for a symbol).
engine::Button* ButtonWith(engine::Transform& parent, const std::string& name, const std::string& id,
                           const UIPlace& place, std::function<void()> onClick, Color color = UIFactory::kButtonColor) {
    // One byte, not one visible character, marks a symbol: "<" and ">" qualify, but a symbol that
    // takes several bytes in UTF-8 would be looked up as a keyword.
    const bool symbol = id.size() == 1;
    engine::Button* button =
        symbol ? UIFactory::CreateButton(parent, name, id, place) : LocalizedButton(parent, name, id, place);
    if (auto* image = button->GetComponent<engine::Image>()) image->color = color;
    button->onClick.AddPersistentListener(std::move(onClick));
    return button;
}

// The text is used exactly as given, with no keyword lookup, unlike Caption.
engine::Text* Label(engine::Transform& parent, const std::string& name, const std::string& text, int size,
                    const UIPlace& place, engine::TextAnchor align = engine::TextAnchor::MiddleLeft) {
    engine::Text* label = UIFactory::CreateText(parent, name, text, size, place);
    label->alignment = align;
    return label;
}

// ---- the showroom's world ----

void BuildShowroom(engine::Scene& scene, Garage& g, GameObject& root) {
    GameObject* light = scene.CreateGameObject("GarageLight", &root.transform());
    light->transform().SetRotation(engine::Quaternion::Euler(50, -35, 0));
    auto* sun = light->AddComponent<engine::Light>();
    sun->type = engine::LightType::Directional;
    sun->intensity = 1.1f;
    sun->shadows = engine::LightShadows::Soft;

    GameObject* floor = engine::CreatePrimitive(scene, engine::PrimitiveType::Plane, "GarageFloor", &root.transform());
    floor->transform().SetLocalScale({6, 1, 6});
    floor->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(
        engine::Material::Create("Standard", "GarageFloor", {0.22f, 0.23f, 0.26f, 1}));

    GameObject* table = scene.CreateGameObject("Turntable", &root.transform());
    // The disc and the trucks are children of this object and turn with it, while the camera,
    // light and floor hang on the root and stand still.
    table->AddComponent<Turntable>();
    GameObject* disc =
        engine::CreatePrimitive(scene, engine::PrimitiveType::Cylinder, "TurntableDisc", &table->transform());
    disc->transform().SetLocalPosition({0, 0.02f, 0});
    disc->transform().SetLocalScale({13, 0.02f, 13});
    disc->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(
        engine::Material::Create("Standard", "Turntable", {0.36f, 0.38f, 0.42f, 1}));

    // Read once and used for the whole line-up, because the choice applies to every truck.
    // SavedChoice has already replaced an unusable value with the factory colour.
    const int paint = garagepaint::SavedChoice();
    const auto& models = DrivingSceneTemplates::TruckModels();
    for (int i = 0; i < static_cast<int>(models.size()); ++i) {
        GameObject* truck = DrivingSceneTemplates::BuildTruck(scene, i, &table->transform());
        // A display model: it stands still, its engine off, outside the physics' play.
        truck->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        if (auto* vehicle = truck->GetComponent<engine::VehicleController>()) {
            vehicle->startEngineOnAwake = false;
            vehicle->isPlayerVehicle = false;
            vehicle->SetEnabled(false);
        }
        truck->transform().SetLocalPosition({0, 0, 0.3f});
        garagepaint::Apply(*truck, i, paint);
        // The trucks share one spot on the turntable, so they start hidden and the showroom's
        // selection brings one out.
        truck->SetActive(false);
        // Added in model order. BuildGears, PaintAll and the details panel use the position in
        // this list as the model index, so no model may be skipped here.
        g.trucks.emplace_back(truck);
    }

    GameObject* cameraObject = scene.CreateGameObject("GarageCamera", &root.transform());
    cameraObject->transform().SetPosition({-8.5f, 4.2f, 8.0f});
    cameraObject->transform().LookAt({0, 1.4f, 0});
    auto* cam = cameraObject->AddComponent<engine::Camera>();
    cam->fieldOfView = 45;
    cam->nearClipPlane = 0.3f;
    cam->farClipPlane = 200;
    cam->clearFlags = engine::CameraClearFlags::SolidColor;
    cam->backgroundColor = {0.1f, 0.11f, 0.14f, 1};
    // An unmoving target for the orbiting camera; aiming at the turntable or a truck would tie it
    // to something that turns.
    GameObject* spot = scene.CreateGameObject("TruckSpot", &root.transform());
    auto* orbit = cameraObject->AddComponent<GarageCamera>();
    orbit->target = &spot->transform();
    orbit->lookingAtDistance = 6.0f;
    g.camera = orbit;
}

// ---- the money-short panel: a fader over the whole garage ----

void BuildMoneyShort(Garage& g, engine::Transform& canvas) {
    engine::RectTransform* panel = UIFactory::CreateRect(canvas, "MoneyNotEnoughUI", UIPlace::Stretch());
    engine::Image* screen = UIFactory::CreatePanel(panel->transform(), "Screen", {0, 0}, {1, 1}, kDim);
    screen->gameObject().AddComponent<engine::CanvasGroup>()->alpha = 0;
    engine::Image* card =
        UIFactory::CreatePanel(screen->transform(), "MoneyShortCard", Centred({0.5f, 0.5f}, {0, 0}, {900, 420}), kCard);
    Caption(card->transform(), "MoneyShortText", "not enough money", UIPlace::At({0.5f, 1}, {0, -80}, {820, 90}), 56);
    // The fader sits on the outer panel, which stays active, while the Screen child below it is
    // what gets switched off. On the Screen itself it would be disabled along with it.
    auto* fader = panel->gameObject().AddComponent<Pluginss::UIScreenFader>();
    fader->disableAndEnableAfterFade = true;
    fader->Speed = 6;
    Ref<Pluginss::UIScreenFader> faderRef(fader);
    ButtonWith(card->transform(), "MoneyShortOkButton", "ok", UIPlace::At({0.5f, 0}, {0, 60}, {360, 110}),
               [faderRef] {
                   if (faderRef) faderRef->FadeOut();
               })
        ->gameObject()
        .AddComponent<engine::ButtonHotkey>()
        ->key = engine::KeyCode::Return;
    screen->gameObject().SetActive(false);
    // Shared by two buyers: a failed part purchase fades it in, and BuildMenuGarage gives its
    // object to the showroom for trucks.
    g.moneyShort = fader;
}

// ---- the main panel: browsing, lock and price, buy, select, details ----

void BuildGears(Garage& g, engine::Transform& canvas, std::shared_ptr<engine::Material> blurMaterial) {
    engine::RectTransform* panel = UIFactory::CreateRect(canvas, "GearsPanel", UIPlace::Stretch());
    // This group is the switch for the whole main panel: Overlay turns its interactable flag off
    // under the upgrades and paint panels, and BuildParts hands it to the parts screen.
    g.gears = panel->gameObject().AddComponent<engine::CanvasGroup>();
    engine::Transform& p = panel->transform();

    engine::Image* top =
        UIFactory::CreatePanel(p, "GarageTopBar", UIPlace{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 120}}, kBar);
    // The callbacks below copy this Ref, so a click that arrives after the garage is gone does
    // nothing.
    Ref<Garage> gp(&g);
    ButtonWith(top->transform(), "CloseGarageButton", "back", UIPlace::At({0, 0.5f}, {30, 0}, {200, 84}),
               [gp] {
                   if (gp) gp->Close();
               })
        ->gameObject()
        .AddComponent<engine::ButtonHotkey>()
        ->key = engine::KeyCode::Escape;
    Caption(top->transform(), "GarageTitle", "garage", UIPlace::At({0.5f, 0.5f}, {0, 0}, {600, 90}), 56);

    auto* showroom = panel->gameObject().AddComponent<CarSelection>();
    g.showroom = showroom;
    const auto& models = DrivingSceneTemplates::TruckModels();
    for (std::size_t i = 0; i < g.trucks.size(); ++i) {
        CarSelection::Car car;
        car.CarObject = g.trucks[i];
        // The truck's upgrade record supplies its ID, price and currency. Without a record the
        // object's name serves as ID and the price is 0 in Money.
        auto* record = g.trucks[i]->GetComponent<VehicleUpgrades>();
        car.ID = record ? record->ModelName : g.trucks[i]->name;
        car.Price = record ? record->Price : 0;
        car.PriceType = record ? record->Currency : Pluginss::Assets::Money;
        // A model with a price starts locked and one priced 0 is available from the start. This
        // reads the model table while Price above comes from the record, so the two have to agree
        // for each truck.
        car.DefaultLockStatus = models[i].price > 0;
        showroom->Vehicles.push_back(car);
    }

    Ref<CarSelection> sel(showroom);
    showroom->PreviousBtn = ButtonWith(p, "PreviousButton", "<", Centred({0, 0.5f}, {110, -80}, {140, 200}), [sel] {
        if (sel) sel->Previous();
    });
    showroom->NextBtn = ButtonWith(p, "NextButton", ">", Centred({1, 0.5f}, {-110, -80}, {140, 200}), [sel] {
        if (sel) sel->Next();
    });
    menuui::LabelOf(*showroom->PreviousBtn).fontSize = 80;
    menuui::LabelOf(*showroom->NextBtn).fontSize = 80;

    // The lock overlay: price and the buy button; the select button in its place once bought.
    engine::Image* lock = UIFactory::CreatePanel(p, "LockUI", Centred({0.5f, 0}, {0, 120}, {700, 170}), kLock);
    Caption(lock->transform(), "LockedText", "locked", UIPlace::At({0, 1}, {30, -15}, {300, 70}), 40)->alignment =
        engine::TextAnchor::MiddleLeft;
    showroom->PriceText = Label(lock->transform(), "PriceText", "", 64, UIPlace::At({0, 0}, {30, 20}, {330, 90}));
    ButtonWith(
        lock->transform(), "BuyButton", "buy", UIPlace::At({1, 0.5f}, {-30, 0}, {300, 130}),
        [sel] {
            if (sel) sel->BuyThisCar();
        },
        kBuy);
    showroom->LockUI = &lock->gameObject();

    engine::Button* select = ButtonWith(
        p, "SelectButton", "select", Centred({0.5f, 0}, {0, 110}, {420, 130}),
        [sel, gp] {
            // The selection is stored first because RefreshSelected compares the truck on display
            // with the stored index.
            if (sel) sel->SelectThisCar();
            if (gp) gp->RefreshSelected();
        },
        kBuy);
    showroom->SelectButton = &select->gameObject();
    engine::Text* mark = Caption(p, "SelectedMark", "selected", Centred({0.5f, 0}, {0, 220}, {420, 70}), 40);
    mark->color = kBuy;
    g.selectedMark = &mark->gameObject();

    // The details of the truck on display.
    engine::Image* details =
        UIFactory::CreatePanel(p, "DetailsPanel", UIPlace::At({0, 1}, {30, -140}, {520, 372}), kCard);
    auto* detailsUI = details->gameObject().AddComponent<DetailsUI>();
    const char* rows[] = {"Model", "Company", "Class", "DriveType", "Rank", "Price"};
    for (int i = 0; i < 6; ++i) {
        // Rows run from -24 to -304 in steps of 56, which is also their height, so they touch
        // without overlapping. A seventh would not fit the panel's 372.
        const float y = -24 - 56 * static_cast<float>(i);
        Label(details->transform(), std::string(rows[i]) + "Caption", rows[i], 34,
              UIPlace::At({0, 1}, {25, y}, {200, 56}));
        engine::Text* value = Label(details->transform(), std::string(rows[i]) + "Text", "", i == 0 ? 44 : 36,
                                    UIPlace::At({1, 1}, {-25, y}, {280, 56}), engine::TextAnchor::MiddleRight);
        // Pairs captions with fields by position, so this order must match rows[] above; swapping
        // one side alone would put values under the wrong captions.
        Ref<engine::Text>* fields[] = {&detailsUI->Model,     &detailsUI->Company, &detailsUI->Class,
                                       &detailsUI->DriveType, &detailsUI->Rank,    &detailsUI->Price};
        *fields[i] = value;
    }

    // The screens of the truck on display, two each side of the lock overlay.
    struct Screen {
        const char* name;
        const char* id;
        UIPlace place;
        std::function<void()> onClick;
    };
    const Screen screens[] = {
        {"UpgradesButton", "upgrades", UIPlace::At({0, 0}, {30, 40}, {260, 100}),
         [gp] {
             if (gp) gp->Overlay(gp->upgradesPanel, true);
         }},
        {"PartsButton", "parts", UIPlace::At({0, 0}, {310, 40}, {260, 100}),
         [gp] {
             if (!gp) return;
             // Refreshed before the menu is shown, because the rows may still hold the parts of a
             // truck displayed earlier.
             gp->RefreshParts();
             if (gp->partsUI) gp->partsUI->GoToSelectMenu("");
         }},
        {"PaintButton", "paint", UIPlace::At({1, 0}, {-310, 40}, {260, 100}),
         [gp] {
             if (gp) gp->Overlay(gp->paintPanel, true);
         }},
        {"DriveButton", "free drive", UIPlace::At({1, 0}, {-30, 40}, {260, 100}),
         [] {
             if (auto* menu = engine::FindObjectOfType<Menu>()) menu->LoadLevel();
         }},
    };
    for (const Screen& screen : screens) ButtonWith(p, screen.name, screen.id, screen.place, screen.onClick);

    engine::Image* blur = UIFactory::CreatePanel(p, "Blur", {0, 0}, {1, 1}, {0.75f, 0.8f, 0.9f, 0});
    // The veil stretches over the whole panel, so it must not catch clicks, or the buttons beneath
    // would stop responding.
    blur->raycastTarget = false;
    // The veil and the showroom share one material: what the showroom writes to its opacity and
    // size, the veil reads as its strength. The pointer is copied here and moved away a few lines
    // down, so this line has to come first.
    blur->gameObject().AddComponent<BlurVeil>()->material = blurMaterial;
    blur->gameObject().SetActive(false);
    showroom->Blur = &blur->gameObject();
    showroom->BlurMaterial = std::move(blurMaterial);

    // Runs with the index of the truck that came on display. The rank is simply the position
    // counted from 1, so index 0 shows "1". An index outside the model table makes at() throw.
    showroom->OnCarShown = [gp, detailsUI = Ref<DetailsUI>(detailsUI)](int index) {
        const auto& m = DrivingSceneTemplates::TruckModels().at(static_cast<std::size_t>(index));
        if (detailsUI)
            detailsUI->ChangeUI(engine::EnumName(m.company), std::nullopt, engine::EnumName(m.vehicleClass), "RWD",
                                std::to_string(index + 1), std::nullopt, {}, {});
        if (gp) gp->RefreshSelected();
    };
}

// ---- the upgrades screen: ten rows ----

void BuildUpgrades(Garage& g, engine::Transform& canvas, GameObject& root) {
    // Sits on the garage's root, not on the panel, so hiding the upgrades panel does not switch it
    // off.
    auto* system = root.AddComponent<UpgradeSystem>();
    system->Upgrades = UpgradeSystem::DefaultItems();

    engine::Image* panel =
        UIFactory::CreatePanel(canvas, "UpgradesPanel", UIPlace::At({1, 0.5f}, {-30, -40}, {1000, 860}), kCard);
    Caption(panel->transform(), "UpgradesTitle", "upgrades", UIPlace::At({0.5f, 1}, {0, -20}, {600, 70}), 48);
    int row = 0;
    // One row per enum value, so a new upgrade type gets its row by itself.
    for (UpgradeSystem::UpgradeTypes type : engine::EnumValues<UpgradeSystem::UpgradeTypes>()) {
        const std::string name = "UpgradeRow" + engine::EnumName(type);
        // Row 0 is at -100 and row 9 at -694; the step of 66 leaves 6 between rows 60 high. The
        // panel's height is set for ten rows, so more of them would run into the close button.
        engine::RectTransform* r = UIFactory::CreateRect(
            panel->transform(), name, UIPlace::At({0.5f, 1}, {0, -100 - 66 * static_cast<float>(row)}, {940, 60}));
        auto* ui = r->gameObject().AddComponent<UpgradesUI>();
        ui->TypeOfUpgrade = type;
        ui->TitleText = Label(r->transform(), "TitleText", "", 34, UIPlace::At({0, 0.5f}, {0, 0}, {260, 56}));
        UIFactory::CreatePanel(r->transform(), "BarBack", UIPlace::At({0, 0.5f}, {270, 0}, {360, 26}), kBarBack)
            ->raycastTarget = false;
        // Covers the same rectangle as BarBack and is created after it, so the filled share is
        // drawn over the empty bar. It starts at 0.
        engine::Image* bar =
            UIFactory::CreatePanel(r->transform(), "Bar", UIPlace::At({0, 0.5f}, {270, 0}, {360, 26}), kBarFill);
        bar->raycastTarget = false;
        bar->type = engine::Image::Type::Filled;
        bar->fillMethod = engine::Image::FillMethod::Horizontal;
        bar->SetFillAmount(0);
        ui->ProgessBar = bar;
        ui->PriceText = Label(r->transform(), "PriceText", "", 34, UIPlace::At({0, 0.5f}, {650, 0}, {160, 56}),
                              engine::TextAnchor::MiddleRight);
        engine::Button* plus =
            UIFactory::CreateButton(r->transform(), "UpgradeButton", "+", UIPlace::At({1, 0.5f}, {0, 0}, {110, 56}));
        if (auto* image = plus->GetComponent<engine::Image>()) image->color = kBuy;
        // No click listener is added in this function; the row's UpgradesUI is given the button
        // instead.
        ui->UpgradeButton = plus;
        ++row;
    }
    Ref<Garage> gp(&g);
    ButtonWith(panel->transform(), "CloseUpgradesButton", "close", UIPlace::At({0.5f, 0}, {0, 20}, {300, 80}),
               [gp] {
                   if (gp) gp->Overlay(gp->upgradesPanel, false);
               })
        ->gameObject()
        .AddComponent<engine::ButtonHotkey>()
        ->key = engine::KeyCode::Escape;
    panel->gameObject().SetActive(false);
    g.upgradesPanel = &panel->gameObject();
}

// ---- cosmetic parts: the selection panel of the truck on display ----

void BuildParts(Garage& g, engine::Transform& canvas, GameObject& root) {
    engine::Image* panel =
        UIFactory::CreatePanel(canvas, "PartsPanel", UIPlace::At({1, 0.5f}, {-30, -40}, {900, 520}), kCard);
    auto* group = panel->gameObject().AddComponent<engine::CanvasGroup>();
    // Hidden through its canvas group, not by deactivating it, because PartsManagerUI is handed
    // groups to switch between. Alpha alone would leave an invisible panel that still takes
    // clicks, hence the two flags as well.
    group->alpha = 0;
    group->interactable = group->blocksRaycasts = false;
    Caption(panel->transform(), "PartsTitle", "parts", UIPlace::At({0.5f, 1}, {0, -20}, {600, 70}), 48);
    Ref<Garage> gp(&g);
    // Three rows, 100 apart, at -110, -210 and -310. A truck with more parts needs more rows here,
    // as RefreshParts fills no others.
    for (int i = 0; i < 3; ++i) {
        engine::RectTransform* r =
            UIFactory::CreateRect(panel->transform(), "PartRow" + std::to_string(i),
                                  UIPlace::At({0.5f, 1}, {0, -110 - 100 * static_cast<float>(i)}, {840, 90}));
        Garage::PartRow row;
        row.row = &r->gameObject();
        row.name = Label(r->transform(), "PartName", "", 34, UIPlace::At({0, 0.5f}, {0, 0}, {380, 80}));
        row.price = Label(r->transform(), "PartPrice", "", 34, UIPlace::At({0, 0.5f}, {380, 0}, {130, 80}),
                          engine::TextAnchor::MiddleRight);
        // The callback keeps the row number, not a part, so it acts on whichever truck is on
        // display at the click. Inventories differ in length, which is why the number is checked
        // against the current one.
        row.view =
            ButtonWith(r->transform(), "ViewPartButton", "view", UIPlace::At({1, 0.5f}, {-170, 0}, {140, 80}), [gp, i] {
                PartsManager* parts = gp ? gp->ShownParts() : nullptr;
                if (!parts || i >= static_cast<int>(parts->PartsInventory.size()) || !gp->camera) return;
                const auto& objects = parts->PartsInventory[static_cast<std::size_t>(i)].Objects;
                if (objects.empty() || !objects.front()) return;
                // The part's first object stands for the whole part. A child named Focus lets it
                // choose the point to look at; without one the camera looks at the object itself.
                engine::Transform* focus = objects.front()->transform().Find("Focus");
                gp->camera->LookAt(focus ? focus : &objects.front()->transform());
            });
        row.buy = ButtonWith(
            r->transform(), "BuyPartButton", "buy", UIPlace::At({1, 0.5f}, {0, 0}, {150, 80}),
            [gp, i] {
                PartsManager* parts = gp ? gp->ShownParts() : nullptr;
                if (!parts || i >= static_cast<int>(parts->PartsInventory.size())) return;
                // A false result brings up the money-short screen and a true one leads to the save
                // notice.
                if (!parts->PurchasePart(parts->PartsInventory[static_cast<std::size_t>(i)].ID())) {
                    if (gp->moneyShort) gp->moneyShort->FadeIn();
                } else if (gp->showroom) {
                    Pluginss::SaveNotice::Show(&gp->showroom->gameObject());  // only when it could not be saved
                }
                // Runs after either outcome; after a purchase it is what changes the price to
                // "owned" and removes the buy button.
                gp->RefreshParts();
            },
            kBuy);
        g.partRows.push_back(row);
    }
    engine::Button* back =
        ButtonWith(panel->transform(), "PartsBackButton", "back", UIPlace::At({0.5f, 0}, {0, 20}, {300, 80}), [gp] {
            if (gp && gp->partsUI) gp->partsUI->GoBack();
        });
    back->gameObject().AddComponent<engine::ButtonHotkey>()->key = engine::KeyCode::Escape;

    auto* ui = root.AddComponent<PartsManagerUI>();
    // The main panel's group must exist by now, so BuildGears has to run before this function.
    ui->GearsCanvas = g.gears;
    ui->SelectItemCanvas = group;
    g.partsUI = ui;
}

// ---- the paint shop: a purchasable list under its own key ----

engine::Prefab PaintEntry() {
    return engine::Prefab("PaintEntry", [](engine::Scene&, engine::Transform* parent) -> GameObject* {
        // The tile's cell is worked out from its parent's children, so without a parent there is
        // nothing to build.
        if (!parent) return nullptr;
        // Counted before the new tile is added, so it is the tile's own index in a grid three
        // wide. Index 4 gives column 1 and row 1, at (290, -150). The parent must hold nothing but
        // tiles, or the cells shift.
        const float index = static_cast<float>(parent->childCount());
        engine::Image* tile = UIFactory::CreatePanel(
            *parent, "PaintEntry",
            UIPlace::At({0, 1}, {20 + 270 * std::fmod(index, 3.0f), -20 - 130 * std::floor(index / 3)}, {250, 115}),
            {0, 0, 0, 1});
        auto* ui = tile->gameObject().AddComponent<PurchaseObjectUi>();
        ui->ObjectIconElemennt =
            UIFactory::CreateImage(tile->transform(), "Swatch", {}, UIPlace::At({0, 0.5f}, {12, 0}, {70, 70}));
        ui->NameText = Label(tile->transform(), "NameText", "", 30, UIPlace::At({0, 1}, {92, -6}, {150, 50}));
        ui->PriceText = Label(tile->transform(), "PriceText", "", 28, UIPlace::At({0, 0}, {92, 8}, {150, 44}));
        ui->LockIconElemennt = UIFactory::CreateImage(tile->transform(), "LockIcon",
                                                      engine::Sprite::Circle("PaintLock", {0.8f, 0.2f, 0.2f, 1}),
                                                      UIPlace::At({1, 1}, {-8, -8}, {24, 24}));
        ui->LockedColor = {0.3f, 0.3f, 0.34f, 1};
        ui->UnlockedColor = {0.16f, 0.36f, 0.22f, 1};
        // The swatch and the lock icon lie on top of the tile; with their raycasts off, a click on
        // them reaches the tile itself.
        for (engine::Transform* child : tile->transform().Children())
            if (auto* graphic = child->gameObject().GetComponent<engine::Image>()) graphic->raycastTarget = false;
        return &tile->gameObject();
    });
}

void BuildPaint(Garage& g, engine::Transform& canvas) {
    engine::Image* panel =
        UIFactory::CreatePanel(canvas, "PaintPanel", UIPlace::At({1, 0.5f}, {-30, -40}, {860, 640}), kCard);
    Caption(panel->transform(), "PaintTitle", "paint", UIPlace::At({0.5f, 1}, {0, -20}, {600, 70}), 48);
    engine::RectTransform* list =
        UIFactory::CreateRect(panel->transform(), "PaintList", UIPlace::At({0, 1}, {10, -90}, {840, 400}));

    engine::RectTransform* shopObject =
        UIFactory::CreateRect(panel->transform(), "PaintShop", UIPlace::At({0, 0}, {30, 30}, {110, 110}));
    const auto& colours = garagepaint::Colours();
    // Created in the order of Colours(), so that a swatch's position among the shop's objects
    // equals the choice that is saved and painted.
    for (std::size_t i = 0; i < colours.size(); ++i) {
        // Each colour's own object: a large swatch beside the buy controls while it is on display.
        const Color shown = i == 0 ? Color{0.5f, 0.5f, 0.5f, 1} : colours[i].color;
        engine::Image* swatch =
            UIFactory::CreatePanel(shopObject->transform(), "Paint " + colours[i].name, UIPlace::Stretch(), shown);
        auto* item = swatch->gameObject().AddComponent<PurchaseObject>();
        // Also the key of the lock flag that SavedChoice checks, so it must be the id from the
        // colour list and not the display name.
        item->ID = colours[i].id;
        item->Name = colours[i].name;
        item->Price = colours[i].price;
        // The factory colour is free and open from the start, which matches SavedChoice accepting
        // 0 without looking at a lock flag.
        item->defaultUnlocked = i == 0;
        item->ObjectIcon = engine::Sprite::Rectangle("Paint" + colours[i].name, shown);
        swatch->gameObject().SetActive(false);
    }
    auto* shop = shopObject->gameObject().AddComponent<SelectionManager>();
    // The same key that SavedChoice reads; with another one the shop's selection would not reach
    // the trucks.
    shop->Key = garagepaint::PaintSelectionKey;
    shop->EnableSelected = true;
    shop->DisableUIWhenLocked = true;
    shop->UiPrefab = PaintEntry();
    shop->UiParent = list;

    engine::RectTransform* buy =
        UIFactory::CreateRect(panel->transform(), "PaintBuy", UIPlace::At({0, 0}, {170, 40}, {400, 90}));
    Ref<SelectionManager> shopRef(shop);
    ButtonWith(
        buy->transform(), "BuyPaintButton", "buy", UIPlace::At({0, 0.5f}, {0, 0}, {220, 90}),
        [shopRef] {
            if (shopRef) shopRef->UnlockObject();
        },
        kBuy);
    // The buy button and the "selected" text below occupy nearly the same place, so the shop gets
    // them as separate objects to show in turn.
    shop->PurchaseUi = &buy->gameObject();
    engine::Text* selected =
        Caption(panel->transform(), "PaintSelected", "selected", UIPlace::At({0, 0}, {170, 50}, {260, 70}), 40);
    selected->color = kBuy;
    shop->SelectionUi = &selected->gameObject();

    // The list's own money-short note (the list shows it by activating it).
    engine::Image* shortNote =
        UIFactory::CreatePanel(panel->transform(), "PaintMoneyShort", Centred({0.5f, 0.5f}, {0, 0}, {700, 220}), kLock);
    Caption(shortNote->transform(), "PaintMoneyShortText", "not enough money",
            UIPlace::At({0.5f, 1}, {0, -20}, {640, 80}), 44);
    // Closing the note just deactivates it, so it can be shown again for the next failed purchase.
    Ref<GameObject> noteRef(&shortNote->gameObject());
    ButtonWith(shortNote->transform(), "PaintMoneyShortOk", "ok", UIPlace::At({0.5f, 0}, {0, 20}, {240, 80}),
               [noteRef] {
                   if (noteRef) noteRef->SetActive(false);
               });
    shortNote->gameObject().SetActive(false);
    shop->notEnoughMoney = &shortNote->gameObject();

    Ref<Garage> gp(&g);
    auto* preview = panel->gameObject().AddComponent<PaintPreview>();
    // Painting goes through the Garage because the trucks live there; the preview component itself
    // knows nothing but the shop and this function.
    preview->paintAll = [gp](int choice) {
        if (gp) gp->PaintAll(choice);
    };
    preview->shop = shop;
    // Must be the object that carries PaintPreview, since that component picks up the shop's
    // message.
    shop->MsgReceiver = &panel->gameObject();
    ButtonWith(panel->transform(), "ClosePaintButton", "close", UIPlace::At({1, 0}, {-30, 40}, {240, 80}),
               [gp] {
                   if (!gp) return;
                   // Undoes a preview: with Crimson (1) saved and Ocean (2) on display but not
                   // bought, the trucks go back to Crimson. Reading the choice anew also picks up
                   // a colour selected during this visit.
                   gp->PaintAll(garagepaint::SavedChoice());
                   gp->Overlay(gp->paintPanel, false);
               })
        ->gameObject()
        .AddComponent<engine::ButtonHotkey>()
        ->key = engine::KeyCode::Escape;
    panel->gameObject().SetActive(false);
    g.paintPanel = &panel->gameObject();
    g.paintShop = shop;
}

}  // namespace

// The order of the calls matters, as the later ones use what the earlier ones left in the Garage
// component. The garage is built in full even if the menu turns out to have no button for it.
void BuildMenuGarage(engine::Scene& scene, engine::Canvas& menuCanvas) {
    GameObject* root = scene.CreateGameObject("Garage");
    Garage* garage = root->AddComponent<Garage>();
    garage->root = root;
    garage->menuCanvas = &menuCanvas;
    // First, because BuildGears makes its sale entries from the trucks created here.
    BuildShowroom(scene, *garage, *root);

    engine::Canvas* canvas = UIFactory::CreateCanvas(scene, "GarageCanvas", 10, &root->transform());
    auto blurMaterial = engine::Material::Create("UI/Blur", "GarageBlur");
    // With both values at 0 the veil's alpha works out to 0, so the blur starts out invisible.
    blurMaterial->SetFloat("_Size", 0);
    blurMaterial->SetFloat("_Opacity", 0);
    BuildGears(*garage, canvas->transform(), blurMaterial);
    BuildUpgrades(*garage, canvas->transform(), *root);
    BuildParts(*garage, canvas->transform(), *root);
    BuildPaint(*garage, canvas->transform());
    // Built after the other panels on the same canvas so that its dimmed screen covers them.
    BuildMoneyShort(*garage, canvas->transform());
    // The fader exists only once BuildMoneyShort has run, so the showroom gets it here and not in
    // BuildGears.
    garage->showroom->MoneyNotEnoughUI = &garage->moneyShort->gameObject();

    // The wallet, top right, drawn over everything in the garage.
    playerui::BuildWalletBar(canvas->transform(), UIPlace::At({1, 1}, {-20, -20}, {520, 70}));
    // Hiding the root after building takes the garage's camera, light and canvas out of the menu
    // in one go; Open turns them on together.
    root->SetActive(false);

    // The button is found by name, so renaming it in the menu cuts off the way into the garage.
    // That case is logged and the menu carries on without it.
    engine::Transform* entry = FindDeep(menuCanvas.transform(), "GarageButton");
    auto* button = entry ? entry->gameObject().GetComponent<engine::Button>() : nullptr;
    if (!button) {
        engine::Debug::LogError("Menu: no GarageButton; the garage cannot be opened");
        return;
    }
    button->onClick.AddPersistentListener([g = Ref<Garage>(garage)] {
        if (g) g->Open();
    });
}
