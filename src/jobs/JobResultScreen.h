#pragma once
// JobResultScreen: on the job completed and job failed screens, what the job runner's labels do
// not say and the ways on: the job's name as every other screen names it, the money the player
// has now, and the buttons Next job (the first job not yet delivered), Retry (the same job from
// its start) and Menu. It fills its texts in the first frame it is shown, after the runner has
// booked the delivery.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class JobsHolder;

class JobResultScreen : public engine::Component {
public:
    engine::Ref<engine::Text> TitleText;            // the job's name
    engine::Ref<engine::Text> BalanceText;          // may be absent
    engine::Ref<engine::GameObject> NextJobButton;  // hidden when every job is delivered
    engine::Ref<JobsHolder> jobsHolder;             // the scene's when not set

    // The first job of the holder's list not yet delivered, or -1.
    static int NextJobIndex(const JobsHolder& holder);
    void NextJob();
    void Retry();
    void Menu();

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Refresh();
    static void Load(int buildIndex);
    bool filled = false;
};
