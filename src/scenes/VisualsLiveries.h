#pragma once
// visuals (see VisualsTextures.h): the missions' eight liveries, drawn procedurally, and their
// three shared materials on the free-roam truck's cab and on the mission trailer's body and frame.
namespace visuals {

void InstallLiveries();

}  // namespace visuals
