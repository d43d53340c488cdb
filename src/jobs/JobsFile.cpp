/*
 * Loads the career job list and checks all of it before any reaches the caller. Load finds and
 * reads the text, Parse checks the outer shape, and ReadJob converts one record through
 * ContentFields. Parse turns a FieldError into a message that adds the file and the job's index.
 * Records gather in a local vector, which is moved to the output only after the last one passes.
 */
#include "jobs/JobsFile.h"

#include <cmath>
#include <limits>

#include "jobs/ContentFields.h"
#include "platform/engine/Resources.h"

namespace {

using namespace ContentFields;

// A point of the world: within its extent across, and its height.
engine::Vector3 WorldPosition(const json& job, const char* name) {
    // The limits are in x, y, z order and work both ways, so a height may lie anywhere from -2000
    // to 2000.
    return Position(job, name, {JobsFile::WorldHalfExtent, JobsFile::WorldHeight, JobsFile::WorldHalfExtent});
}

// The first bad field throws and ends the reading, so a record with several mistakes reports one
// at a time.
JobObject ReadJob(const json& job) {
    JobObject o;
    o.JobTitle = Text(job, "JobTitle");
    o.JobType = Text(job, "JobType");
    o.JobDtails = Text(job, "JobDtails");
    o.StartPointName = Text(job, "StartPointName");
    o.EndPointName = Text(job, "EndPointName");
    o.JobPrice = WholeNumber(job, "JobPrice", 0, JobsFile::MaxPrice);
    o.Currency = EnumValue<Pluginss::Assets>(job, "Currency");
    o.StartPoint = WorldPosition(job, "StartPoint");
    o.TruckRotationStart = Rotation(job, "TruckRotationStart");
    o.EndPoint = WorldPosition(job, "EndPoint");
    o.TruckRotationEnd = Rotation(job, "TruckRotationEnd");
    o.TrailerPointStart = WorldPosition(job, "TrailerPointStart");
    o.TrailerRotationStart = Rotation(job, "TrailerRotationStart");
    o.TrailerPointEnd = WorldPosition(job, "TrailerPointEnd");
    o.TrailerRotationEnd = Rotation(job, "TrailerRotationEnd");
    // Required in the file, yet JobsHolder::RefreshCompleted replaces it with the stored flag for
    // the jobs it holds.
    o.JobCompleted = Flag(job, "JobCompleted");
    o.DistenceKM = NumberIn(Field(job, "DistenceKM"), "DistenceKM", 0, JobsFile::MaxDistanceKm);
    o.trailerType = EnumValue<JobsManagerTypes::TrailersTypes>(job, "trailerType");
    o.jobTypeEnum = EnumValue<JobsManagerTypes::JOBS>(job, "jobTypeEnum");
    return o;
}

}  // namespace

bool JobsFile::Parse(std::string_view text, std::string_view fileName, std::vector<JobObject>& jobs,
                     std::string& error) {
    jobs.clear();
    const std::string file(fileName);
    json root;
    try {
        root = json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        // parse_error derives from json::exception, so its handler must stand first; it is the one
        // that knows the byte position.
        error = file + ": not valid JSON at byte " + std::to_string(e.byte);
        return false;
    } catch (const json::exception& e) {
        // A number too large for any type (1e400) is not a parse error but out_of_range.
        error = file + ": not readable JSON (" + e.what() + ")";
        return false;
    }
    if (!root.is_object() || !root.contains("AllJobs")) {
        error = file + ": no \"AllJobs\" list";
        return false;
    }
    // On a non-const object, [] would insert a null for a missing key; the contains check above
    // rules that out.
    const json& list = root["AllJobs"];
    if (!list.is_array()) {
        error = file + ": \"AllJobs\" must be a list";
        return false;
    }
    std::vector<JobObject> read;
    read.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string where = file + ": job " + std::to_string(i);
        if (!list[i].is_object()) {
            error = where + ": must be an object";
            return false;
        }
        try {
            read.push_back(ReadJob(list[i]));
        } catch (const FieldError& e) {
            error = where + ": field \"" + e.field + "\" " + e.problem;
            return false;
        } catch (const json::exception& e) {
            error = where + ": " + e.what();
            return false;
        }
    }
    jobs = std::move(read);
    return true;
}

bool JobsFile::Load(const std::string& resourceName, std::vector<JobObject>& jobs, std::string& error) {
    jobs.clear();
    std::string path = engine::Resources::PathOf(resourceName);
    // An empty path means the name was not resolved, so no read is tried and the message below
    // builds the expected path from the assets directory and the name.
    std::optional<std::string> text = path.empty() ? std::nullopt : engine::Resources::LoadText(resourceName);
    if (!text) {
        error = (path.empty() ? engine::Resources::AssetsDirectory() + "/" + resourceName + ".json" : path) +
                ": cannot be read";
        return false;
    }
    return Parse(*text, path, jobs, error);
}
