// The clock and cab plans:
//
// "night" hauls the first career job from 5:50 PM game time at the fastest clock (x24) and
// watches the lights as a player would see them: the street lights of every city and the driven
// truck's headlights and tail lights stay off before 6:00 PM and are on at 6:00 PM; then the
// job is delivered.
//
// "radio" starts free driving and works the cab radio with its buttons: play (the position
// advances), next (the second track, from its start), previous (back to the first), pause (the
// position holds). The sound is what the radio's source plays; a desktop run sends it to the
// audio device as well.
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "app/Autopilot.h"
#include "app/RoadPilot.h"
#include "core/PrefsStore.h"
#include "driving/GameMusicRadio.h"
#include "driving/GameTimeManager.h"
#include "jobs/JobsManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Format.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleController.h"
#include "scenes/DrivingSceneCabin.h"
#include "shell/SceneHandOff.h"

namespace {

engine::Transform* FindNamed(engine::Transform& root, std::string_view name) {
    for (int i = 0; i < root.childCount(); ++i) {
        engine::Transform* c = root.GetChild(i);
        if (c->gameObject().name == name) return c;
        if (engine::Transform* deeper = FindNamed(*c, name)) return deeper;
    }
    return nullptr;
}

engine::Transform* FindRoot(std::string_view name) {
    for (engine::Transform* t : engine::SceneManager::GetActiveScene().RootTransforms())
        if (t->gameObject().name == name) return t;
    return nullptr;
}

bool InDrivingScene() {
    engine::Scene& scene = engine::SceneManager::GetActiveScene();
    return scene.buildIndex() == DrivingSceneBuildIndex && scene.isLive() && engine::Time::timeSinceLevelLoad() > 0;
}

class NightPlan : public Autopilot {
public:
    explicit NightPlan(std::unique_ptr<Autopilot> job) : haul(std::move(job)) {}

    int Begin() override {
        const int scene = haul->Begin();
        GameTimeManager::StoreMultiplier(GameTimeManager::TimeMultiplier::x24);
        GameTimeManager::PresetClock(17, 50);
        return scene;
    }

    void BeforeFrame() override {
        if (Finished()) return;
        haul->BeforeFrame();
        if (InDrivingScene()) Watch();
        if (Finished() || !haul->Finished()) return;
        if (haul->ExitCode() != 0)
            Conclude(1, "night: the job was not delivered (see above)");
        else if (!sawDusk)
            Conclude(1, "night: the clock never showed 6:00 PM during the job");
        else
            Conclude(0, "night: street lights and headlights on at 06:00 PM; the job was delivered");
    }

private:
    // Every city's lamps and the driven truck's lights, on or off together; false when they disagree.
    bool LightsAre(bool on, std::string& odd) const {
        engine::Transform* streets = FindRoot(DrivingSceneCabin::StreetLights);
        JobsManager* manager = engine::FindObjectOfType<JobsManager>();
        engine::VehicleController* truck = manager ? manager->TruckController() : nullptr;
        if (!streets || streets->childCount() == 0 || !truck) {
            odd = "no street lights or no truck";
            return false;
        }
        for (int i = 0; i < streets->childCount(); ++i) {
            engine::GameObject& g = streets->GetChild(i)->gameObject();
            if (g.name.starts_with("Lamps ") && g.activeSelf() != on) {
                odd = g.name;
                return false;
            }
        }
        for (const char* name : {"HeadlightBeams", "TailLightGlow"}) {
            engine::Transform* t = FindNamed(truck->transform(), name);
            if (!t || t->gameObject().activeInHierarchy() != on) {
                odd = std::string("the truck's ") + name;
                return false;
            }
        }
        return true;
    }

    void Watch() {
        GameTimeManager* clock = engine::FindObjectOfType<GameTimeManager>();
        if (!clock || clock->Hour < 12 || sawDusk) return;  // the clock's first frame is yet to come
        std::string odd;
        if (clock->Hour == 17) {
            JobsManager* manager = engine::FindObjectOfType<JobsManager>();
            if (!manager || !manager->TruckController()) return;  // the job runner places the truck first
            if (!LightsAre(false, odd))
                Conclude(1, "night: before 6:00 PM " + odd + " is already on (" + clock->timeText() + ")");
            sawDay = true;
        } else if (clock->Hour == 18 && clock->Minute == 0) {
            if (!sawDay)
                Conclude(1, "night: the clock passed 6:00 PM before the lights were seen off");
            else if (!LightsAre(true, odd))
                Conclude(1, "night: at 6:00 PM " + odd + " is off");
            sawDusk = true;
        } else if (!sawDusk) {
            Conclude(1, "night: the clock missed 6:00 PM (" + clock->timeText() + ")");
        }
        if (Finished()) RoadPilot::Release();
    }

    std::unique_ptr<Autopilot> haul;
    bool sawDay = false, sawDusk = false;
};

class RadioPlan : public Autopilot {
public:
    int Begin() override {
        Pluginss::PrefsStore::SetInt(CurrentJobKey, -1);
        return DrivingSceneBuildIndex;
    }

    void BeforeFrame() override;

private:
    enum class Step { FindRadio, Play, Next, Previous, Pause };

    void Next(Step s) {
        step = s;
        stepStart = engine::Time::unscaledTime();
    }
    bool Press(const char* name) {
        engine::Transform* t = panel ? FindNamed(panel->transform(), name) : nullptr;
        return t && RoadPilot::Click(&t->gameObject());
    }
    double Position() const {
        return radio && radio->MusicPlayerSource ? radio->MusicPlayerSource->timeAsDouble() : -1;
    }
    bool Playing() const { return radio && radio->MusicPlayerSource && radio->MusicPlayerSource->isPlaying(); }

    Step step = Step::FindRadio;
    float stepStart = 0;
    engine::Ref<engine::GameObject> panel;
    engine::Ref<GameMusicRadio> radio;
    double held = 0;
    std::string firstTitle;
};

void RadioPlan::BeforeFrame() {
    if (Finished()) return;
    // The radio loads its tracks off the frame, in real time: while it has nothing playing, wait
    // a little each frame as a player's frames would, so the game's time keeps pace with it.
    if (step != Step::FindRadio && !Playing()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    const float now = engine::Time::unscaledTime();
    // Each step has a minute; the radio loads a track off the frame, which can take a moment.
    if (step != Step::FindRadio && now - stepStart > 60.0f) {
        Conclude(1, engine::Format("radio: step {0} did not happen within a minute", static_cast<int>(step)));
        return;
    }
    switch (step) {
        case Step::FindRadio: {
            if (!InDrivingScene()) return;
            engine::Transform* t = FindRoot("CabinCanvas");
            engine::Transform* p = t ? FindNamed(*t, DrivingSceneCabin::RadioPanel) : nullptr;
            GameMusicRadio* r = p ? p->gameObject().GetComponent<GameMusicRadio>() : nullptr;
            if (!r) {
                Conclude(1, "radio: the driving scene has no radio");
                return;
            }
            panel = engine::Ref<engine::GameObject>(&p->gameObject());
            radio = engine::Ref<GameMusicRadio>(r);
            if (Press("RadioPlayButton")) Next(Step::Play);
            break;
        }
        case Step::Play:
            if (Playing() && Position() >= 2.0) {
                firstTitle = radio->TitleText ? radio->TitleText->text : "";
                if (radio->TrackCount() < 2) {
                    Conclude(1, "radio: fewer than two tracks to skip through");
                    return;
                }
                if (Press("RadioNextButton")) Next(Step::Next);
            }
            break;
        case Step::Next:
            if (radio->Current != 1) {
                Conclude(1, "radio: next did not move to the second track");
                return;
            }
            if (Playing() && Position() >= 1.0) {
                if (Press("RadioPreviousButton")) Next(Step::Previous);
            }
            break;
        case Step::Previous:
            if (radio->Current != 0) {
                Conclude(1, "radio: previous did not go back to the first track");
                return;
            }
            if (Playing() && Position() >= 1.0) {
                if (Press("RadioPauseButton")) {
                    held = Position();
                    Next(Step::Pause);
                }
            }
            break;
        case Step::Pause:
            if (Playing() || Position() != held) {
                Conclude(1, "radio: the track went on playing after pause");
                return;
            }
            if (now - stepStart >= 1.0f) {
                Conclude(0, engine::Format("radio: played, skipped and paused at {0} (\"{1}\")",
                                           radio->formatedduration(), firstTitle));
            }
            break;
    }
}

}  // namespace

std::unique_ptr<Autopilot> MakeCabinPlan(const std::string& plan, std::string& error) {
    if (plan == "night") {
        std::unique_ptr<Autopilot> job = MakeJobPlan("0", error);
        return job ? std::make_unique<NightPlan>(std::move(job)) : nullptr;
    }
    if (plan == "radio") return std::make_unique<RadioPlan>();
    error = "unknown cab plan \"" + plan + "\" (night or radio)";
    return nullptr;
}
