#pragma once
// JobsCompletedMenu: tiles of the career jobs already delivered, built when the screen starts.
// The tile template has children "TitleText", "SelectButton" (hidden here) and "DetailsText".
#include <vector>

#include "jobs/JobObject.h"
#include "jobs/JobsHolder.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"

class JobsCompletedMenu : public engine::Component {
public:
    engine::Ref<JobsHolder> jobsHolder;
    engine::Prefab JobUITile;
    engine::Ref<engine::Transform> TilesParent;
    engine::Ref<engine::GameObject> JobsPanel;
    engine::Ref<engine::GameObject> NotAvailable;  // shown while nothing is delivered

    std::vector<engine::Ref<engine::GameObject>> jobsTilesList;
    std::vector<JobObject> Jobslist;

    void ShowJobs();
    // "DISTENCE:12.5KM  -  AMOUNT EARN:500"
    static std::string TileDetails(const JobObject& job);

protected:
    void Start() override;
};
