/*
 * Start restores the stored control type, 0 if there is none, through SetControllerType, the same
 * path that applies and stores a new choice.
 */
#include "shell/ControllerTypeSwitch.h"

#include "core/PrefKeysManager.h"
#include "core/PrefsStore.h"
#include "platform/vehicle/VehicleInputSettings.h"

void ControllerTypeSwitch::Start() {
    CurrentController = Pluginss::PrefsStore::GetInt(Pluginss::PrefKeysManager::ST_MOBILE_CONTROLLER, 0);
    SetControllerType(CurrentController);
}

void ControllerTypeSwitch::SetControllerType(int typeOf) {
    engine::VehicleInputSettings::SetControllerType(typeOf);
    Pluginss::PrefsStore::SetInt(Pluginss::PrefKeysManager::ST_MOBILE_CONTROLLER, typeOf);
}
