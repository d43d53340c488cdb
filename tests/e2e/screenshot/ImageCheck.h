#pragma once
// What the CI screenshot check asks of a picture: that it shows a scene (many distinct colours,
// not a cleared or a broken frame) and that the HUD's regions carry something (not one flat
// colour). Regions are fractions of the picture with the origin at its top-left corner.
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace engine {
class Texture2D;
}

namespace screenshot {

struct Region {
    float x0 = 0, y0 = 0, x1 = 1, y1 = 1;
};

// Distinct colours in the region, each channel cut to `bits` bits (so encoder noise and
// dithering do not count as colours).
int DistinctColours(const engine::Texture2D& image, Region region, int bits = 5);
// The standard deviation of the luminance (0..255) in the region; 0 for a flat region.
float LuminanceSpread(const engine::Texture2D& image, Region region);
// The mean luminance (0..255) of the region.
float MeanLuminance(const engine::Texture2D& image, Region region);
// Bright spots in the region (lamps, lit windows, pools of light at night): groups of at least
// `minPixels` touching pixels, each at least `threshold` in luminance and brighter by `margin`
// than the region's mean.
int BrightSpots(const engine::Texture2D& image, Region region, float threshold = 110, float margin = 50,
                int minPixels = 6);
// Pixels whose colour differs between the two pictures (alpha aside); -1 when their sizes differ.
int DifferingPixels(const engine::Texture2D& a, const engine::Texture2D& b);
// "0.3,0.02,0.7,0.1" into a region; false for anything else (four numbers in 0..1, x0 < x1, y0 < y1).
bool ParseRegion(const std::string& text, Region& out);
// "40" into a colour count; false for anything but plain decimal digits that fit an int.
bool ParseCount(const std::string& text, int& out);

}  // namespace screenshot
