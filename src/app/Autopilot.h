#pragma once
// The autopilot plays a plan the way a player would: only through the player's inputs (driving
// input, and clicks on the UI through the event system). The process exits 0 only when the
// plan's outcome was reached.
#include <memory>
#include <string>

class Autopilot {
public:
    virtual ~Autopilot() = default;

    // "job:3", "job:3:no-trailer", "menu:free-drive", "menu:job". Null, with `error` set, for a
    // plan that cannot be played.
    static std::unique_ptr<Autopilot> FromPlan(const std::string& plan, std::string& error);

    // After the store is open and the build list is registered, before the first frame: returns
    // the build index of the first scene to load.
    virtual int Begin() = 0;
    // Ahead of every frame: look at the game, feed input.
    virtual void BeforeFrame() = 0;
    // What the game calls ahead of every frame: the menu's first-launch panels are passed as a
    // player would (unless the plan plays them itself), then the plan's own step.
    void Frame();
    bool Finished() const { return finished; }
    // 0 when the plan's outcome was reached, 1 when it was not.
    int ExitCode() const { return exitCode; }

    // How long a plan may take, in simulated seconds, before it counts as not reached.
    static constexpr float kTimeLimitSeconds = 20.0f * 60.0f;
    // This plan's limit: a plan that runs for a time of its own choosing gives its own.
    virtual float TimeLimitSeconds() const { return kTimeLimitSeconds; }

protected:
    // Plans that play the registration panel or the reward pop-ups themselves say so.
    virtual bool PlaysRegistration() const { return false; }
    virtual bool PlaysRewards() const { return false; }
    // Ends the plan with `code` and logs `line`: as information for 0, as an error otherwise.
    void Conclude(int code, const std::string& line);

private:
    bool finished = false;
    int exitCode = 1;
};

// Plan families, one file each.
std::unique_ptr<Autopilot> MakeJobPlan(const std::string& arguments, std::string& error);
std::unique_ptr<Autopilot> MakeMenuPlan(const std::string& arguments, std::string& error);
std::unique_ptr<Autopilot> MakeCouplingPlan(const std::string& arguments, std::string& error);
std::unique_ptr<Autopilot> MakeGaragePlan(const std::string& arguments, std::string& error);
std::unique_ptr<Autopilot> MakeDrivingPlan(const std::string& plan, std::string& error);
std::unique_ptr<Autopilot> MakeMarketPlan(const std::string& arguments, std::string& error);
std::unique_ptr<Autopilot> MakeCabinPlan(const std::string& plan, std::string& error);
std::unique_ptr<Autopilot> MakePlayerPlan(const std::string& plan, std::string& error);
std::unique_ptr<Autopilot> MakeTrainingPlan(const std::string& arguments, std::string& error);
std::unique_ptr<Autopilot> MakeTutorialPlan(const std::string& arguments, std::string& error);
std::unique_ptr<Autopilot> MakeFreeDrivePlan(const std::string& arguments, std::string& error);
std::unique_ptr<Autopilot> MakeMissionPlan(const std::string& arguments, std::string& error);
