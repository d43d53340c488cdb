#pragma once
// The backend a run of the game gets: the desktop window unless --headless, the headless frame
// loop otherwise. Chosen here once; RunGame drives whichever it gets through engine::Backend.
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "platform/engine/Engine.h"

// Whether the backend the command line asks for can run here (a display for the window, a build
// that has one); false with the one-line reason.
bool BackendAvailable(const CommandLine& line, std::string& why);

// Opens the backend the command line asks for, after the engine's reset (the window records its
// real size); null with a one-line reason when it cannot open. `fixedClock` steps the window's
// clock as headless does, so autoplay and screenshots show the same run.
std::unique_ptr<engine::Backend> OpenBackend(const CommandLine& line, bool fixedClock, std::string& error);
