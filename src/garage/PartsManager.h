#pragma once
// PartsManager: a truck's cosmetic parts (spoilers, light bars, horns, bumpers), each a group of
// objects on the truck model that appears once the part is unlocked. A part's identifier is its
// name in lower case, trimmed, followed by its position in the inventory ("roof light2"), and
// its flag is saved under "Unlocked_" + identifier: 1 unlocked, anything else locked. Reordering
// the inventory therefore changes which saved flag belongs to which part.
#include <string>
#include <vector>

#include "core/AssetsManagers.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class PartsManagerUI;

namespace engine {
class GameObject;
}

class PartsManager : public engine::Component {
public:
    struct Part {
        std::string PartName;
        int Index = 0;
        std::vector<engine::Ref<engine::GameObject>> Objects;
        bool isUnlocked = false;  // carried, not read
        int PartPrice = 0;

        std::string ID() const;
    };

    std::vector<Part> PartsInventory;
    std::string VehicleID;  // carried, not read

    static void UnlockPart(const std::string& partID);
    static bool IsPartUnlocked(const std::string& partID);
    // The first part whose identifier equals partID (case-sensitive), or null.
    const Part* GetPartType(const std::string& partID) const;
    void InitializeParts();

    // The garage's purchase of a part: pays PartPrice in `currency` through the ledger, then
    // unlocks the part and shows its objects at once. False, with nothing paid or stored, when
    // the balance is short, the part is unknown or already unlocked.
    bool PurchasePart(const std::string& partID, Pluginss::Assets currency = Pluginss::Assets::Money);

    // Renumbers Index to each part's position, as editing the inventory does.
    void RenumberParts();

protected:
    void Start() override;

private:
    engine::Ref<PartsManagerUI> partsManagerUI;
};
