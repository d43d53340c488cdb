#pragma once
// JobsListingGamePlay: the driving scene's panel of upcoming jobs: tiles for the next
// TotalJobsList jobs from the first one not yet delivered. The first tile's button starts that
// job; the tiles after it are queued: their button is hidden and their "LockBadge" (if the
// template has one) shown.
//
// The tile template has children "TitleText" (Text), "Icon" (Image), "SelectButton" (Button,
// renamed per tile) and "Details/DetailsText" (Text); optionally an inactive "LockBadge".
#include <vector>

#include "jobs/JobObject.h"
#include "jobs/JobsHolder.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Sprite.h"

class JobsListingGamePlay : public engine::Component {
public:
    engine::Ref<JobsHolder> jobsHolder;
    engine::Prefab JobUITile;
    engine::Ref<engine::Transform> TilesParent;
    engine::Ref<engine::GameObject> JobsPanel;
    std::vector<engine::Sprite> icons;  // indexed by TrailersTypes value
    int TotalJobsList = 5;

    std::vector<engine::Ref<engine::GameObject>> jobsTilesList;
    std::vector<JobObject> Jobslist;
    int currentJobIndex = -1;
    JobObject CurrentJob;

    // Lists the upcoming jobs and shows JobsPanel. Calling it again without RemoveJobs adds a
    // second set of tiles. When fewer than TotalJobsList jobs remain, TotalJobsList is lowered
    // to what remains, for the rest of the component's life.
    void ShowJobs();
    void RemoveJobs();
    const JobObject& Job(int i) const { return jobsHolder->AllJobs.at(static_cast<std::size_t>(i)); }
    // Stores currentJobIndex under "currentJob" and loads the driving scene.
    void StartJob();

    static std::string TileDetails(const JobObject& job);

protected:
    void Start() override;
};
