/*
 * Measures RGBA pictures and reads the command-line values that go with those measurements. Each
 * region measurement first has Bounds turn top-left fractions into half-open pixel ranges, then
 * walks the raw bytes four at a time, leaving alpha out. BrightSpots builds on MeanLuminance to
 * set its cut before it groups pixels, while DifferingPixels compares whole pictures without a
 * region. Nothing is kept between calls, and both parsers write their output only once the whole
 * text has been accepted.
 */
#include "ImageCheck.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <unordered_set>

#include "platform/render/Texture.h"

namespace screenshot {
namespace {

// The region in whole pixels of the image's own rows, which run bottom row first.
void Bounds(const engine::Texture2D& image, Region r, int& x0, int& x1, int& y0, int& y1) {
    // Starts round down and ends round up, so a pixel the region only partly covers is included.
    // In a picture 10 wide, 0.25 to 0.75 gives 2.5 and 7.5, hence x0 = 2 and x1 = 8, which is
    // columns 2 to 7.
    const int w = image.width(), h = image.height();
    x0 = std::clamp(static_cast<int>(std::floor(r.x0 * w)), 0, w);
    x1 = std::clamp(static_cast<int>(std::ceil(r.x1 * w)), 0, w);
    // Top-left fractions to bottom-first rows.
    y0 = std::clamp(static_cast<int>(std::floor((1.0f - r.y1) * h)), 0, h);
    // The region's upper edge gives the exclusive end row. With a height of 20, the top half (0 to
    // 0.5) becomes rows 10 to 19.
    y1 = std::clamp(static_cast<int>(std::ceil((1.0f - r.y0) * h)), 0, h);
}

float Luminance(const engine::Texture2D& image, int x, int y) {
    const auto& px = image.rawData();
    // Widened before multiplying, so the byte offset of a large picture does not overflow an int.
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width()) + static_cast<std::size_t>(x)) * 4;
    // The weights add up to 1, so the result keeps the 0..255 scale of the bytes.
    return static_cast<float>(0.2126 * px[i] + 0.7152 * px[i + 1] + 0.0722 * px[i + 2]);
}

}  // namespace

float MeanLuminance(const engine::Texture2D& image, Region region) {
    int x0, x1, y0, y1;
    Bounds(image, region, x0, x1, y0, y1);
    double sum = 0;
    std::size_t n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x, ++n) sum += Luminance(image, x, y);
    // An empty region yields 0 instead of a division by zero.
    return n == 0 ? 0.0f : static_cast<float>(sum / static_cast<double>(n));
}

int BrightSpots(const engine::Texture2D& image, Region region, float threshold, float margin, int minPixels) {
    int x0, x1, y0, y1;
    Bounds(image, region, x0, x1, y0, y1);
    const int w = x1 - x0, h = y1 - y0;
    if (w <= 0 || h <= 0) return 0;
    // The stricter of the two limits wins. With a mean of 20 and the default arguments, 110 beats
    // 70; with a mean of 230 the cut is 280, which no pixel can reach.
    const float cut = std::max(threshold, MeanLuminance(image, region) + margin);
    std::vector<char> bright(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            bright[static_cast<std::size_t>(y * w + x)] = Luminance(image, x0 + x, y0 + y) >= cut;
    // Flood fill each group once.
    int spots = 0;
    std::vector<int> stack;
    for (int start = 0; start < w * h; ++start) {
        if (!bright[static_cast<std::size_t>(start)]) continue;
        int size = 0;
        stack.assign(1, start);
        // A pixel is unmarked when it is pushed, not when it is popped, so it enters the stack
        // once and is counted once.
        bright[static_cast<std::size_t>(start)] = 0;
        while (!stack.empty()) {
            const int p = stack.back();
            stack.pop_back();
            ++size;
            const int px = p % w, py = p / w;
            // Only side neighbours join a group; pixels that meet at a corner stay separate.
            const int next[4][2] = {{px - 1, py}, {px + 1, py}, {px, py - 1}, {px, py + 1}};
            for (const auto& n : next) {
                // Checked as column and row, because a flat index one left of column 0 would land
                // at the end of the neighbouring row.
                if (n[0] < 0 || n[0] >= w || n[1] < 0 || n[1] >= h) continue;
                const auto q = static_cast<std::size_t>(n[1] * w + n[0]);
                if (!bright[q]) continue;
                bright[q] = 0;
                stack.push_back(static_cast<int>(q));
            }
        }
        if (size >= minPixels) ++spots;
    }
    return spots;
}

int DistinctColours(const engine::Texture2D& image, Region region, int bits) {
    // Keeps the shift below within 0 to 7.
    bits = std::clamp(bits, 1, 8);
    int x0, x1, y0, y1;
    Bounds(image, region, x0, x1, y0, y1);
    const auto& px = image.rawData();
    std::unordered_set<std::uint32_t> seen;
    const int shift = 8 - bits;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const std::size_t i =
                (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width()) + static_cast<std::size_t>(x)) *
                4;
            // Each channel has its own byte in the key, so two different reduced colours cannot
            // share one.
            seen.insert((static_cast<std::uint32_t>(px[i] >> shift) << 16) |
                        (static_cast<std::uint32_t>(px[i + 1] >> shift) << 8) |
                        static_cast<std::uint32_t>(px[i + 2] >> shift));
        }
    return static_cast<int>(seen.size());
}

float LuminanceSpread(const engine::Texture2D& image, Region region) {
    int x0, x1, y0, y1;
    Bounds(image, region, x0, x1, y0, y1);
    const auto& px = image.rawData();
    double sum = 0, sumSq = 0;
    std::size_t n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const std::size_t i =
                (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width()) + static_cast<std::size_t>(x)) *
                4;
            const double l = 0.2126 * px[i] + 0.7152 * px[i + 1] + 0.0722 * px[i + 2];
            sum += l;
            sumSq += l * l;
            ++n;
        }
    if (n == 0) return 0;
    const double mean = sum / static_cast<double>(n);
    // Variance as the mean of the squares minus the square of the mean: half 0 and half 100 gives
    // 5000 - 2500, a spread of 50. Rounding can push a flat region slightly below zero, and max
    // keeps the square root from returning NaN.
    return static_cast<float>(std::sqrt(std::max(0.0, sumSq / static_cast<double>(n) - mean * mean)));
}

int DifferingPixels(const engine::Texture2D& a, const engine::Texture2D& b) {
    if (a.width() != b.width() || a.height() != b.height()) return -1;
    const auto &pa = a.rawData(), &pb = b.rawData();
    int differing = 0;
    for (std::size_t i = 0; i + 3 < pa.size(); i += 4)
        if (pa[i] != pb[i] || pa[i + 1] != pb[i + 1] || pa[i + 2] != pb[i + 2]) ++differing;
    return differing;
}

bool ParseRegion(const std::string& text, Region& out) {
    // Filled locally so that a refused text leaves the caller's region as it was.
    Region r;
    char tail = 0;
    // The trailing %c catches leftovers: "0,0,1,1x" converts five items, not four.
    if (std::sscanf(text.c_str(), "%f,%f,%f,%f%c", &r.x0, &r.y0, &r.x1, &r.y1, &tail) != 4) return false;
    // Written as a negated range test so that NaN, which sscanf can read, is refused too.
    for (float v : {r.x0, r.y0, r.x1, r.y1})
        if (!(v >= 0 && v <= 1)) return false;
    if (!(r.x0 < r.x1 && r.y0 < r.y1)) return false;
    out = r;
    return true;
}

bool ParseCount(const std::string& text, int& out) {
    // from_chars takes no sign or spaces but would take a leading '-'.
    if (text.empty() || text.front() == '-') return false;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A number too large for an int sets the error; "40x" parses as 40 but stops before the end of
    // the text.
    if (error != std::errc() || end != text.data() + text.size()) return false;
    out = value;
    return true;
}

}  // namespace screenshot
