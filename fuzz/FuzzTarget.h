#pragma once
// Every fuzz target defines LLVMFuzzerTestOneInput. Built with clang, libFuzzer drives it; with
// another compiler StandaloneDriver.cpp does (the corpus, then random mutations of it), so the
// suite's smoke runs on every build.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/engine/Debug.h"

namespace fuzz {

inline std::string_view Text(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

// Loaders log what they refuse; a fuzzer would print millions of lines.
inline void Quiet() {
    static const bool once = [] {
        engine::Debug::SetEchoToStderr(false);
        return true;
    }();
    (void)once;
}

// A failed invariant: abort, so libFuzzer (or the driver) keeps the input.
#define FUZZ_CHECK(condition)               \
    do {                                    \
        if (!(condition)) __builtin_trap(); \
    } while (0)

}  // namespace fuzz
