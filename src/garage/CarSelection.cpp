/*
 * Runs the truck showroom: browsing, buying and selecting, with locks and the selection kept in
 * PrefsStore. Start resolves the saved index and shows that truck. Next and Previous move
 * currentSelection at once and start BlurEffect, which calls ChangeCar when the blur is full;
 * until then lastSelection is the truck still on display. Buying and selecting act on
 * currentSelection, and only SelectThisCar saves the index.
 */
#include "garage/CarSelection.h"

#include <algorithm>
#include <cctype>

#include "core/PrefKeysManager.h"
#include "core/PrefsStore.h"
#include "core/SaveNotice.h"
#include "garage/DetailsUI.h"
#include "garage/VehicleUpgrades.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Format.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/render/Material.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/AnalyticsLog.h"
#include "shell/UIScreenFader.h"

using Pluginss::AssetsManagers;
using Pluginss::PrefKeysManager;
using Pluginss::PrefsStore;

namespace {
// Seconds for each half of the effect, so a full switch of trucks takes about two.
constexpr float kFadeDuration = 1.0f;
constexpr float kOpacityTarget = 0.3f;
constexpr float kBlurTarget = 32.0f;
}  // namespace

// ---- Car ----

std::string CarSelection::Car::LockKeyFor(const std::string& objectName) {
    std::string key = "lock";
    // Only the space character is dropped; other characters such as hyphens stay in the key. The
    // cast to unsigned char is needed because tolower is undefined for negative values.
    for (char c : objectName)
        if (c != ' ') key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

// An entry without an object yields the bare key "lock", so such entries would share one lock.
std::string CarSelection::Car::PrefID() const { return LockKeyFor(CarObject ? CarObject->name : std::string()); }

bool CarSelection::Car::IsLocked() const { return PrefsStore::GetBoolOrDefault(PrefID(), DefaultLockStatus); }

bool CarSelection::Car::Buy() const {
    // The balance is tested before the write scope opens, so a refused purchase stores nothing.
    if (!AssetsManagers::IsEnough(PriceType, Price)) return false;
    // The payment and the unlock are saved together or not at all.
    PrefsStore::WriteScope save;
    AssetsManagers::Deduct(PriceType, Price);
    ChangeLock(false);
    return true;
}

void CarSelection::Car::ChangeLock(bool status) const { PrefsStore::SetBool(PrefID(), status); }

// ---- CarSelection ----

int CarSelection::ResolveSelection(int count, const std::function<bool(int)>& isLocked) {
    const bool stored = PrefsStore::HasKey(PrefKeysManager::CURRENT_CAR_KEY);
    const int saved = PrefsStore::GetInt(PrefKeysManager::CURRENT_CAR_KEY, 0);
    // The range test must come first, since isLocked may index a list with the saved value. With
    // three trucks, a saved 5, truck 0 locked and truck 1 unlocked, the loop below gives 1.
    if (saved >= 0 && saved < count && !isLocked(saved)) return saved;
    int fallback = 0;
    for (int i = 0; i < count; ++i)
        if (!isLocked(i)) {
            fallback = i;
            break;
        }
    // A fresh player with a locked first truck is the scene's choice, not a damaged save.
    if (stored || saved != fallback)
        engine::Debug::LogError(engine::Format("The saved truck {0} is {1}; using truck {2} instead", saved,
                                               saved >= 0 && saved < count ? "locked" : "not in the garage", fallback));
    return fallback;
}

void CarSelection::Start() {
    if (Vehicles.empty()) {
        engine::Debug::LogError("CarSelection: the showroom has no trucks");
        return;
    }
    // The result is kept in memory only; the stored index changes when the player selects a truck.
    currentSelection = ResolveSelection(static_cast<int>(Vehicles.size()),
                                        [this](int i) { return Vehicles[static_cast<std::size_t>(i)].IsLocked(); });
    ChangeCar();
}

// Brings the scene and the panels in line with currentSelection. On the first call lastSelection
// is -1, so there is no truck to hide; afterwards both indexes are equal until the next browse.
void CarSelection::ChangeCar() {
    const Car& car = NextCar();
    if (car.CarObject) car.CarObject->SetActive(true);
    // The new truck first, so the showroom is never empty for a frame.
    if (lastSelection >= 0 && lastSelection != currentSelection && PreviousCar().CarObject)
        PreviousCar().CarObject->SetActive(false);
    lastSelection = currentSelection;
    const bool locked = car.IsLocked();
    if (LockUI) LockUI->SetActive(locked);
    if (locked && PriceText) PriceText->text = std::to_string(car.Price);
    if (SelectButton) SelectButton->SetActive(!locked);
    // A truck without a VehicleUpgrades component leaves the details panel showing what it showed
    // before.
    if (DetailsUI* details = engine::FindObjectOfType<DetailsUI>(); details && car.CarObject)
        if (auto* record = car.CarObject->GetComponent<VehicleUpgrades>()) details->SetUIOf(*record);
    if (OnCarShown) OnCarShown(currentSelection);
}

void CarSelection::Next() {
    // The cast to int matters: with an empty list the unsigned size minus one would wrap to a huge
    // number, whereas here the limit is -1 and the call returns.
    if (currentSelection >= static_cast<int>(Vehicles.size()) - 1) return;
    ++currentSelection;
    StartRoutine(BlurEffect());
}

void CarSelection::Previous() {
    if (currentSelection <= 0) return;
    --currentSelection;
    StartRoutine(BlurEffect());
}

// The values live in the fields rather than in the material, so the fade runs its course and swaps
// the truck even when no material is set.
void CarSelection::WriteBlur() {
    if (!BlurMaterial) return;
    BlurMaterial->SetFloat("_Opacity", opacity);
    BlurMaterial->SetFloat("_Size", blur);
}

engine::Routine CarSelection::BlurEffect() {
    transition = true;
    // Next and Previous do not test the transition flag themselves; the disabled buttons keep a
    // second fade from starting over this one.
    if (NextBtn) NextBtn->interactable = false;
    if (PreviousBtn) PreviousBtn->interactable = false;
    if (Blur) Blur->SetActive(true);
    // Each step eases from the value reached so far, not from where the fade began.
    auto fadeStep = [this](float& elapsed, float opacityGoal, float blurGoal) {
        elapsed += engine::Time::deltaTime();
        // The share of the remaining gap closed in this frame, which grows with time: at 0.25 s a
        // quarter of what is left, at 0.5 s half. The curve therefore depends on the frame rate,
        // but a step at or past the full duration uses 1 and lands on the goal.
        const float t = std::clamp(elapsed / kFadeDuration, 0.0f, 1.0f);
        opacity += (opacityGoal - opacity) * t;
        blur += (blurGoal - blur) * t;
        WriteBlur();
    };
    float elapsed = 0;
    while (elapsed < kFadeDuration) {
        fadeStep(elapsed, kOpacityTarget, kBlurTarget);
        co_await engine::NextFrame();
    }
    // Sets the exact targets, removing any rounding left by the last step before the swap.
    opacity = kOpacityTarget;
    blur = kBlurTarget;
    WriteBlur();
    ChangeCar();
    co_await engine::Wait(0);
    elapsed = 0;
    while (elapsed < kFadeDuration) {
        fadeStep(elapsed, 0, 0);
        co_await engine::NextFrame();
    }
    opacity = 0;
    blur = 0;
    WriteBlur();
    // The overlay goes only after the zero values are written, so it starts the next fade from a
    // clear state.
    if (Blur) Blur->SetActive(false);
    if (NextBtn) NextBtn->interactable = true;
    if (PreviousBtn) PreviousBtn->interactable = true;
    transition = false;
}

void CarSelection::BuyThisCar() {
    if (Vehicles.empty()) return;
    if (NextCar().Buy()) {
        engine::Debug::Log("CarBuyIsDone");
        Pluginss::SaveNotice::Show(&gameObject());  // only when the purchase could not be saved
        if (LockUI) LockUI->SetActive(false);
        // The event carries the truck's position in Vehicles, not its ID.
        AnalyticsLog::LogEvent(AnalyticsEvents::OtherEvent, std::to_string(currentSelection), "Truck_Purchased");
        return;
    }
    engine::Debug::Log("MoneyisNotEnough");
    if (MoneyNotEnoughUI)
        if (auto* fader = MoneyNotEnoughUI->GetComponent<Pluginss::UIScreenFader>()) fader->FadeIn();
}

void CarSelection::SelectThisCar() {
    // The empty test must stay first: NextCar uses at(), which throws on an empty list.
    if (Vehicles.empty() || NextCar().IsLocked()) return;
    PrefsStore::SetInt(PrefKeysManager::CURRENT_CAR_KEY, currentSelection);
}
