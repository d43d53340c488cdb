#pragma once
// JobAreaObject: marks a city object of the driving map with the city it is.
#include "jobs/JobsManagerTypes.h"
#include "platform/engine/Component.h"

class JobAreaObject : public engine::Component {
public:
    JobsManagerTypes::AREAS AreaName = JobsManagerTypes::AREAS::Aerilon;
};
