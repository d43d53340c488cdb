#pragma once
#include "app/CommandLine.h"

// Boots the game as the command line asks and runs it to the end; returns the exit code.
int RunGame(const CommandLine& line);
