#pragma once
// The settings screen's additions that show the real state: the window's size marked on the
// resolution row, the language in use lit on the language row, and the automatic coupling
// switch on the row of switches.
namespace engine {
class Transform;
}

void AddSettingsTruth(engine::Transform& settingsPanel);
