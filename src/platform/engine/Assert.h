#pragma once
// HAULWAY_ASSERT(condition, message): a check of the engine's own preconditions where breaking
// them corrupts state (a dead Ref dereferenced, the hierarchy changed while it is being walked).
// Debug builds log the message with the file and line and abort, so the fault shows where it
// happens; release builds compile the check away and keep the tolerant behaviour.
#include <cstdio>
#include <cstdlib>

#ifndef NDEBUG
#define HAULWAY_ASSERT(condition, message)                                                 \
    do {                                                                                   \
        if (!(condition)) ::engine::AssertFailed(#condition, message, __FILE__, __LINE__); \
    } while (false)
#else
#define HAULWAY_ASSERT(condition, message) \
    do {                                   \
    } while (false)
#endif

namespace engine {

[[noreturn]] inline void AssertFailed(const char* condition, const char* message, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: assertion failed: %s (%s)\n", file, line, message, condition);
    std::fflush(stderr);
    std::abort();
}

}  // namespace engine
