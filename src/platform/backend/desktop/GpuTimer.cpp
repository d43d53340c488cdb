/*
 * Records GL timestamps at up to kMarks points of a frame and turns neighbouring pairs into
 * milliseconds.
 */
#include "platform/backend/desktop/GpuTimer.h"

namespace engine {

GpuTimer::~GpuTimer() {
    if (ready) glDeleteQueries(kMarks, queries.data());
}

void GpuTimer::Init() {
    glGenQueries(kMarks, queries.data());
    ready = true;
}

void GpuTimer::Mark() {
    if (!enabled() || count >= kMarks) return;
    glQueryCounter(queries[static_cast<std::size_t>(count++)], GL_TIMESTAMP);
}

void GpuTimer::Resolve() {
    resolved = 0;
    if (!enabled()) return;
    GLuint64 previous = 0;
    for (int i = 0; i < count; ++i) {
        GLuint64 t = 0;
        // Waits until the result is available, which would stall if called mid-frame.
        glGetQueryObjectui64v(queries[static_cast<std::size_t>(i)], GL_QUERY_RESULT, &t);
        // Timestamps are nanoseconds: a difference of 2,500,000 gives 2.5.
        if (i > 0) spans[static_cast<std::size_t>(i - 1)] = static_cast<double>(t - previous) / 1.0e6;
        previous = t;
    }
    resolved = count;
}

}  // namespace engine
