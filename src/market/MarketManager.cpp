/*
 * Fills availableJobs with random offers drawn from the lists of cargo, places and delivery types.
 * GenerateJobs draws an offer's parts, prices it with CalculateEarnings and gives it an id from
 * NewJobId. Describe and DisplayJobs turn the finished offers into log text.
 */
#include "market/MarketManager.h"

#include <algorithm>

#include "platform/engine/Debug.h"
#include "platform/engine/Format.h"
#include "platform/engine/Random.h"

namespace {

// An index draw over a list; -1, with an error line, when the list is empty.
int Draw(const std::vector<std::string>& list, const char* name) {
    if (list.empty()) {
        engine::Debug::LogError(std::string("MarketManager: ") + name + " is empty; no further offers");
        return -1;
    }
    // The upper bound is exclusive for whole numbers, so the result is a valid index.
    return engine::Random::Range(0, static_cast<int>(list.size()));
}

}  // namespace

void MarketManager::GenerateJobs(int numberOfJobs) {
    // Cleared first, so a count of zero or less leaves no old offers behind.
    availableJobs.clear();
    if (numberOfJobs <= 0) return;
    // Without two different names the destination draw would never end.
    const bool twoPlaces = std::any_of(locations.begin(), locations.end(),
                                       [this](const std::string& l) { return l != locations.front(); });
    availableJobs.reserve(static_cast<std::size_t>(numberOfJobs));
    for (int n = 0; n < numberOfJobs; ++n) {
        const int cargo = Draw(cargoTypes, "cargoTypes");
        // The lists do not change during the loop, so an empty one stops it in the first round,
        // with no offers made.
        if (cargo < 0) return;
        const int from = Draw(locations, "locations");
        if (from < 0) return;
        // Tested after the origin draw, so an empty list is reported as empty and not as lacking a
        // second name.
        if (!twoPlaces) {
            engine::Debug::LogError("MarketManager: locations needs two different names; no further offers");
            return;
        }
        int to = Draw(locations, "locations");
        // Compares names, not indices, because the same name may be listed twice. An origin and
        // destination of equal name are drawn again.
        while (locations[static_cast<std::size_t>(to)] == locations[static_cast<std::size_t>(from)])
            to = Draw(locations, "locations");
        // The order of the draws matters: moving one gives different offers for the same random
        // sequence.
        const float distance = engine::Random::Range(50.0f, 1000.0f);
        const float weight = engine::Random::Range(500.0f, 20000.0f);
        const int type = Draw(deliveryTypes, "deliveryTypes");
        if (type < 0) return;
        Job job;
        job.jobId = NewJobId();
        job.cargoType = cargoTypes[static_cast<std::size_t>(cargo)];
        job.origin = locations[static_cast<std::size_t>(from)];
        job.destination = locations[static_cast<std::size_t>(to)];
        job.distance = distance;
        job.weight = weight;
        job.deliveryType = deliveryTypes[static_cast<std::size_t>(type)];
        job.baseRate = baseRatePerKm;
        job.fuelRate = fuelRate;
        job.totalEarnings = CalculateEarnings(distance, weight, job.deliveryType);
        availableJobs.push_back(std::move(job));
    }
}

// The type must match exactly; other names keep the multiplier 1. As an example, 100 km at 2 per
// km, 1000 kg at 0.01 per kg, and 0.5 fuel per km at a price of 1 sum to 200 + 10 + 50 = 260. An
// Express multiplier of 1.5 makes that 390.
float MarketManager::CalculateEarnings(float distance, float weight, const std::string& deliveryType) const {
    float multiplier = 1;
    if (deliveryType == "Express")
        multiplier = expressRateMultiplier;
    else if (deliveryType == "Fragile")
        multiplier = fragileRateMultiplier;
    // 32-bit sums in this order: the figures players see are computed exactly so.
    float sum = baseRatePerKm * distance;
    sum += weightRate * weight;
    sum += (fuelConsumptionRate * distance) * fuelRate;
    // The multiplier covers the whole sum, the weight and fuel parts included.
    return multiplier * sum;
}

std::string MarketManager::Describe(const Job& job) {
    return "Job ID: " + job.jobId + "\nCargo: " + job.cargoType + "\nFrom: " + job.origin + " to " + job.destination +
           "\n" + engine::Format("Distance: {0} km\n", job.distance) + engine::Format("Weight: {0} kg\n", job.weight) +
           "Delivery Type: " + job.deliveryType + "\n" + engine::Format("Earnings: ${0:F2}", job.totalEarnings);
}

void MarketManager::DisplayJobs() const {
    for (const Job& job : availableJobs) engine::Debug::Log(Describe(job));
}

std::string MarketManager::NewJobId() {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    id.reserve(36);
    for (int i = 0; i < 32; ++i) {
        // Dashes before these digits give groups of 8, 4, 4, 4 and 12, which with 32 digits fill
        // the 36 reserved characters.
        if (i == 8 || i == 12 || i == 16 || i == 20) id += '-';
        int digit = engine::Random::Range(0, 16);
        if (i == 12) digit = 4;                // version 4: random
        // Keeps the two low bits of the draw: 13 becomes 8 + 1 = 9, and the digit is always 8, 9,
        // a or b.
        if (i == 16) digit = 8 + (digit & 3);  // variant 10xx
        id += kHex[digit];
    }
    return id;
}
