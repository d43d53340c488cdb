#pragma once
// MarketUIManager: the market screen's offers. Each time the screen is enabled it takes up to ten
// career jobs from the first one not yet delivered ("job{i}" false), makes them into offers and
// lays out one tile per offer under jobsListParent; the tiles register with their group, which
// selects the first. The tiles of an earlier enabling are removed first, so the list always
// shows the current offers once.
#include <string>
#include <vector>

#include "jobs/JobsHolder.h"
#include "market/MarketManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/Debug.h"
#include "platform/engine/EnumNames.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"

class MarketUIManager : public engine::Component {
public:
    static constexpr int MaxOffers = 10;

    engine::Ref<JobsHolder> jobsHolder;
    engine::Prefab jobTileUIPrefab;  // carries a JobTileUI on its root
    engine::Ref<engine::Transform> jobsListParent;

    const std::vector<MarketManager::Job>& offers() const { return newJobs; }
    // Makes the offers from the career jobs (see above).
    void BuildOffers();
    // Creates one tile per offer; the last one created is told it is the last.
    void InitializeJobs();

    // The position of the named value in T's declaration order, letter case ignored; -1, with an
    // error line, for a name T does not have.
    template <engine::NamedEnum T>
    static int GetEnumIndexFromString(const std::string& enumString) {
        T value{};
        try {
            value = engine::ParseEnum<T>(enumString, true);
        } catch (const std::invalid_argument& e) {
            engine::Debug::LogError(std::string("Error converting string to enum: ") + e.what());
            return -1;
        }
        return engine::EnumIndex(value);
    }
    // The first career job not yet delivered; the last when all are, 0 for an empty list.
    static int FirstOpenJob(const std::vector<JobObject>& jobs);

protected:
    void OnEnable() override;

private:
    void RemoveOldTiles();
    std::vector<MarketManager::Job> newJobs = std::vector<MarketManager::Job>(MaxOffers);
};
