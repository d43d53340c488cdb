#include "driving/GameTimeManager.h"

#include <cmath>
#include <utility>

#include "core/PrefsStore.h"
#include "driving/DayNightCycleManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Format.h"
#include "platform/engine/ProcessState.h"
#include "platform/engine/Time.h"
#include "platform/ui/Text.h"

using engine::DateTime;
using engine::TimeSpan;
using Pluginss::PrefsStore;

namespace {
// PresetClock ran in this process and no driving scene has loaded the clock since.
bool presetPending = false;
const bool registered = engine::ProcessState::Register("GameTimeManager", [] { presetPending = false; });
}  // namespace

// The game's one wall clock (the device's, or shifted by --clock-shift), in local time.
DateTime GameTimeManager::Now() {
    return RealNow ? RealNow() : engine::Engine::Get().wallClock().UtcNow().ToLocalTime();
}

DateTime GameTimeManager::Advance(DateTime t, double seconds) {
    // Whole milliseconds, halves away from zero; a step past either end of the calendar stops
    // there, so a clock set centuries off saturates instead of overflowing.
    const double ms = std::round(seconds * 1000.0);
    if (std::isnan(ms)) return t;
    constexpr double spanMs = static_cast<double>(DateTime::MaxTicks / TimeSpan::TicksPerMillisecond) + 1;
    const DateTime first(0, t.Kind()), last(DateTime::MaxTicks, t.Kind());
    if (ms >= spanMs) return last;
    if (ms <= -spanMs) return first;
    const long long add = static_cast<long long>(ms) * TimeSpan::TicksPerMillisecond;
    if (add > DateTime::MaxTicks - t.Ticks()) return last;
    if (add < -t.Ticks()) return first;
    return t.AddTicks(add);
}

GameTimeManager::TimeMultiplier GameTimeManager::StoredMultiplier() {
    const int stored = PrefsStore::GetInt(TIME_MULTIPLIER_KEY, static_cast<int>(DefaultSetting));
    for (const auto& [value, name] : engine::EnumTable<TimeMultiplier>::entries)
        if (static_cast<int>(value) == stored) return value;
    engine::Debug::LogError(engine::Format("saved value \"{0}\" is damaged ({1} is no clock speed); using x{2}",
                                           std::string(TIME_MULTIPLIER_KEY), stored, static_cast<int>(DefaultSetting)));
    return DefaultSetting;
}

void GameTimeManager::StoreMultiplier(TimeMultiplier value) {
    PrefsStore::SetInt(TIME_MULTIPLIER_KEY, static_cast<int>(value));
}

void GameTimeManager::PresetClock(int hour, int minute) {
    const DateTime now = Now();
    const DateTime at = DateTime::SpecifyKind(now.Date(), engine::DateTimeKind::Local).AddMinutes(hour * 60 + minute);
    PrefsStore::SetString(LAST_REAL_TIME_KEY, std::to_string(now.ToBinary()));
    PrefsStore::SetString(LAST_GAME_TIME_KEY, std::to_string(at.ToBinary()));
    presetPending = true;
}

void GameTimeManager::LoadGameTime() {
    // A preset clock reads as it was set when the driving starts: the start-up before it is not
    // time the game's clock has run. Later loads catch up as always.
    const bool preset = std::exchange(presetPending, false);
    if (!PrefsStore::HasKey(LAST_REAL_TIME_KEY) || !PrefsStore::HasKey(LAST_GAME_TIME_KEY)) {
        clock = Now();
        return;
    }
    // A damaged game time starts the clock at the calendar's first day; a damaged real time only
    // loses the catch-up, so the saved game time is kept.
    auto decode = [](std::string_view key, DateTime& out) {
        try {
            if (DateTime::TryFromBinary(PrefsStore::GetLong(key), out)) return true;
            engine::Debug::LogError("GameTimeManager: saved \"" + std::string(key) +
                                    "\" is outside the calendar; ignoring it");
        } catch (const Pluginss::FormatException& e) {
            engine::Debug::LogError("GameTimeManager: saved \"" + std::string(key) + "\" is damaged (" + e.what() +
                                    "); ignoring it");
        }
        return false;
    };
    if (!decode(LAST_GAME_TIME_KEY, clock)) {
        clock = DateTime(0, engine::DateTimeKind::Local);
        return;
    }
    if (preset || !decode(LAST_REAL_TIME_KEY, lastRealTime)) return;
    const double elapsed = (Now() - lastRealTime).TotalSeconds();
    clock = Advance(clock, elapsed * static_cast<double>(timeMultiplier));
}

void GameTimeManager::SaveGameTime() {
    // The two belong together: a game killed between them would pair a new real time with an
    // old game time and lose the catch-up.
    {
        PrefsStore::WriteScope together;
        PrefsStore::SetString(LAST_REAL_TIME_KEY, std::to_string(Now().ToBinary()));
        PrefsStore::SetString(LAST_GAME_TIME_KEY,
                              std::to_string(DateTime::SpecifyKind(clock, engine::DateTimeKind::Local).ToBinary()));
    }
    lastSave = engine::Time::unscaledTime();
    savedFrame = engine::Time::frameCount();
}

void GameTimeManager::UpdateGameTime() {
    clock = Advance(clock, static_cast<double>(engine::Time::deltaTime()) * static_cast<double>(timeMultiplier));
}

std::string GameTimeManager::Describe(DateTime t) const {
    const int h = t.Hour(), m = t.Minute();
    const int h12 = h % 12 == 0 ? 12 : h % 12;
    // DayOfWeek counts from Sunday; the names start on Monday.
    const int day = (static_cast<int>(t.DayOfWeek()) + 6) % 7;
    return daysOfWeek[static_cast<std::size_t>(day)] + " - " +
           engine::Format("{0:D2}:{1:D2} {2}", h12, m, h < 12 ? "AM" : "PM");
}

void GameTimeManager::UpdateTimeUI() {
    const int h = clock.Hour();
    Hour = h;
    Minute = clock.Minute();
    Period = h < 12 ? "AM" : "PM";
    Day = daysOfWeek[static_cast<std::size_t>((static_cast<int>(clock.DayOfWeek()) + 6) % 7)];
    // The text changes once a game minute; a steady frame builds no string.
    const long long minute = clock.Ticks() / engine::TimeSpan::TicksPerMinute;
    if (minute != shownMinute) {
        shownMinute = minute;
        shownTime = Describe(clock);
    }
    if (TimeUI && TimeUI->text != shownTime) TimeUI->text = shownTime;
    if (dayNightCycleManager) {
        dayNightCycleManager->UpdateLighting(*this);
        dayNightCycleManager->ManageObjects(*this);
    }
}

void GameTimeManager::Start() {
    LoadGameTime();
    started = true;
    lastSave = engine::Time::unscaledTime();
    hadFocus = engine::Application::hasFocus();
    UpdateTimeUI();
}

void GameTimeManager::Update() {
    UpdateGameTime();
    UpdateTimeUI();
    const bool focus = engine::Application::hasFocus();
    const bool due = autoSaveSeconds > 0 && engine::Time::unscaledTime() - lastSave >= autoSaveSeconds;
    if ((hadFocus && !focus) || due) SaveGameTime();
    hadFocus = focus;
}

void GameTimeManager::OnDisable() {
    // Quitting saves first and then takes the scene down: once is enough.
    if (started && savedFrame != engine::Time::frameCount()) SaveGameTime();
}

void GameTimeManager::OnApplicationQuit() {
    if (started) SaveGameTime();
}
