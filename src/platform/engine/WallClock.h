#pragma once
// WallClock: where the game reads real (wall) time, as opposed to Time, which is frame time.
// Rules that span days (a daily reward, a clock that runs while the game is closed) take a clock
// rather than asking the system, so a test can hand them a ManualWallClock set to any moment and
// the command line can shift the player's clock (--clock-shift) without touching the system.
//
// The Engine holds the clock the game runs on (the system clock unless the app installs another);
// a component with a clock of its own uses that one instead.
#include <memory>

#include "platform/engine/DateTime.h"

namespace engine {

class WallClock {
public:
    virtual ~WallClock() = default;
    /// The current instant, as a UTC DateTime.
    virtual DateTime UtcNow() const = 0;
    /// Whole seconds since 1970-01-01 00:00:00 UTC, rounded down.
    long long UnixSeconds() const { return UtcNow().ToUnixSeconds(); }
};

/// The device clock, moved by a fixed shift (zero unless the player asked for one). The result
/// saturates at the ends of the DateTime range.
class SystemWallClock final : public WallClock {
public:
    explicit SystemWallClock(TimeSpan shiftBy = {}) : shift(shiftBy) {}
    DateTime UtcNow() const override;
    TimeSpan Shift() const { return shift; }

private:
    TimeSpan shift;
};

/// A clock that stands still until it is set or advanced: tests.
class ManualWallClock final : public WallClock {
public:
    explicit ManualWallClock(DateTime utc) : now(DateTime::SpecifyKind(utc, DateTimeKind::Utc)) {}
    DateTime UtcNow() const override { return now; }
    void Set(DateTime utc) { now = DateTime::SpecifyKind(utc, DateTimeKind::Utc); }
    void SetUnixSeconds(long long seconds) { now = DateTime::FromUnixSeconds(seconds); }
    void Advance(TimeSpan by) { now = now + by; }

private:
    DateTime now;
};

}  // namespace engine
