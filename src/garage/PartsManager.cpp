/*
 * Unlocks truck parts and shows their objects. Each part's ID, built from its name and Index,
 * leads to its saved flag: InitializeParts reads the flags at start, and PurchasePart pays, sets
 * the flag and shows the part.
 */
#include "garage/PartsManager.h"

#include <algorithm>
#include <cctype>

#include "core/PrefsStore.h"
#include "garage/PartsManagerUI.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

using Pluginss::PrefsStore;

namespace {
std::string Trimmed(std::string text) {
    auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    while (!text.empty() && blank(static_cast<unsigned char>(text.back()))) text.pop_back();
    std::size_t start = 0;
    while (start < text.size() && blank(static_cast<unsigned char>(text[start]))) ++start;
    return text.substr(start);
}
}  // namespace

std::string PartsManager::Part::ID() const {
    std::string name = PartName;
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Trimming comes before the number is added, so " Horn " with Index 3 gives "horn3".
    return Trimmed(name) + std::to_string(Index);
}

void PartsManager::UnlockPart(const std::string& partID) { PrefsStore::SetInt("Unlocked_" + partID, 1); }

bool PartsManager::IsPartUnlocked(const std::string& partID) {
    return PrefsStore::GetInt("Unlocked_" + partID, 0) == 1;
}

// The pointer refers into PartsInventory, so adding, removing or reordering parts can invalidate
// it.
const PartsManager::Part* PartsManager::GetPartType(const std::string& partID) const {
    for (const Part& part : PartsInventory)
        if (part.ID() == partID) return &part;
    return nullptr;
}

void PartsManager::Start() {
    partsManagerUI = engine::Ref<PartsManagerUI>(engine::FindObjectOfType<PartsManagerUI>());
    InitializeParts();
}

void PartsManager::InitializeParts() {
    for (const Part& part : PartsInventory) {
        if (!IsPartUnlocked(part.ID())) continue;  // locked parts keep their scene state
        for (const auto& object : part.Objects)
            if (object) object->SetActive(true);
    }
}

bool PartsManager::PurchasePart(const std::string& partID, Pluginss::Assets currency) {
    const Part* part = GetPartType(partID);
    if (!part || IsPartUnlocked(partID)) return false;
    bool paid = false;
    {
        PrefsStore::WriteScope save;  // the payment and the unlock together
        // The callback must run before Purchase returns: paid is read right after, and the lambda
        // holds a reference to that local variable.
        Pluginss::AssetsManagers::Purchase(currency, part->PartPrice,
                                           [&paid](Pluginss::Assets, bool ok) { paid = ok; });
        if (paid) UnlockPart(partID);
    }
    if (!paid) return false;
    // Reached only after the save scope has closed, so the objects appear once the payment and
    // unlock have been written.
    for (const auto& object : part->Objects)
        if (object) object->SetActive(true);
    return true;
}

// Start does not call this, so Index values are used as they were set. Renumbering changes the IDs
// of moved parts, and IDs obtained earlier may then find another part or none.
void PartsManager::RenumberParts() {
    for (std::size_t i = 0; i < PartsInventory.size(); ++i) PartsInventory[i].Index = static_cast<int>(i);
}
