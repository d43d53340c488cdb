#pragma once
// MissionsManager: the free-driving missions. After a random pause a new-mission notification
// pops up; the player follows the arrow to the mission's job point, reads the details there and
// accepts, drives to the pick-up point where a trailer in the mission's livery stands (asked of
// TrucksManager), couples it and hauls it to a drop-off point drawn at start-up among those far
// enough from the pick-up. A delivery pays the mission's reward into the wallet's coins and
// advances the saved mission index, saved together. Hitting breakable props pays coins by the
// hit's pressure, into the wallet too (where the player sees and spends them).
//
//   Waiting → Notified → HeadingToJobPoint → DetailsShown → HeadingToPickup → Hauling → Completed
//   (a postponement or StopFollow goes back to Waiting; Completed waits for ProceedToNext).
//
// The saved index counts completed missions. The mission offered is that count taken round the
// list, so once every mission is done they are offered again from M0; a negative or non-number
// entry is logged and read as 0. A pick-up with no drop-off far enough is left out with a log
// line; a missing or short description text is logged and leaves the game without missions.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/EnumNames.h"
#include "platform/engine/EventList.h"
#include "platform/engine/Math.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine
class DirectionalArrow;
class TrucksManager;

// The missions' own vocabulary, apart from the career jobs' enums.
struct MissionsTypes {
    enum class JOBS : int32_t {
        Electronic_Components = 0,
        Shoes = 1,
        Auto_Parts = 2,
        Fast_Food = 3,
        Engine_Oil = 4,
        Cargo_Container = 5,
        Medical_Equipments = 6,
        Grocery = 7,
    };
    enum class AREAS : int32_t {
        City1 = 0,
        City2,
        City3,
        City4,
        City5,
        City6,
        City7,
        City8,
        City9,
        City10,
        City11,
        City12,
        City13,
        City14,
        City15,
    };
};

template <>
struct engine::EnumTable<MissionsTypes::JOBS> {
    using J = MissionsTypes::JOBS;
    static constexpr std::pair<J, std::string_view> entries[] = {{J::Electronic_Components, "Electronic_Components"},
                                                                 {J::Shoes, "Shoes"},
                                                                 {J::Auto_Parts, "Auto_Parts"},
                                                                 {J::Fast_Food, "Fast_Food"},
                                                                 {J::Engine_Oil, "Engine_Oil"},
                                                                 {J::Cargo_Container, "Cargo_Container"},
                                                                 {J::Medical_Equipments, "Medical_Equipments"},
                                                                 {J::Grocery, "Grocery"}};
};

template <>
struct engine::EnumTable<MissionsTypes::AREAS> {
    using A = MissionsTypes::AREAS;
    static constexpr std::pair<A, std::string_view> entries[] = {
        {A::City1, "City1"},   {A::City2, "City2"},   {A::City3, "City3"},   {A::City4, "City4"},
        {A::City5, "City5"},   {A::City6, "City6"},   {A::City7, "City7"},   {A::City8, "City8"},
        {A::City9, "City9"},   {A::City10, "City10"}, {A::City11, "City11"}, {A::City12, "City12"},
        {A::City13, "City13"}, {A::City14, "City14"}, {A::City15, "City15"}};
};

// A drop-off point, with the area it stands for.
class MissionEndPoint : public engine::Component {
public:
    MissionsTypes::AREAS AreaName = MissionsTypes::AREAS::City1;
};

// One mission as the scene sets it up; start-up completes it.
class Mission {
public:
    std::string ID = "Mission1";
    MissionsTypes::JOBS JobType = MissionsTypes::JOBS::Cargo_Container;
    std::string job;             // one-line summary, built at start-up
    std::string jobDescription;  // the mission's line of the description text
    // Coins paid on delivery. The scene's figure; start-up adds the manager's RewardPerKm for
    // the straight distance from pick-up to drop-off.
    int Reward = 0;
    engine::Ref<engine::Transform> TrailerSpawnPoint;
    engine::Ref<engine::GameObject> Trailer;  // the scene's, not used by the manager
    engine::Ref<engine::Transform> JobPoint;
    engine::Ref<engine::Transform> StartPoint;
    engine::Ref<engine::Transform> EndPoint;  // carries a MissionEndPoint
    std::vector<engine::Ref<engine::Transform>> ObjectsToEnableOnAccepted, ObjectsToDisableOnAccepted;
    std::vector<engine::Ref<engine::Transform>> ObjectsToEnableOnStart, ObjectsToDisableOnStart;
    std::vector<engine::Ref<engine::Transform>> ObjectsToEnableOnEnd, ObjectsToDisableOnEnd;
    engine::EventList<> OnAccepted, OnStart, OnEnd;

    std::string GetJobType() const { return engine::EnumDisplayName(JobType); }
    // The display name of the drop-off's area; empty without a drop-off.
    std::string GetDropoffName() const;
    bool MissionAlive() const { return alive; }

    void AcceptMission();
    void StartMission();
    void EndMission();

private:
    bool alive = false;
};

class MissionsManager : public engine::Component, public MissionsTypes {
public:
    enum class State { Idle, Waiting, Notified, HeadingToJobPoint, DetailsShown, HeadingToPickup, Hauling, Completed };

    // ---- settings ----
    std::string MissionsText;      // one description per line; empty: the resource "missions"
    bool MissionsTextSet = false;  // MissionsText was given by the scene (an empty text is a text too)
    std::vector<Mission> missions;
    engine::Ref<engine::Transform> MissionJobPoints;    // child i: mission i's job point
    engine::Ref<engine::Transform> MissionStartPoints;  // child i: mission i's pick-up point
    engine::Ref<engine::Transform> MissionEndPoints;    // the candidate drop-off points
    float MinDistenceBetweenPicknDrop = 500.0f;
    int CurrentPoint = 0;
    engine::Prefab ParticalsPrefab;  // the effect on the point to drive to
    engine::Ref<engine::GameObject> newMissionNotification;
    engine::Ref<engine::GameObject> MissionsDetailsPopup;
    engine::Ref<engine::GameObject> MissionsCompletePopup;
    engine::Ref<engine::GameObject> MissionCompleteWithoutTrailler;
    engine::Ref<TrucksManager> trucksManager;
    engine::Ref<engine::Text> EarningsText;
    engine::Ref<engine::Text> MissionDetailsText;
    float MinWaitNextMission = 3.0f;
    float MaxWaitNextMission = 15.0f;
    float RemindLaterTime = 20.0f;
    float RewardPerKm = 0.0f;  // coins per kilometre of straight distance (250 world units)
    bool TrailerAttached = false;
    // Raised once a delivery is booked (after the popup is shown).
    engine::EventList<> OnMissionCompleted;

    static constexpr float UnitsPerKm = 250.0f;
    static constexpr const char* ResourceName = "missions";

    // ---- operations the scene binds ----
    void StartMissionsManager();
    void InitMissionsData();
    void ProceedToNext();
    void RemindMeLater();
    void StartFollow();
    void StopFollow();
    void OnArrivedToPoint();
    void LetsGo();
    void OnTraillerAttached();
    void OnTraillerDetached();
    void OnArrivedAtStartPoint();
    void StartMission();
    void MissionCompleted();
    void CollectPointsOfBreakable(float hitPressure);
    void ShowNewMission();
    void SetMission();
    std::string MissionDetails(int index) const;
    engine::Transform* GetEndPoint(engine::Vector3 startPoint) const;

    // ---- what the game and its tests read ----
    State state() const { return current; }
    int currentMission() const { return CurrentMission; }
    bool missionInProgress() const { return MissionInProgress; }
    int Earnings() const { return earnings; }
    const Mission* RunningMission() const;
    // The point the player is heading for now (job point or drop-off), or null.
    engine::Transform* Target() const;
    engine::GameObject* Particals() const { return LastParticals.get(); }

    // Line `index` of `text`, split at every line feed, without a carriage return at its end;
    // false past the last line.
    static bool DescriptionLine(std::string_view text, int index, std::string& line);
    static int LineCount(std::string_view text);
    // Coins for a hit of that pressure: rounded to the nearest whole number (halves to even),
    // times ten; nothing for a negative or non-number pressure.
    static int CoinsForHit(float hitPressure);
    // The saved count of completed missions, as a count: a negative or non-number entry is
    // logged and read as 0.
    static int SavedMissionCount();
    // The mission offered for `count` completed missions out of `missionCount`.
    static int MissionFor(int count, int missionCount);

private:
    engine::Routine NotifyAfter(float seconds);
    void ClearParticals();
    void MarkPoint(engine::Transform* point);

    engine::Ref<engine::GameObject> LastParticals;
    engine::Ref<engine::GameObject> LastPoint;
    int CurrentMission = 0;
    bool MissionInProgress = false;
    engine::Ref<DirectionalArrow> arrow;
    int earnings = 0;
    State current = State::Idle;
    engine::Ref<engine::Transform> target;
};
