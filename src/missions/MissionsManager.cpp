/*
 * Runs the delivery missions of free driving as a chain of states held in current. Start-up loads
 * the descriptions, gives each mission its points and pay, and begins a timed wait; the wait ends
 * in an offer, which leads to the job point, acceptance, coupling the trailer, the haul and the
 * pay. Player actions and arrivals check current first, so a call that comes in the wrong state
 * changes nothing. The saved count of finished missions picks the next one, wrapping round the
 * list.
 */
#include "missions/MissionsManager.h"

#include <cmath>
#include <limits>
#include <optional>

#include "core/AssetsManagers.h"
#include "core/PrefKeys.h"
#include "core/PrefsStore.h"
#include "core/SaveNotice.h"
#include "driving/DirectionalArrow.h"
#include "missions/TrucksManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Format.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Text.h"

using Pluginss::PrefKeys;
using Pluginss::PrefsStore;

namespace {

void SwitchAll(const std::vector<engine::Ref<engine::Transform>>& objects, bool on) {
    for (const auto& t : objects)
        if (t) t->gameObject().SetActive(on);
}

void Show(const engine::Ref<engine::GameObject>& object, bool on) {
    if (object) object->SetActive(on);
}

}  // namespace

// ---- Mission ----

std::string Mission::GetDropoffName() const {
    if (!EndPoint) return {};
    const auto* point = EndPoint->gameObject().GetComponent<MissionEndPoint>();
    return point ? engine::EnumDisplayName(point->AreaName) : std::string{};
}

// Enabling comes before disabling here, so an object in both lists ends up off. StartMission and
// EndMission work the other way round, and there it ends up on.
void Mission::AcceptMission() {
    alive = true;
    SwitchAll(ObjectsToEnableOnAccepted, true);
    SwitchAll(ObjectsToDisableOnAccepted, false);
    OnAccepted.Invoke();
}

void Mission::StartMission() {
    SwitchAll(ObjectsToDisableOnStart, false);
    SwitchAll(ObjectsToEnableOnStart, true);
    OnStart.Invoke();
}

// alive covers the time from acceptance to delivery: AcceptMission sets it and this clears it
// before the end handlers run.
void Mission::EndMission() {
    alive = false;
    SwitchAll(ObjectsToDisableOnEnd, false);
    SwitchAll(ObjectsToEnableOnEnd, true);
    OnEnd.Invoke();
}

// ---- text and numbers ----

bool MissionsManager::DescriptionLine(std::string_view text, int index, std::string& line) {
    // Lines count from 0. On failure the caller's string is left untouched, so the result must be
    // checked before it is used.
    if (index < 0) return false;
    std::size_t begin = 0;
    for (int i = 0; i < index; ++i) {
        const std::size_t feed = text.find('\n', begin);
        if (feed == std::string_view::npos) return false;
        begin = feed + 1;
    }
    std::size_t end = text.find('\n', begin);
    if (end == std::string_view::npos) end = text.size();
    line.assign(text.substr(begin, end - begin));
    // A file saved with Windows line ends: the carriage return is not part of what the player reads.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

// Counts the way DescriptionLine reads: empty text is one line, and a feed at the very end opens
// one more, empty line. An index from 0 up to this count, not including it, can therefore be read.
int MissionsManager::LineCount(std::string_view text) {
    int count = 1;
    for (char c : text)
        if (c == '\n') ++count;
    return count;
}

int MissionsManager::CoinsForHit(float hitPressure) {
    // No pressure, or a damaged one: no coins. A hit far beyond any truck's is held to a bound
    // so the product cannot overflow.
    if (!(hitPressure > 0)) return 0;
    constexpr float MaxPressure = 100000.0f;
    // Rounded before multiplying, so the pay is a whole number of tens: 2.6 becomes 3 and pays 30,
    // while 0.3 becomes 0 and pays nothing. The bound gives at most 1,000,000.
    return engine::RoundToInt(std::fmin(hitPressure, MaxPressure)) * 10;
}

// The stored value is a running count of finished missions and may exceed the list's size;
// MissionFor turns it into an index.
int MissionsManager::SavedMissionCount() {
    const std::string& key = PrefKeys::CURRENT_MISSION_KEY;
    if (!PrefsStore::HasKey(key)) return 0;
    // A reader's default comes back for an entry of another kind: two defaults tell it apart.
    const int32_t a = PrefsStore::GetInt(key, -1), b = PrefsStore::GetInt(key, -2);
    if (a != b) {
        engine::Debug::LogError(
            "Missions: the saved mission index is not a whole number; offering the missions from the first");
        return 0;
    }
    if (a < 0) {
        engine::Debug::LogError(engine::Format(
            "Missions: the saved mission index {0} is negative; offering the missions from the first", a));
        return 0;
    }
    return a;
}

// With 5 missions a count of 7 gives index 2. A negative count is taken as 0, and an empty list
// gives -1, which must not be used as an index.
int MissionsManager::MissionFor(int count, int missionCount) {
    if (missionCount <= 0) return -1;
    return (count < 0 ? 0 : count) % missionCount;
}

std::string MissionsManager::MissionDetails(int index) const {
    std::string line;
    if (!DescriptionLine(MissionsText, index, line))
        engine::Debug::LogError(engine::Format("Missions: the description text has no line {0}", index));
    return line;
}

// Picks at random among the drop-off points strictly farther than the minimum from the pick-up.
// Null means that none is far enough, and InitMissionsData then leaves the mission out.
engine::Transform* MissionsManager::GetEndPoint(engine::Vector3 startPoint) const {
    if (!MissionEndPoints) return nullptr;
    std::vector<engine::Transform*> candidates;
    for (engine::Transform* point : MissionEndPoints->Children())
        if (engine::Vector3::Distance(point->position(), startPoint) > MinDistenceBetweenPicknDrop)
            candidates.push_back(point);
    if (candidates.empty()) return nullptr;
    return candidates[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
}

// ---- start-up ----

void MissionsManager::StartMissionsManager() {
    // May find none; the uses of arrow test it, so missions run without an arrow in the scene.
    arrow = engine::Ref<DirectionalArrow>(engine::FindObjectOfType<DirectionalArrow>());
    // Text that is already set is kept, and the resource is not loaded over it.
    if (!MissionsTextSet) {
        std::optional<std::string> text = engine::Resources::LoadText(ResourceName);
        if (!text) {
            engine::Debug::LogError(
                "Missions: the mission descriptions (assets/missions.txt) are missing; free driving goes on without "
                "missions");
            // An empty list is what turns missions off: ShowNewMission, StartFollow and
            // ProceedToNext each check for it.
            missions.clear();
            current = State::Idle;
            return;
        }
        MissionsText = std::move(*text);
        MissionsTextSet = true;
    }
    InitMissionsData();
}

void MissionsManager::InitMissionsData() {
    const int lines = LineCount(MissionsText);
    // A zero byte marks the content as not being text. More lines than missions are accepted;
    // fewer would leave a mission without its description.
    if (MissionsText.find('\0') != std::string::npos || lines < static_cast<int>(missions.size())) {
        engine::Debug::LogError(
            engine::Format("Missions: the mission descriptions hold {0} lines for {1} missions (or are not text); free "
                           "driving goes on without missions",
                           lines, missions.size()));
        missions.clear();
        current = State::Idle;
        return;
    }
    // Usable missions are gathered separately so that i keeps the original numbering, which
    // matches mission i with child i of both point groups and with line i of the text.
    std::vector<Mission> ready;
    const std::vector<engine::Transform*> jobPoints =
        MissionJobPoints ? MissionJobPoints->Children() : std::vector<engine::Transform*>{};
    const std::vector<engine::Transform*> startPoints =
        MissionStartPoints ? MissionStartPoints->Children() : std::vector<engine::Transform*>{};
    for (std::size_t i = 0; i < missions.size(); ++i) {
        Mission& m = missions[i];
        if (i >= jobPoints.size() || i >= startPoints.size()) {
            engine::Debug::LogError(
                engine::Format("Missions: mission {0} has no job point or pick-up point; it is left out", i));
            continue;
        }
        m.JobPoint = engine::Ref<engine::Transform>(jobPoints[i]);
        m.StartPoint = engine::Ref<engine::Transform>(startPoints[i]);
        // The drop-off is drawn before the job text and the pay are made, because both depend on
        // it.
        engine::Transform* end = GetEndPoint(startPoints[i]->position());
        if (!end) {
            engine::Debug::LogError(engine::Format(
                "Missions: mission {0} has no drop-off point farther than {1} from its pick-up; it is left out", i,
                MinDistenceBetweenPicknDrop));
            continue;
        }
        m.EndPoint = engine::Ref<engine::Transform>(end);
        m.job = "Pickup " + m.GetJobType() + " and deliver to " + m.GetDropoffName();
        m.jobDescription = MissionDetails(static_cast<int>(i));
        m.TrailerSpawnPoint = m.StartPoint;
        const float km = engine::Vector3::Distance(end->position(), startPoints[i]->position()) / UnitsPerKm;
        // The distance pay is added to the mission's own Reward. If UnitsPerKm were 1000 and
        // RewardPerKm 50, a haul of 2500 units would add 125. A second run over the same mission
        // would add it again.
        m.Reward += engine::RoundToInt(km * RewardPerKm);
        ready.push_back(std::move(m));
    }
    missions = std::move(ready);
    // IDs are given after the unusable missions are gone, so they match positions in the final
    // list: if the second of three is left out, the others become M0 and M1.
    for (std::size_t i = 0; i < missions.size(); ++i) missions[i].ID = engine::Format("M{0}", i);
    // The list must be final by now, since the offer is chosen by its size.
    ProceedToNext();
}

// ---- offering ----

engine::Routine MissionsManager::NotifyAfter(float seconds) {
    // Nothing here cancels a wait once it runs; ShowNewMission looks at the state when it ends and
    // decides whether the offer still applies.
    co_await engine::Wait(seconds);
    ShowNewMission();
}

// Closes the completion popup and schedules the next offer after a random wait. This is also the
// way out of the Completed state.
void MissionsManager::ProceedToNext() {
    Show(MissionsCompletePopup, false);
    if (missions.empty()) {
        current = State::Idle;
        return;
    }
    current = State::Waiting;
    StartRoutine(NotifyAfter(engine::Random::Range(MinWaitNextMission, MaxWaitNextMission)));
}

// The saved count does not change, so the same mission comes back after RemindLaterTime.
void MissionsManager::RemindMeLater() {
    if (current != State::Notified) return;
    Show(newMissionNotification, false);
    current = State::Waiting;
    StartRoutine(NotifyAfter(RemindLaterTime));
}

void MissionsManager::ShowNewMission() {
    // A wait started before the player took up a mission must not offer another one over it.
    if ((current != State::Waiting && current != State::Notified) || missions.empty()) return;
    // Notified is accepted above as well as Waiting, so a second wait ending while an offer is
    // open merely shows it again.
    current = State::Notified;
    Show(newMissionNotification, true);
    const int index = MissionFor(SavedMissionCount(), static_cast<int>(missions.size()));
    engine::Debug::Log(engine::Format("Missions: new mission {0} offered (frame {1})",
                                      missions[static_cast<std::size_t>(index)].ID, engine::Time::frameCount()));
}

// Reads the saved count afresh and sets CurrentMission, the index that the later steps use.
// StartFollow must therefore call it before it looks up the job point.
void MissionsManager::SetMission() {
    if (missions.empty()) return;
    const int count = SavedMissionCount();
    CurrentMission = MissionFor(count, static_cast<int>(missions.size()));
    if (count >= static_cast<int>(missions.size()))
        engine::Debug::Log(engine::Format("Missions: {0} missions done; offering them again, now {1}", count,
                                          missions[static_cast<std::size_t>(CurrentMission)].ID));
    const Mission& m = missions[static_cast<std::size_t>(CurrentMission)];
    if (MissionDetailsText) MissionDetailsText->text = m.job + "\n" + m.jobDescription;
}

void MissionsManager::ClearParticals() {
    if (LastParticals) engine::Destroy(LastParticals.get());
    // The reference is emptied so that a later call does not destroy the same object again.
    LastParticals.Reset();
}

// Moves the particles, the target and the arrow together, so the three agree on one point. Null
// removes the particles, clears the target and stops the arrow.
void MissionsManager::MarkPoint(engine::Transform* point) {
    ClearParticals();
    target = engine::Ref<engine::Transform>(point);
    if (!point) {
        if (arrow) arrow->StopFollow();
        return;
    }
    if (ParticalsPrefab)
        LastParticals = engine::Ref<engine::GameObject>(
            ParticalsPrefab.Instantiate(point->position(), engine::Quaternion::identity(), point));
    if (arrow) {
        arrow->StopFollow();
        arrow->StartFollow(point);
    }
}

void MissionsManager::StartFollow() {
    if (current != State::Notified || missions.empty()) return;
    Show(newMissionNotification, false);
    // The job point of an earlier offer is switched off before the new one is switched on; if both
    // are the same point, it ends up active.
    if (LastPoint) LastPoint->SetActive(false);
    SetMission();
    CurrentPoint = CurrentMission;
    engine::Transform* jobPoint = missions[static_cast<std::size_t>(CurrentMission)].JobPoint.get();
    if (jobPoint) {
        jobPoint->gameObject().SetActive(true);
        LastPoint = engine::Ref<engine::GameObject>(&jobPoint->gameObject());
    }
    MarkPoint(jobPoint);
    current = State::HeadingToJobPoint;
}

// Gives up a mission that has not been accepted yet. Once LetsGo has run the state is
// HeadingToPickup, and this does nothing.
void MissionsManager::StopFollow() {
    if (current != State::HeadingToJobPoint && current != State::DetailsShown) return;
    Show(MissionsDetailsPopup, false);
    if (LastPoint) LastPoint->SetActive(false);
    LastPoint.Reset();
    MarkPoint(nullptr);
    current = State::Waiting;
    StartRoutine(NotifyAfter(RemindLaterTime));
}

void MissionsManager::OnArrivedToPoint() {
    // One handler serves both the job point and the drop-off; whether a haul is running decides
    // which is meant. On the way to the pick-up neither test passes and the arrival is ignored.
    if (MissionInProgress) {
        MissionCompleted();
        return;
    }
    if (current != State::HeadingToJobPoint) return;
    Show(MissionsDetailsPopup, true);
    // Arrived: the arrow would point back at the job point the truck rolls past.
    MarkPoint(nullptr);
    current = State::DetailsShown;
}

void MissionsManager::LetsGo() {
    if (current != State::DetailsShown) return;
    Mission& m = missions[static_cast<std::size_t>(CurrentMission)];
    Show(MissionsDetailsPopup, false);
    if (LastPoint) LastPoint->SetActive(false);
    LastPoint.Reset();
    m.AcceptMission();
    // Without a trucks manager no trailer is spawned here, but the mission is still accepted and
    // waits for a coupling.
    if (trucksManager && m.StartPoint)
        trucksManager->SpawnTrailer(m.StartPoint->position(), m.StartPoint->rotation(), m.JobType);
    // The pick-up is set as target by hand instead of through MarkPoint, which would also place
    // particles there.
    ClearParticals();
    target = m.StartPoint;
    if (arrow) {
        arrow->StopFollow();
        arrow->StartFollow(m.StartPoint.get());
    }
    current = State::HeadingToPickup;
    engine::Debug::Log("Missions: " + m.ID + " accepted: " + m.job);
}

// ---- the haul ----

void MissionsManager::OnTraillerAttached() {
    // Recorded before the state is checked, because a trailer coupled again during the haul must
    // count when MissionCompleted asks.
    TrailerAttached = true;
    Show(MissionCompleteWithoutTrailler, false);
    // Only the accepted mission's first coupling starts a haul; coupling again during one does not.
    if (!MissionInProgress && current == State::HeadingToPickup) {
        StartMission();
        MissionInProgress = true;
        current = State::Hauling;
    }
}

// Losing the trailer does not end the haul: MissionInProgress stays set, and coupling again lets
// the delivery go on.
void MissionsManager::OnTraillerDetached() { TrailerAttached = false; }

void MissionsManager::OnArrivedAtStartPoint() {
    // The haul starts with the coupling; a truck arriving with the trailer already on starts it too.
    if (TrailerAttached) OnTraillerAttached();
}

void MissionsManager::StartMission() {
    Mission& m = missions[static_cast<std::size_t>(CurrentMission)];
    // Restarts the shown total of breakable coins for this haul. Those coins were paid when they
    // were collected, so no money is taken back.
    earnings = 0;
    if (EarningsText) EarningsText->text = "0";
    MarkPoint(m.EndPoint.get());
    m.StartMission();
    engine::Debug::Log("Missions: " + m.ID + " hauling to " + m.GetDropoffName());
}

void MissionsManager::MissionCompleted() {
    // The haul stays in progress, so arriving again with the trailer coupled completes it.
    // Coupling also hides this popup.
    if (!TrailerAttached) {
        Show(MissionCompleteWithoutTrailler, true);
        return;
    }
    Mission& m = missions[static_cast<std::size_t>(CurrentMission)];
    // Cleared before the end handlers run, so an arrival reported from inside one of them cannot
    // pay the mission a second time.
    MissionInProgress = false;
    m.EndMission();
    {
        // The next mission and the pay are saved together or not at all.
        PrefsStore::WriteScope save;
        // The count is not wrapped when stored: after the fifth of five missions it becomes 5, and
        // MissionFor makes that index 0.
        PrefsStore::SetInt(PrefKeys::CURRENT_MISSION_KEY, SavedMissionCount() + 1);
        if (m.Reward > 0) Pluginss::AssetsManagers::Add(Pluginss::Assets::Coins, m.Reward);
        // A failed save brings up the notice, but the haul still ends and the completion popup
        // still opens.
        if (!save.Commit()) Pluginss::SaveNotice::Show(MissionsCompletePopup.get());
    }
    Show(MissionCompleteWithoutTrailler, false);
    Show(MissionsCompletePopup, true);
    MarkPoint(nullptr);
    current = State::Completed;
    engine::Debug::Log(engine::Format("Missions: {0} delivered to {1}, {2} coins", m.ID, m.GetDropoffName(), m.Reward));
    // Raised last, so listeners find the state Completed and the target cleared. No new wait
    // starts here; that takes a call to ProceedToNext.
    OnMissionCompleted.Invoke();
}

// Pays at once and in any state, with or without a haul. A hit that rounds to no coins leaves the
// balance and the shown total alone.
void MissionsManager::CollectPointsOfBreakable(float hitPressure) {
    const int amount = CoinsForHit(hitPressure);
    if (amount <= 0) return;
    Pluginss::AssetsManagers::Add(Pluginss::Assets::Coins, amount);
    earnings += amount;
    if (EarningsText) EarningsText->text = std::to_string(earnings);
    engine::Debug::Log(engine::Format("Missions: a breakable paid {0} coins", amount));
}

// Covers the time from following an offer to delivery, so the mission may not be accepted yet. In
// other states the result is null even though CurrentMission keeps its last index. The pointer
// leads into missions and does not outlast a rebuild of that list.
const Mission* MissionsManager::RunningMission() const {
    if (current != State::HeadingToPickup && current != State::Hauling && current != State::DetailsShown &&
        current != State::HeadingToJobPoint)
        return nullptr;
    return CurrentMission >= 0 && static_cast<std::size_t>(CurrentMission) < missions.size()
               ? &missions[static_cast<std::size_t>(CurrentMission)]
               : nullptr;
}

engine::Transform* MissionsManager::Target() const { return target.get(); }
