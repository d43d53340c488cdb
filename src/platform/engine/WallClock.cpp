#include "platform/engine/WallClock.h"

#include <algorithm>

namespace engine {

DateTime SystemWallClock::UtcNow() const {
    const long long now = DateTime::UtcNow().Ticks();
    // Clamp in tick space so a shift of centuries never throws.
    const long long shifted =
        shift.Ticks() >= 0 ? (now > DateTime::MaxTicks - shift.Ticks() ? DateTime::MaxTicks : now + shift.Ticks())
                           : (now < -shift.Ticks() ? 0 : now + shift.Ticks());
    return DateTime(std::clamp(shifted, 0LL, DateTime::MaxTicks), DateTimeKind::Utc);
}

}  // namespace engine
