/*
 * Turns clock times into minutes since midnight and switches a list of objects on or off by
 * comparing them. Apply asks Contains, which feeds the stored range to IsWithinTimeRange.
 */
#include "driving/TimeObjectManager.h"

#include "platform/engine/GameObject.h"

int TimeObjectManager::ConvertTo24Hour(int hour, int minute, const std::string& period) {
    // Twelve is the special hour: 12:30 PM stays 750, while 12:30 AM becomes 30.
    if (period == "PM" && hour != 12) return (hour + 12) * 60 + minute;
    if (period == "AM" && hour == 12) return minute;
    return hour * 60 + minute;
}

bool TimeObjectManager::IsWithinTimeRange(int currentHour, int currentMinute, const std::string& currentPeriod,
                                          int fromHour, int fromMinute, const std::string& fromPeriod, int toHour,
                                          int toMinute, const std::string& toPeriod) {
    const int cur = ConvertTo24Hour(currentHour, currentMinute, currentPeriod);
    const int from = ConvertTo24Hour(fromHour, fromMinute, fromPeriod);
    const int to = ConvertTo24Hour(toHour, toMinute, toPeriod);
    if (from < to) return from <= cur && cur <= to;
    // For 6 PM to 6 AM (1080 to 360), 1380 passes the first test, 120 the second, and 720 neither.
    return cur >= from || cur <= to;
}

void TimeObjectManager::Apply(int hour12, int minute, const std::string& period) const {
    const bool on = Contains(hour12, minute, period) == enableObjects;
    for (const auto& target : targetObjects)
        if (target && target->activeSelf() != on) target->SetActive(on);
}
