#pragma once
// The game's build list: index and name of every scene, and the builder that makes it.
void RegisterScenes();
