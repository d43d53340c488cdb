#include "app/Autopilot.h"

std::unique_ptr<Autopilot> Autopilot::FromPlan(const std::string& plan, std::string& error) {
    auto starts = [&](const char* prefix) { return plan.rfind(prefix, 0) == 0; };
    if (starts("job:")) return MakeJobPlan(plan.substr(4), error);
    if (starts("menu:")) return MakeMenuPlan(plan.substr(5), error);
    error = "unknown plan \"" + plan + "\" (plans: job:N, job:N:no-trailer, menu:free-drive, menu:job)";
    return nullptr;
}
