#pragma once
// SceneVisuals: the looks of the scenes for a backend that draws them: meshes, materials, the
// sun and sky, the driving camera and the engine sound. Installing sets the scene builders' visual
// hooks (DrivingSceneVisuals); headless runs never install them, so their scenes hold only what
// the game logic needs.
void InstallSceneVisuals();
