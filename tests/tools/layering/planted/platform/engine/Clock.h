#pragma once
// A planted wrong-way include: the engine reaching up into a game folder.
#include "jobs/Runner.h"
