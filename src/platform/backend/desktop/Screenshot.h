#pragma once
// Reads the frame being drawn (the back buffer, before the swap) and writes it as a PNG.
#include <string>
#include <vector>

namespace engine {

// Reads `width` x `height` pixels of the back buffer, turns them top row first, and writes an
// RGB PNG. False, with `error`, when the file cannot be written.
bool WriteScreenshot(const std::string& path, int width, int height, std::string& error);
// Writes RGB pixels, top row first, as a PNG. False, with `error`, when any part of the file
// could not be written (a full disk, a path that cannot be made); a partial file is removed.
bool WritePng(const std::string& path, int width, int height, const std::vector<unsigned char>& rgbTopRowFirst,
              std::string& error);

}  // namespace engine
