// Reading the career list from its JSON text: a complete job, and the refusals, each naming the
// file, the job and the field.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "jobs/JobsFile.h"
#include "jobs/JobsManager.h"

namespace {

// Gives the JSON text of one job that passes the checks, or the same text with one fragment
// swapped, so a refusal can be put down to that fragment alone. The search takes the first match,
// so cases quote the key with its value: {"x": 3000, on its own would hit EndPoint and not
// TrailerPointEnd. The fragment must match the template character for character, blanks included.
std::string Job(const std::string& replace = {}, const std::string& with = {}) {
    // Both start rotations are a quarter turn about y: 0.7071068 squared is 0.5, and y and w
    // together give the length of 1 that a rotation needs.
    std::string job = R"({"JobTitle": "Timber_to_Erstonia", "JobType": "Wood Logs", "JobDtails": "Pine logs.",
        "StartPointName": "Tardide", "EndPointName": "Erstonia", "JobPrice": 500, "Currency": "Money",
        "StartPoint": {"x": 1.5, "y": 0, "z": -2}, "TruckRotationStart": {"x": 0, "y": 0.7071068, "z": 0, "w": 0.7071068},
        "EndPoint": {"x": 3000, "y": 0, "z": 4}, "TruckRotationEnd": {"x": 0, "y": 0, "z": 0, "w": 1},
        "TrailerPointStart": {"x": -9, "y": 0, "z": -2}, "TrailerRotationStart": {"x": 0, "y": 0.7071068, "z": 0, "w": 0.7071068},
        "TrailerPointEnd": {"x": 3000, "y": 0, "z": 4}, "TrailerRotationEnd": {"x": 0, "y": 0, "z": 0, "w": 1},
        "JobCompleted": false, "DistenceKM": 12.5, "trailerType": "Logs", "jobTypeEnum": "Wood_Logs"})";
    if (!replace.empty()) {
        auto at = job.find(replace);
        EXPECT_NE(at, std::string::npos) << replace;
        job.replace(at, replace.size(), with);
    }
    return job;
}

std::string List(const std::vector<std::string>& jobs) {
    std::string text = R"({"AllJobs": [)";
    for (std::size_t i = 0; i < jobs.size(); ++i) text += (i ? "," : "") + jobs[i];
    return text + "]}";
}

// The second job differs from the first in one value, its currency written as a number, so both
// spellings of an enum go through one parse.
TEST(JobsFileTest, ReadsEveryFieldOfAJob) {
    std::vector<JobObject> jobs;
    std::string error;
    ASSERT_TRUE(
        JobsFile::Parse(List({Job(), Job(R"("Currency": "Money")", R"("Currency": 0)")}), "jobs.json", jobs, error))
        << error;
    ASSERT_EQ(jobs.size(), 2u);
    const JobObject& j = jobs[0];
    EXPECT_EQ(j.JobTitle, "Timber_to_Erstonia");
    EXPECT_EQ(j.JobType, "Wood Logs");
    EXPECT_EQ(j.StartPointName, "Tardide");
    EXPECT_EQ(j.EndPointName, "Erstonia");
    EXPECT_EQ(j.JobPrice, 500);
    EXPECT_EQ(j.Currency, Pluginss::Assets::Money);
    EXPECT_EQ(j.StartPoint, (engine::Vector3{1.5f, 0, -2}));
    EXPECT_FLOAT_EQ(j.TruckRotationStart.y, 0.7071068f);
    EXPECT_EQ(j.TrailerPointEnd, (engine::Vector3{3000, 0, 4}));
    EXPECT_FALSE(j.JobCompleted);
    EXPECT_FLOAT_EQ(j.DistenceKM, 12.5f);
    EXPECT_EQ(j.trailerType, JobsManager::TrailersTypes::Logs);
    EXPECT_EQ(j.jobTypeEnum, JobsManager::JOBS::Wood_Logs);
    EXPECT_EQ(jobs[1].Currency, Pluginss::Assets::Coins);  // an enum by its number
}

// One bad job refuses the list as a whole, even when the jobs before it are good. Job numbers in
// the messages count from 0: with two good jobs and then a bad one, the error names job 2.
TEST(JobsFileTest, RefusesTheWholeListNamingFileJobAndField) {
    struct Case {
        std::string text;
        std::string error;
    };
    const std::string good = Job();
    // Where a number fails decides its message. 1e12 is written as a floating-point number, so
    // JobPrice refuses it as not whole; 18446744073709551615 is the largest unsigned 64-bit value
    // and must be printed as it stands, not wrapped to -1. 1e39 fits a double but not a float, so
    // the field refuses it, while 1e400 overflows the double too and the JSON library stops there.
    // The cut-off text has 13 characters before the job, and the byte named is one past its end:
    // 13 + size + 1.
    const Case cases[] = {
        {List({good, Job(R"("EndPointName": "Erstonia", )", "")}),
         "jobs.json: job 1: field \"EndPointName\" is missing"},
        {List({Job(R"("JobPrice": 500)", R"("JobPrice": "500")")}),
         "jobs.json: job 0: field \"JobPrice\" must be a whole number"},
        {List({Job(R"("JobPrice": 500)", R"("JobPrice": 1e12)")}),
         "jobs.json: job 0: field \"JobPrice\" must be a whole number"},
        {List({good, good, Job(R"("trailerType": "Logs")", R"("trailerType": "Tanker")")}),
         "jobs.json: job 2: field \"trailerType\" has the unknown value \"Tanker\""},
        {List({Job(R"("jobTypeEnum": "Wood_Logs")", R"("jobTypeEnum": 42)")}),
         "jobs.json: job 0: field \"jobTypeEnum\" has the unknown value 42"},
        {List({Job(R"("StartPoint": {"x": 1.5, "y": 0, "z": -2})", R"("StartPoint": {"x": 1.5, "y": 0})")}),
         "jobs.json: job 0: field \"StartPoint.z\" is missing"},
        {List({Job(R"("JobCompleted": false)", R"("JobCompleted": 0)")}),
         "jobs.json: job 0: field \"JobCompleted\" must be true or false"},
        {List({Job(R"("DistenceKM": 12.5)", R"("DistenceKM": null)")}),
         "jobs.json: job 0: field \"DistenceKM\" must be a number"},
        {List({good, "[]"}), "jobs.json: job 1: must be an object"},
        // Numbers outside what the game can pay, drive or place.
        {List({Job(R"("JobPrice": 500)", R"("JobPrice": -360)")}),
         "jobs.json: job 0: field \"JobPrice\" is -360, outside 0 to 10000000"},
        {List({Job(R"("JobPrice": 500)", R"("JobPrice": 10000001)")}),
         "jobs.json: job 0: field \"JobPrice\" is 10000001, outside 0 to 10000000"},
        {List({Job(R"("JobPrice": 500)", R"("JobPrice": 18446744073709551615)")}),
         "jobs.json: job 0: field \"JobPrice\" is 18446744073709551615, outside 0 to 10000000"},
        {List({Job(R"("DistenceKM": 12.5)", R"("DistenceKM": -1)")}),
         "jobs.json: job 0: field \"DistenceKM\" is -1, outside 0 to 10000"},
        {List({Job(R"("DistenceKM": 12.5)", R"("DistenceKM": 10001)")}),
         "jobs.json: job 0: field \"DistenceKM\" is 10001, outside 0 to 10000"},
        {List({Job(R"("DistenceKM": 12.5)", R"("DistenceKM": 1e39)")}),
         "jobs.json: job 0: field \"DistenceKM\" is out of range"},
        {List({Job(R"("EndPoint": {"x": 3000,)", R"("EndPoint": {"x": 300000,)")}),
         "jobs.json: job 0: field \"EndPoint.x\" is 300000, outside -25000 to 25000"},
        {List({Job(R"("TruckRotationEnd": {"x": 0, "y": 0, "z": 0, "w": 1})",
                   R"("TruckRotationEnd": {"x": 0, "y": 0, "z": 0, "w": 0.5})")}),
         "jobs.json: job 0: field \"TruckRotationEnd\" is not a rotation (its length is 0.5)"},
        {R"({"AllJobs": [{"DistenceKM": 1e400}]})",
         "jobs.json: not readable JSON ([json.exception.out_of_range.406] number overflow parsing '1e400')"},
        {R"({"AllJobs": [)" + good, "jobs.json: not valid JSON at byte " + std::to_string(good.size() + 14)},
        {R"({"Jobs": []})", "jobs.json: no \"AllJobs\" list"},
        {R"({"AllJobs": {}})", "jobs.json: \"AllJobs\" must be a list"},
    };
    for (const Case& c : cases) {
        // Starts with one job in the list, so finding it empty afterwards shows that a refused
        // parse cleared it and did not just leave it alone.
        std::vector<JobObject> jobs{JobObject{}};
        std::string error;
        EXPECT_FALSE(JobsFile::Parse(c.text, "jobs.json", jobs, error));
        // The whole message is compared, the JSON library's own wording for 1e400 included, so a
        // change in that wording fails here. EXPECT, not ASSERT, lets the remaining cases run.
        EXPECT_EQ(error, c.error);
        EXPECT_TRUE(jobs.empty());
    }
}

// A refusal leaves the list empty as well, so the return value is what tells an empty career from
// an unreadable one.
TEST(JobsFileTest, EmptyListIsAList) {
    std::vector<JobObject> jobs;
    std::string error;
    EXPECT_TRUE(JobsFile::Parse(R"({"AllJobs": []})", "jobs.json", jobs, error));
    EXPECT_TRUE(jobs.empty());
}

TEST(JobsFileTest, MissingContentIsNamed) {
    std::vector<JobObject> jobs;
    std::string error;
    EXPECT_FALSE(JobsFile::Load("no_such_jobs", jobs, error));
    // Load gets the bare resource name and the message shows it with .json added. Searching for a
    // part of the message leaves room for text around it.
    EXPECT_NE(error.find("no_such_jobs.json: cannot be read"), std::string::npos) << error;
}

}  // namespace
