#pragma once
#include <string>
#include <typeinfo>

namespace engine {
// The readable, namespace-qualified name of a type: "TutorialsSystem::Tutorials".
std::string DemangledName(const std::type_info& type);
}  // namespace engine
