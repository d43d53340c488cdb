#pragma once
// One shared generator for the whole game, seeded from the command line (--seed) so runs repeat.
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    static void InitState(std::uint32_t seed) { Generator().seed(seed); }
    // Whole numbers in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(Generator());
    }
    // Real numbers with both ends included.
    static float Range(float minInclusive, float maxInclusive) {
        if (maxInclusive < minInclusive) std::swap(minInclusive, maxInclusive);
        double t = Unit();
        return static_cast<float>(minInclusive + (static_cast<double>(maxInclusive) - minInclusive) * t);
    }
    static float value() { return static_cast<float>(Unit()); }

private:
    // A double in [0, 1], both ends reachable.
    static double Unit() {
        constexpr std::uint32_t top = 1u << 24;
        return static_cast<double>(std::uniform_int_distribution<std::uint32_t>(0, top)(Generator())) / top;
    }
    static std::mt19937& Generator() {
        static std::mt19937 generator(12345u);
        return generator;
    }
};

}  // namespace engine
