#pragma once
// CarSelection: the showroom. One truck of `Vehicles` stands on display at a time; browsing
// blurs the screen and swaps the truck at the height of the blur. A locked truck shows its lock
// overlay and price and can be bought; an unlocked one can be selected, which saves its index
// under CURRENT_CAR_KEY, the one value the driving scene reads to know which truck to drive.
//
// A truck's lock is saved under "lock" + its object's name without spaces in lower case
// (Heavy Hauler 2 -> lockheavyhauler2), so renaming an object relocks it and two names that
// differ only in spaces or case share one key.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/AssetsManagers.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
class GameObject;
class Material;
class Text;
}  // namespace engine

class CarSelection : public engine::Component {
public:
    struct Car {
        std::string ID;
        engine::Ref<engine::GameObject> CarObject;
        int Price = 0;
        Pluginss::Assets PriceType = Pluginss::Assets::Money;
        bool DefaultLockStatus = true;

        std::string PrefID() const;
        bool IsLocked() const;
        // Pays the price when the balance covers it and saves the truck as unlocked.
        bool Buy() const;
        void ChangeLock(bool status) const;
        // The key for a truck object of that name.
        static std::string LockKeyFor(const std::string& objectName);
    };

    std::vector<Car> Vehicles;
    engine::Ref<engine::Text> PriceText;
    engine::Ref<engine::GameObject> LockUI;
    engine::Ref<engine::GameObject> SelectButton;
    engine::Ref<engine::GameObject> MoneyNotEnoughUI;  // carries a UIScreenFader
    engine::Ref<engine::Button> NextBtn, PreviousBtn;
    engine::Ref<engine::GameObject> Blur;
    std::shared_ptr<engine::Material> BlurMaterial;  // "_Size" (radius) and "_Opacity"

    // Runs whenever the displayed truck changes (the scene repaints and re-aims its camera).
    std::function<void(int index)> OnCarShown;

    void Next();
    void Previous();
    void BuyThisCar();
    void SelectThisCar();

    int CurrentSelection() const { return currentSelection; }
    int LastSelection() const { return lastSelection; }
    bool inTransition() const { return transition; }
    const Car& NextCar() const { return Vehicles.at(static_cast<std::size_t>(currentSelection)); }
    const Car& PreviousCar() const { return Vehicles.at(static_cast<std::size_t>(lastSelection)); }

    // The saved selection, checked against a list of trucks: a saved index that is missing from
    // the list or names a locked truck (an edited or damaged save) gives the first unlocked truck
    // (0 when every truck is locked) and an error line. `isLocked(i)` tells the lock of truck i.
    static int ResolveSelection(int count, const std::function<bool(int)>& isLocked);

protected:
    void Start() override;

private:
    void ChangeCar();
    engine::Routine BlurEffect();
    void WriteBlur();

    int currentSelection = 0;
    int lastSelection = -1;
    float opacity = 0;
    float blur = 0;
    bool transition = false;
};
