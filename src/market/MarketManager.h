#pragma once
// MarketManager: random delivery offers (cargo, two cities, distance, weight, delivery type) and
// the earnings rule that prices them. Something in the scene starts GenerateJobs with a count (the
// market screen's "random offers" panel); DisplayJobs writes the offers to the log.
//
// Job is also the record of the market screen's tiles, which fill it from career jobs.
#include <string>
#include <vector>

#include "jobs/JobsManagerTypes.h"
#include "platform/engine/Component.h"

class MarketManager : public engine::Component {
public:
    struct Job {
        int Index = 0;  // the career job's index in the job list (market screen only)
        std::string jobId;
        std::string cargoType;
        std::string origin;
        std::string destination;
        float distance = 0;  // km
        float weight = 0;    // kg
        std::string deliveryType;
        float baseRate = 0;
        float fuelRate = 0;
        float totalEarnings = 0;
        JobsManagerTypes::AREAS AREA_Start = JobsManagerTypes::AREAS::Arkala;
        JobsManagerTypes::AREAS AREA_End = JobsManagerTypes::AREAS::Arkala;
    };

    std::vector<std::string> cargoTypes{"Electronics", "Furniture", "Medical Supplies", "Fuel", "Livestock"};
    std::vector<std::string> locations{"New York", "Los Angeles", "Chicago", "Houston", "Miami"};
    std::vector<std::string> deliveryTypes{"Normal", "Express", "Fragile"};
    float fuelRate = 1.5f;
    float fuelConsumptionRate = 0.2f;
    float baseRatePerKm = 5;
    float expressRateMultiplier = 1.5f;
    float fragileRateMultiplier = 2;
    float weightRate = 0.1f;
    std::vector<Job> availableJobs;

    // Replaces availableJobs with numberOfJobs new offers (none for a count of 0 or less). Draws
    // come from the engine's shared generator, in a fixed order per offer. Settings that leave no
    // offer possible (an empty list, no two different locations) stop the generation with an
    // error line, keeping the offers made so far.
    void GenerateJobs(int numberOfJobs);
    float CalculateEarnings(float distance, float weight, const std::string& deliveryType) const;
    // One log entry per offer, in list order.
    void DisplayJobs() const;
    // The log entry of one offer.
    static std::string Describe(const Job& job);
    // A version 4 UUID from the shared generator: 36 characters, lower-case hexadecimal digits in
    // groups of 8-4-4-4-12.
    static std::string NewJobId();
};
