#pragma once
// TimeObjectManager: a group of scene objects switched by the time of day (street lights, lit
// windows, headlights). The range runs from its start to its end, both inclusive, on the 12-hour
// clock; an end at or before the start runs over midnight, and equal ends cover the whole day.
#include <string>
#include <vector>

#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
}

struct TimeObjectManager {
    int fromHour = 0, fromMinute = 0;
    std::string fromPeriod = "AM";
    int toHour = 0, toMinute = 0;
    std::string toPeriod = "PM";
    std::vector<engine::Ref<engine::GameObject>> targetObjects;
    // true: on inside the range, off outside; false: the reverse.
    bool enableObjects = true;

    // Minutes since midnight of a 12-hour time; a period that is neither "AM" nor "PM" counts as
    // morning.
    static int ConvertTo24Hour(int hour, int minute, const std::string& period);
    static bool IsWithinTimeRange(int currentHour, int currentMinute, const std::string& currentPeriod, int fromHour,
                                  int fromMinute, const std::string& fromPeriod, int toHour, int toMinute,
                                  const std::string& toPeriod);
    bool Contains(int hour12, int minute, const std::string& period) const {
        return IsWithinTimeRange(hour12, minute, period, fromHour, fromMinute, fromPeriod, toHour, toMinute, toPeriod);
    }
    // Each target active exactly when the time's being inside equals enableObjects.
    void Apply(int hour12, int minute, const std::string& period) const;
};
