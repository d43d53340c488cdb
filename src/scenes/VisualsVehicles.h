#pragma once
// visuals (see VisualsTextures.h): the trucks' and trailers' dressing.
#include "jobs/JobsManagerTypes.h"

namespace engine {
class GameObject;
}

namespace visuals {

void DressTruck(engine::GameObject& truck, int model);
void DressTrailer(engine::GameObject& trailer, JobsManagerTypes::TrailersTypes type);

}  // namespace visuals
