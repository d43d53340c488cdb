// screenshot_check FILE [--min-colours N] [--busy x0,y0,x1,y1 ...] [--darker-than OTHER RATIO]
//                       [--spots x0,y0,x1,y1 N] [--brighter REGION REGION ...] [--same-as OTHER]
// Exit 0 when the picture shows a scene: at least N distinct colours over the whole picture,
// every --busy region not flat (a luminance spread of at least 4 and more than 8 colours), a mean
// luminance at most RATIO times OTHER's (a night picture against a day one), at least N
// bright spots in each --spots region (lamps and lit windows), and in every --brighter pair the
// first region's mean luminance at least 1.5 times the second's (a highlighted control against a
// dimmed one), and the same colour in every pixel as each --same-as picture (one drawn another way
// that must look the same).
// Exit 1, with the reason on stderr, otherwise; exit 2 for a bad command line.
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "ImageCheck.h"
#include "platform/engine/Debug.h"
#include "platform/render/Texture.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: screenshot_check FILE [--min-colours N] [--busy x0,y0,x1,y1 ...]\n";
        return 2;
    }
    const std::string file = argv[1];
    int minColours = 200;
    std::vector<std::pair<std::string, screenshot::Region>> busy;
    std::vector<std::pair<std::string, float>> darkerThan;
    struct Spots {
        std::string text;
        screenshot::Region region;
        int count;
    };
    std::vector<Spots> spots;
    std::vector<std::pair<std::string, std::pair<screenshot::Region, screenshot::Region>>> brighter;
    std::vector<std::string> sameAs;
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--min-colours" && i + 1 < argc) {
            if (!screenshot::ParseCount(argv[++i], minColours)) {
                std::cerr << "screenshot_check: not a colour count: " << argv[i] << "\n";
                return 2;
            }
        } else if (a == "--busy" && i + 1 < argc) {
            screenshot::Region r;
            if (!screenshot::ParseRegion(argv[++i], r)) {
                std::cerr << "screenshot_check: not a region: " << argv[i] << "\n";
                return 2;
            }
            busy.emplace_back(argv[i], r);
        } else if (a == "--darker-than" && i + 2 < argc) {
            const std::string other = argv[++i];
            float ratio = 0;
            try {
                ratio = std::stof(argv[++i]);
            } catch (const std::exception&) {
                ratio = 0;
            }
            if (!(ratio > 0 && ratio <= 1)) {
                std::cerr << "screenshot_check: not a ratio in (0, 1]: " << argv[i] << "\n";
                return 2;
            }
            darkerThan.emplace_back(other, ratio);
        } else if (a == "--spots" && i + 2 < argc) {
            Spots s;
            s.text = argv[++i];
            if (!screenshot::ParseRegion(s.text, s.region) || !screenshot::ParseCount(argv[++i], s.count)) {
                std::cerr << "screenshot_check: --spots needs a region and a count\n";
                return 2;
            }
            spots.push_back(s);
        } else if (a == "--brighter" && i + 2 < argc) {
            screenshot::Region lit, dim;
            if (!screenshot::ParseRegion(argv[i + 1], lit) || !screenshot::ParseRegion(argv[i + 2], dim)) {
                std::cerr << "screenshot_check: not two regions: " << argv[i + 1] << " " << argv[i + 2] << "\n";
                return 2;
            }
            brighter.push_back({std::string(argv[i + 1]) + " over " + argv[i + 2], {lit, dim}});
            i += 2;
        } else if (a == "--same-as" && i + 1 < argc) {
            sameAs.emplace_back(argv[++i]);
        } else {
            std::cerr << "screenshot_check: unknown option " << a << "\n";
            return 2;
        }
    }
    engine::Debug::SetEchoToStderr(true);
    auto image = engine::Texture2D::LoadFromFile(file);
    if (!image) return 1;
    bool ok = true;
    const int colours = screenshot::DistinctColours(*image, {});
    std::cout << file << ": " << image->width() << "x" << image->height() << ", " << colours << " distinct colours\n";
    if (colours < minColours) {
        std::cerr << file << ": only " << colours << " distinct colours (at least " << minColours
                  << " expected): not a scene\n";
        ok = false;
    }
    for (const auto& [text, region] : busy) {
        const float spread = screenshot::LuminanceSpread(*image, region);
        const int regionColours = screenshot::DistinctColours(*image, region);
        std::cout << file << ": region " << text << ": luminance spread " << spread << ", " << regionColours
                  << " colours\n";
        if (spread < 4.0f || regionColours <= 8) {
            std::cerr << file << ": region " << text << " is flat: the HUD is not drawn there\n";
            ok = false;
        }
    }
    const float mean = screenshot::MeanLuminance(*image, {});
    for (const auto& [other, ratio] : darkerThan) {
        auto reference = engine::Texture2D::LoadFromFile(other);
        if (!reference) return 1;
        const float otherMean = screenshot::MeanLuminance(*reference, {});
        std::cout << file << ": mean luminance " << mean << " against " << otherMean << " in " << other << "\n";
        if (mean > otherMean * ratio) {
            std::cerr << file << ": not darker than " << other << " (at most " << ratio
                      << " of its brightness expected)\n";
            ok = false;
        }
    }
    for (const Spots& s : spots) {
        const int found = screenshot::BrightSpots(*image, s.region);
        std::cout << file << ": region " << s.text << ": " << found << " bright spots\n";
        if (found < s.count) {
            std::cerr << file << ": region " << s.text << " has " << found << " bright spots (at least " << s.count
                      << " expected)\n";
            ok = false;
        }
    }
    for (const auto& [text, pair] : brighter) {
        const float lit = screenshot::MeanLuminance(*image, pair.first),
                    dim = screenshot::MeanLuminance(*image, pair.second);
        std::cout << file << ": " << text << ": mean luminance " << lit << " against " << dim << "\n";
        if (lit < 1.5f * dim) {
            std::cerr << file << ": " << text << ": not brighter (" << lit << " against " << dim << ")\n";
            ok = false;
        }
    }
    for (const std::string& other : sameAs) {
        auto reference = engine::Texture2D::LoadFromFile(other);
        if (!reference) return 1;
        const int differing = screenshot::DifferingPixels(*image, *reference);
        std::cout << file << ": " << differing << " pixels differ from " << other << "\n";
        if (differing != 0) {
            std::cerr << file << ": not the same picture as " << other
                      << (differing < 0 ? " (another size)" : " (" + std::to_string(differing) + " pixels differ)")
                      << "\n";
            ok = false;
        }
    }
    return ok ? 0 : 1;
}
