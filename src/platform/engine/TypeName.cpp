/*
 * Turns a type's mangled name into readable text, or returns the raw name when demangling fails.
 */
#include "platform/engine/TypeName.h"

#include <cstdlib>
#include <memory>

#include <cxxabi.h>

namespace engine {

std::string DemangledName(const std::type_info& type) {
    int status = 0;
    // The buffer returned is malloc'd, hence std::free.
    std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && text ? std::string(text.get()) : std::string(type.name());
}

}  // namespace engine
