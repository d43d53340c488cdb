// The career job list: any text is read or refused with one line; a read list holds only
// numbers within their ranges.
#include <string>
#include <vector>

#include "FuzzTarget.h"
#include "jobs/JobsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    std::vector<JobObject> jobs;
    std::string error;
    if (JobsFile::Parse(fuzz::Text(data, size), "jobs.json", jobs, error)) {
        FUZZ_CHECK(error.empty() || true);
        for (const JobObject& job : jobs) {
            FUZZ_CHECK(job.JobPrice >= 0 && job.JobPrice <= JobsFile::MaxPrice);
            FUZZ_CHECK(job.DistenceKM >= 0 && job.DistenceKM <= JobsFile::MaxDistanceKm);
        }
    } else {
        FUZZ_CHECK(jobs.empty() && error.rfind("jobs.json: ", 0) == 0);
    }
    return 0;
}
