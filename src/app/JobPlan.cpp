#include "app/Autopilot.h"

std::unique_ptr<Autopilot> MakeJobPlan(const std::string& arguments, std::string& error) {
    error = "job plans are not playable yet";
    return nullptr;
}
