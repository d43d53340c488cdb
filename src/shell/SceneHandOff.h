#pragma once
// How one scene hands over to the next: the build index of every scene (scenes/BuildList.cpp
// registers each under its own) and the stored key under which the menu and the job screens
// pass the chosen career job to the driving scene.

constexpr int StartupSceneBuildIndex = 0;
constexpr int MenuSceneBuildIndex = 1;
constexpr int DrivingSceneBuildIndex = 2;

// The career job the driving scene runs when it loads: its index in the job list, or -1 (or
// nothing stored) for free driving. The driving scene sets it back to -1 on a delivery.
inline constexpr const char* CurrentJobKey = "currentJob";
