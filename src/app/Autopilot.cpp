#include "app/Autopilot.h"

#include "platform/engine/Debug.h"

std::unique_ptr<Autopilot> Autopilot::FromPlan(const std::string& plan, std::string& error) {
    if (plan.starts_with("job:")) return MakeJobPlan(plan.substr(4), error);
    if (plan.starts_with("menu:")) return MakeMenuPlan(plan.substr(5), error);
    if (plan.starts_with("couple:")) return MakeCouplingPlan(plan.substr(7), error);
    error = "unknown plan \"" + plan + "\" (plans: job:N, job:N:no-trailer, menu:free-drive, menu:job, couple:DX:DEG)";
    return nullptr;
}

void Autopilot::Conclude(int code, const std::string& line) {
    finished = true;
    exitCode = code;
    if (code == 0) engine::Debug::Log(line);
    else engine::Debug::LogError(line);
}
