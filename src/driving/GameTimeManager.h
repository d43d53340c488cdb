#pragma once
// GameTimeManager: the driving scene's game clock. It runs at a whole multiple of real time and
// keeps running while the game is closed: on start it catches up by the real time since the last
// save, times the multiplier. It shows the clock as weekday and 12-hour time and hands the time
// to the DayNightCycleManager every frame.
//
// Saved state (text entries, decimal 64-bit date-time codes, see engine::DateTime::ToBinary):
// "LastRealTime", the real local time of the save, and "LastGameTime", the game clock. The clock
// is saved at quit, when the window loses focus, when the component goes away (leaving the
// driving scene) and once every `autoSaveSeconds` of real time, so a killed game loses at most
// that much.
//
// The player's multiplier setting lives under TIME_MULTIPLIER_KEY as the factor (1 .. 24).
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/engine/Component.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/EnumNames.h"
#include "platform/engine/Ref.h"

namespace engine {
class Text;
}
class DayNightCycleManager;

class GameTimeManager : public engine::Component {
public:
    enum class TimeMultiplier { x1 = 1, x2 = 2, x3 = 3, x4 = 4, x8 = 8, x12 = 12, x24 = 24 };

    static constexpr std::string_view LAST_REAL_TIME_KEY = "LastRealTime";
    static constexpr std::string_view LAST_GAME_TIME_KEY = "LastGameTime";
    static constexpr std::string_view TIME_MULTIPLIER_KEY = "TimeMultiplier";
    static constexpr TimeMultiplier DefaultSetting = TimeMultiplier::x12;

    TimeMultiplier timeMultiplier = TimeMultiplier::x1;
    engine::Ref<engine::Text> TimeUI;
    std::array<std::string, 7> daysOfWeek{"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
    std::string Day;
    int Hour = 0;
    int Minute = 0;
    std::string Period;
    engine::Ref<DayNightCycleManager> dayNightCycleManager;
    // Real seconds between saves while the clock runs; 0 or less: only the other occasions.
    float autoSaveSeconds = 60.0f;

    void LoadGameTime();
    void SaveGameTime();
    void UpdateGameTime();
    void UpdateTimeUI();

    engine::DateTime gameTime() const { return clock; }
    const std::string& timeText() const { return shownTime; }

    // The player's setting; a stored value that is no multiplier is logged and reads as the default.
    static TimeMultiplier StoredMultiplier();
    static void StoreMultiplier(TimeMultiplier value);
    // Saves a clock that reads `hour`:`minute` of today now (a player's option, the plans, CI); the
    // next driving scene starts at that time, however long the start-up before it took.
    static void PresetClock(int hour, int minute);
    // `t` moved on by `seconds`, rounded to whole milliseconds (halves away from zero), held
    // inside the calendar's range instead of leaving it (a clock set years off never overflows).
    static engine::DateTime Advance(engine::DateTime t, double seconds);
    // "Tuesday - 10:00 AM" for a time.
    std::string Describe(engine::DateTime t) const;

    // The real local time; tests replace it.
    static inline std::function<engine::DateTime()> RealNow;

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnApplicationQuit() override;

private:
    static engine::DateTime Now();
    engine::DateTime lastRealTime;
    engine::DateTime clock;
    bool started = false;
    bool hadFocus = true;
    float lastSave = 0;  // unscaled time of the last save
    std::int64_t savedFrame = -1;
    std::string shownTime;
    long long shownMinute = -1;  // the minute shownTime was made for
};

template <>
struct engine::EnumTable<GameTimeManager::TimeMultiplier> {
    using V = GameTimeManager::TimeMultiplier;
    static constexpr std::pair<V, std::string_view> entries[] = {
        {V::x1, "x1"}, {V::x2, "x2"}, {V::x3, "x3"}, {V::x4, "x4"}, {V::x8, "x8"}, {V::x12, "x12"}, {V::x24, "x24"}};
};
