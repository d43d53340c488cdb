#include "app/Autopilot.h"

std::unique_ptr<Autopilot> MakeMenuPlan(const std::string& arguments, std::string& error) {
    error = "menu plans are not playable yet";
    return nullptr;
}
