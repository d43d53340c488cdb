/*
 * Turns a plan string into an Autopilot through two tables of makers and holds the per-frame step
 * that plans share. FromPlan asks the whole-plan families first, then the named ones, and the
 * first match decides: its maker's result is returned even when null. Frame then drives the plan
 * until Conclude records the outcome that Finished and ExitCode report.
 */
#include "app/Autopilot.h"

#include <string_view>

#include "app/PlanSteps.h"
#include "platform/engine/Debug.h"

namespace {

// The plan families: a plan is the family's name, or its name and ':' and the family's arguments.
// Each family's maker gets the whole plan after the name and its colon ("" for a bare name).
struct PlanFamily {
    std::string_view name;
    std::unique_ptr<Autopilot> (*make)(const std::string& arguments, std::string& error);
    std::string_view usage;
};

const PlanFamily Families[] = {
    {"job", MakeJobPlan, "job:N, job:N:no-trailer"},
    {"menu", MakeMenuPlan, "menu:free-drive, menu:job"},
    {"market", MakeMarketPlan, "market:N, market:N:training-gate"},
    {"couple", MakeCouplingPlan, "couple:DX:DEG"},
    {"garage", MakeGaragePlan, "garage:buy:N, garage:upgrade:K"},
    {"training", MakeTrainingPlan, "training:N"},
    {"tutorial", MakeTutorialPlan, "tutorial:menu, tutorial:menu:first-step"},
    {"track", MakeTrackPlan, "track:square"},
    {"drive", MakeFreeDrivePlan, "drive:free:S"},
    {"mission", MakeMissionPlan, "mission:next, mission:smash, mission:follow"},
};

// Families that take the whole plan: driving systems and the cab.
struct WholePlanFamily {
    bool (*matches)(const std::string& plan);
    std::unique_ptr<Autopilot> (*make)(const std::string& plan, std::string& error);
    std::string_view usage;
};

const WholePlanFamily WholePlanFamilies[] = {
    {[](const std::string& plan) { return plan.starts_with("fuel:") || plan == "pause" || plan == "reset-truck"; },
     MakeDrivingPlan, "fuel:dry, pause, reset-truck"},
    {[](const std::string& plan) { return plan == "night" || plan == "radio"; }, MakeCabinPlan, "night, radio"},
    {[](const std::string& plan) { return plan.starts_with("daily:") || plan.starts_with("register:"); },
     MakePlayerPlan, "daily:claim, register:NAME"},
};

}  // namespace

std::unique_ptr<Autopilot> Autopilot::FromPlan(const std::string& plan, std::string& error) {
    for (const WholePlanFamily& family : WholePlanFamilies)
        if (family.matches(plan)) return family.make(plan, error);
    for (const PlanFamily& family : Families) {
        // The colon test keeps a longer word such as "jobs:3" from matching "job".
        // "job:3:no-trailer" reaches MakeJobPlan as "3:no-trailer", so later colons are left for
        // the maker to split.
        if (plan.size() > family.name.size() && plan.starts_with(family.name) && plan[family.name.size()] == ':')
            return family.make(plan.substr(family.name.size() + 1), error);
    }
    std::string known;
    for (const PlanFamily& family : Families)
        known += std::string(known.empty() ? "" : ", ") + std::string(family.usage);
    for (const WholePlanFamily& family : WholePlanFamilies) known += ", " + std::string(family.usage);
    error = "unknown plan \"" + plan + "\" (plans: " + known + ")";
    return nullptr;
}

// Only records the result and logs it, so the calling plan must return or test Finished itself. A
// second call would overwrite the first exit code.
void Autopilot::Conclude(int code, const std::string& line) {
    finished = true;
    exitCode = code;
    if (code == 0)
        engine::Debug::Log(line);
    else
        engine::Debug::LogError(line);
}

void Autopilot::Frame() {
    // A true result uses up the frame and the plan's own step waits. The flags are inverted, so a
    // plan that plays a panel itself switches off the help for it. After the finish BeforeFrame is
    // still called, so plans need their own early return.
    if (!finished && plansteps::PassFirstLaunchPanels(!PlaysRegistration(), !PlaysRewards())) return;
    BeforeFrame();
}
