#pragma once
// JobsListingMenu: the menu's job headline. A rotation shows a random career job's title every
// Delay seconds; OpenJob fills the details panel with the headline job and StartJob runs it.
#include <vector>

#include "jobs/JobObject.h"
#include "jobs/JobsHolder.h"
#include "platform/engine/Component.h"
#include "platform/engine/EventList.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

class JobsListingMenu : public engine::Component {
public:
    engine::Ref<JobsHolder> jobsHolder;
    float Delay = 3;
    bool StartOnEnable = true;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::GameObject> DetailsTextsContainer;  // at least five text labels
    engine::EventList<> OnNewJobsListed;

    JobObject CurrentJob;
    bool hasCurrentJob = false;
    int lastIndex = -1;

    // Each call starts a rotation of its own; StopHeadlines stops all of this screen's.
    // A rotation is never started on an empty job list.
    void StartHeadlines();
    void StopHeadlines();
    // OnNewJobsListed, then a uniformly random job of the whole list, delivered or not.
    JobObject GetHeadline();
    // The headline job becomes the job runner's CurrentJob and fills the details labels.
    void OpenJob();
    // Stores lastIndex under "currentJob" (-1 before any OpenJob: a free drive) and loads the
    // driving scene.
    void StartJob();

protected:
    void Start() override;

private:
    engine::Routine Rotate();
    int headlineIndex = -1;
    std::vector<engine::RoutineHandle> rotations;
};
