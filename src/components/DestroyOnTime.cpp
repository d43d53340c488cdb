/*
 * Hands the whole countdown to the engine once, at Start.
 */
#include "components/DestroyOnTime.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

void DestroyOnTime::Start() { engine::Destroy(&gameObject(), timeToDestroy); }
