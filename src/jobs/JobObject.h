#pragma once
// JobObject: one career job as authored in the job list (assets/jobs.json). Its index in
// JobsHolder::AllJobs is its identity: the key "job{index}", "currentJob" and analytics texts.
// Rotations default to all-zero components, as authored data leaves them when not set.
#include <cstdint>
#include <string>

#include "core/AssetsManagers.h"
#include "jobs/JobsManagerTypes.h"
#include "platform/engine/Math.h"

struct JobObject {
    std::string JobTitle;        // "_" shows as a blank on the listing screens
    std::string JobType;         // cargo name; the completion screen adds " Delivery"
    std::string JobDtails;       // free description, read by nothing
    std::string StartPointName;  // an AREAS name, letter case ignored by the market screen
    std::string EndPointName;
    int32_t JobPrice = 0;
    Pluginss::Assets Currency = Pluginss::Assets::Money;
    engine::Vector3 StartPoint;  // the truck's start
    engine::Quaternion TruckRotationStart{0, 0, 0, 0};
    engine::Vector3 EndPoint;                         // the minimap's finish icon
    engine::Quaternion TruckRotationEnd{0, 0, 0, 0};  // read by nothing
    engine::Vector3 TrailerPointStart;                // the trailer and the pick-up marker
    engine::Quaternion TrailerRotationStart{0, 0, 0, 0};
    engine::Vector3 TrailerPointEnd;  // the arrival marker, once coupled
    engine::Quaternion TrailerRotationEnd{0, 0, 0, 0};
    bool JobCompleted = false;  // mirrors the stored "job{index}"
    float DistenceKM = 0;       // route length; experience is DistenceKM x 5
    JobsManagerTypes::TrailersTypes trailerType = JobsManagerTypes::TrailersTypes::ContainerLifter;
    JobsManagerTypes::JOBS jobTypeEnum = JobsManagerTypes::JOBS::Electronic_Components;
};
