#pragma once
// JobsFile: the career job list as content. The file is one JSON object whose "AllJobs" is the
// list of jobs, each an object keyed by the JobObject field names, every field present:
//
//   {"AllJobs": [{"JobTitle": "Timber_to_Erstonia", "JobType": "Wood Logs", ..., "JobPrice": 500,
//                 "Currency": "Money", "StartPoint": {"x": 0, "y": 0, "z": 0},
//                 "TruckRotationStart": {"x": 0, "y": 0, "z": 0, "w": 1}, ..., "DistenceKM": 12.5,
//                 "trailerType": "Logs", "jobTypeEnum": "Wood_Logs"}]}
//
// Numbers are checked against their ranges: a price from 0 to 10,000,000, a distance from 0 to
// 10,000 km, positions within the world, rotations of unit length. Enum fields take the value's name (letter case
// ignored) or its number. A file that does not parse, or a job that lacks a field or holds a value of the wrong kind,
// is refused as a whole with one line naming the file, the job's index and the field: half a job list would shift every
// later job's index, and the index is the job's identity in the player's saved progress.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "jobs/JobObject.h"

class JobsFile {
public:
    // What a job may hold; anything outside refuses the file. The world of the driving scene is
    // 250 units to a kilometre, so positions lie within 100 km of its centre.
    static constexpr int32_t MaxPrice = 10'000'000;
    static constexpr float MaxDistanceKm = 10'000.0f;
    static constexpr float WorldHalfExtent = 25'000.0f;
    static constexpr float WorldHeight = 2'000.0f;

    // The content name of the career list: assets/jobs.json.
    static constexpr const char* ResourceName = "jobs";

    // False with `error` set when the text is refused; `jobs` is then left empty.
    static bool Parse(std::string_view text, std::string_view fileName, std::vector<JobObject>& jobs,
                      std::string& error);
    // Reads the named content file through Resources and parses it.
    static bool Load(const std::string& resourceName, std::vector<JobObject>& jobs, std::string& error);
};
