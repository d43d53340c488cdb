#include "platform/engine/ProcessState.h"

namespace engine {

std::vector<ProcessState::Entry>& ProcessState::Entries() {
    // Built on first use: registrations run during static initialisation, in any file order.
    static std::vector<Entry> entries;
    return entries;
}

bool ProcessState::Register(const char* owner, ResetFunction reset) {
    Entries().push_back({owner, reset});
    return true;
}

void ProcessState::ResetAll() {
    for (const Entry& entry : Entries()) entry.reset();
}

std::vector<std::string> ProcessState::Owners() {
    std::vector<std::string> owners;
    for (const Entry& entry : Entries()) owners.emplace_back(entry.owner);
    return owners;
}

}  // namespace engine
