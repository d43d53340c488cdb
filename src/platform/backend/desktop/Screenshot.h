#pragma once
// Reads the frame being drawn (the back buffer, before the swap) and writes it as a PNG.
#include <string>

namespace engine {

// Reads `width` x `height` pixels of the back buffer, turns them top row first, and writes an
// RGB PNG. False, with `error`, when the file cannot be written.
bool WriteScreenshot(const std::string& path, int width, int height, std::string& error);

}  // namespace engine
