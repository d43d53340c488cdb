// The job list's delivered flags, mirrored from the store.
#include <gtest/gtest.h>

#include "core/PrefsStore.h"
#include "jobs/JobsHolder.h"
#include "support/HeadlessScene.h"

namespace {

using Pluginss::PrefsStore;

class JobsHolderTest : public testsupport::HeadlessScene {
protected:
    // The deferral holds back enabling until the list has its size, because the stored flags are
    // read into the jobs present at that moment. Flags that enabling should pick up must be in the
    // store before this call.
    JobsHolder* Holder(int jobs) {
        scene().BeginDefer();
        auto* holder = Create("JobsHolder")->AddComponent<JobsHolder>();
        holder->AllJobs.resize(static_cast<std::size_t>(jobs));
        scene().EndDefer();
        return holder;
    }
};

// job0 has no stored value and counts as not delivered, just like job4 with its stored false.
TEST_F(JobsHolderTest, EnablingReadsEachJobsStoredFlag) {
    PrefsStore::SetBool("job1", true);
    PrefsStore::SetString("job2", " True ");  // the bool encoding reads any case, blanks around
    PrefsStore::SetString("job3", "yes");     // damaged: not delivered, and said so
    PrefsStore::SetBool("job4", false);
    JobsHolder* holder = Holder(5);
    const bool expected[] = {false, true, true, false, false};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(holder->AllJobs[static_cast<std::size_t>(i)].JobCompleted, expected[i]) << i;
    EXPECT_TRUE(log->ContainsSubstring("\"job3\" is damaged"));
    EXPECT_EQ(PrefsStore::GetString("job3"), "yes");  // left as it was
    EXPECT_EQ(JobsHolder::JobKey(12), "job12");
}

// The first holder is not enabled again between the calls: AllTasksCompleted itself goes back to
// the store and refreshes the jobs' own flags too. With no jobs nothing is left undelivered, so
// the answer is true.
TEST_F(JobsHolderTest, AllTasksCompletedRereadsTheStore) {
    JobsHolder* holder = Holder(2);
    EXPECT_FALSE(holder->AllTasksCompleted());
    PrefsStore::SetBool("job0", true);
    EXPECT_FALSE(holder->AllTasksCompleted());
    PrefsStore::SetBool("job1", true);
    EXPECT_TRUE(holder->AllTasksCompleted());
    EXPECT_TRUE(holder->AllJobs[1].JobCompleted);
    EXPECT_TRUE(Holder(0)->AllTasksCompleted());
}

}  // namespace
