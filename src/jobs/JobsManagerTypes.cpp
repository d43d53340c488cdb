/*
 * Turns cargo and city values into display names through the enum tables, and maps each cargo to a
 * trailer type.
 */
#include "jobs/JobsManagerTypes.h"

#include "jobs/JobAreaObject.h"
#include "platform/engine/Random.h"

std::string JobsManagerTypes::GetJobType(JOBS job) { return engine::EnumDisplayName(job); }

JobsManagerTypes::TrailersTypes JobsManagerTypes::GetTrailerType(JOBS job) {
    // Without a default label, a compiler can warn when a new cargo has no case.
    switch (job) {
        case JOBS::Electronic_Components:
        case JOBS::Auto_Parts:
        case JOBS::Grocery:
            return TrailersTypes::OpenBox;
        case JOBS::Engine_Oil:
        case JOBS::Oil_Tank:
            return TrailersTypes::OilTank;
        case JOBS::Wood_Logs:
            return TrailersTypes::Logs;
        case JOBS::Lift_Vehicle:
            return TrailersTypes::VehiclesLifter;
        case JOBS::Shoes:
        case JOBS::Fast_Food:
        case JOBS::Cargo_Container:
        case JOBS::Medical_Equipments:
            return TrailersTypes::Fridge;
    }
    // Reached by a number cast to JOBS that matches no enumerator, such as 42.
    return TrailersTypes::Fridge;
}

// The upper bound is excluded, so the cast gets 0 to 7.
JobsManagerTypes::JOBS JobsManagerTypes::GetRandomJob() { return static_cast<JOBS>(engine::Random::Range(0, 8)); }

std::string JobsManagerTypes::GetAreaName(AREAS area) { return engine::EnumDisplayName(area); }

std::string JobsManagerTypes::GetAreaName(const JobAreaObject& areaObject) { return GetAreaName(areaObject.AreaName); }
