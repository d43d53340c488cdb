/*
 * Builds a truck's key; underscores are erased from the maker before the model is appended, so one
 * in the model name survives.
 */
#include "garage/VehicleUpgrades.h"

#include <algorithm>
#include <cctype>

namespace {
std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}
}  // namespace

std::string VehicleUpgrades::CarID() const {
    std::string company = Upper(engine::EnumName(CompanyName));
    std::erase(company, '_');
    return company + Upper(ModelName);
}
