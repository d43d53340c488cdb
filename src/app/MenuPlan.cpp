// The menu plans: the autopilot boots from the start-up scene like a player, waits for the
// start-up bar to hand over to the menu, and then acts only by clicks through the UI event
// system (EventSystem::ClickObject, which clicks only what a player could hit at that point).
//
//   menu:free-drive  click Free drive; reached when the driving scene runs free driving
//   menu:job         open the headline job, press Start; reached when the driving scene runs
//                    that job and the stored "currentJob" names it
#include <string>

#include "app/Autopilot.h"
#include "app/PlanSteps.h"
#include "core/PrefsStore.h"
#include "jobs/JobsListingMenu.h"
#include "jobs/JobsManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "shell/SceneHandOff.h"
#include "shell/UIScreenFader.h"

namespace {

// Simulated seconds the whole plan may take: the start-up bar, the pack download and two scene
// loads need well under a minute.
constexpr float kPlanLimitSeconds = 180.0f;

using plansteps::Click;
using plansteps::FindActiveObject;
using plansteps::SceneSettled;

class MenuPlan final : public Autopilot {
public:
    enum class Goal { FreeDrive, Job };
    explicit MenuPlan(Goal planGoal) : goal(planGoal) {}

    int Begin() override { return StartupSceneBuildIndex; }

    void BeforeFrame() override {
        if (Finished()) return;
        if (engine::Time::realtimeSinceStartup() > kPlanLimitSeconds)
            return Conclude(1, "autoplay: gave up " + StepName());
        switch (step) {
            case Step::WaitForMenu:
                return InMenu();
            case Step::WaitForDetails:
                return InDetails();
            case Step::WaitForDriving:
                return InDriving();
        }
    }

private:
    enum class Step { WaitForMenu, WaitForDetails, WaitForDriving };

    std::string StepName() const {
        switch (step) {
            case Step::WaitForMenu:
                return "waiting for the menu";
            case Step::WaitForDetails:
                return "waiting for the job details";
            case Step::WaitForDriving:
                return "waiting for the driving scene";
        }
        return "";
    }

    void InMenu() {
        if (!SceneSettled(MenuSceneBuildIndex)) return;
        if (goal == Goal::FreeDrive) {
            if (Click("FreeDriveButton")) step = Step::WaitForDriving;
            return;
        }
        auto* listing = engine::FindObjectOfType<JobsListingMenu>();
        if (!listing || !listing->hasCurrentJob) return;  // the headline shows its first job
        if (Click("OpenJobButton")) step = Step::WaitForDetails;
    }

    void InDetails() {
        auto* details = FindActiveObject("JobDetails");
        auto* fader = details ? details->GetComponent<Pluginss::UIScreenFader>() : nullptr;
        if (!fader || fader->isFadingIn() || fader->alphaValue() < 100) return;  // let it fade in, as a player would
        auto* listing = engine::FindObjectOfType<JobsListingMenu>();
        if (!listing) return Conclude(1, "autoplay: the menu has no job headline");
        expectedIndex = listing->lastIndex;
        expectedTitle = JobsManager::CurrentJob.JobTitle;
        if (Click("StartJobButton")) {
            engine::Debug::Log("autoplay: starting job " + std::to_string(expectedIndex) + " \"" + expectedTitle +
                               "\"");
            step = Step::WaitForDriving;
        }
    }

    void InDriving() {
        if (!SceneSettled(DrivingSceneBuildIndex)) return;
        auto* runner = engine::FindObjectOfType<JobsManager>();
        if (!runner) return;
        const int stored = Pluginss::PrefsStore::GetInt(CurrentJobKey, -1);
        if (goal == Goal::FreeDrive) {
            if (stored == -1 && !runner->Trailer) Conclude(0, "autoplay: the driving scene runs free driving");
            return;
        }
        if (stored == expectedIndex && runner->Trailer && JobsManager::CurrentJob.JobTitle == expectedTitle)
            Conclude(0, "autoplay: the driving scene runs job " + std::to_string(expectedIndex) + " \"" +
                            expectedTitle + "\"");
    }

    Goal goal;
    Step step = Step::WaitForMenu;
    int expectedIndex = -1;
    std::string expectedTitle;
};

}  // namespace

std::unique_ptr<Autopilot> MakeMenuPlan(const std::string& arguments, std::string& error) {
    if (arguments == "free-drive") return std::make_unique<MenuPlan>(MenuPlan::Goal::FreeDrive);
    if (arguments == "job") return std::make_unique<MenuPlan>(MenuPlan::Goal::Job);
    error = "unknown menu plan \"menu:" + arguments + "\" (menu:free-drive, menu:job)";
    return nullptr;
}
