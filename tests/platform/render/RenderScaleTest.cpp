// Dynamic resolution against a frame whose cost grows with the pixels drawn, and what each
// quality level turns off.
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

#include "platform/render/RenderScale.h"

namespace {

using engine::DynamicResolution;
using engine::QualityProfile;
using engine::RenderScale;

// A frame: a fixed part plus pixel work in proportion to the pixels (the square of the scale).
struct Machine {
    double fixedMs, fullPixelMs;
    double Frame(float scale) const { return fixedMs + fullPixelMs * scale * scale; }
};

// Runs `frames` frames and returns how often the scale changed in the last `tail` of them.
int Drive(DynamicResolution& d, const Machine& m, int fps, float ceiling, int frames, int tail = 0) {
    int changes = 0;
    float last = d.scale();
    for (int i = 0; i < frames; ++i) {
        float s = d.Update(m.Frame(d.scale()), fps, ceiling);
        if (i >= frames - tail && s != last) ++changes;
        last = s;
    }
    return changes;
}

TEST(DynamicResolutionTest, SettlesOnAScaleThatFitsTheBudgetAndStaysThere) {
    struct Case {
        Machine machine;
        int fps;
        float lowest, highest;  // where it must settle
    } cases[] = {
        {{4, 30}, 60, 0.55f, 0.65f},  // 34 ms at full size: about 0.6 fits 16.7 ms
        {{2, 16}, 60, 0.90f, 0.95f},  // just over at full size: a step or two down
        {{3, 50}, 30, 0.70f, 0.75f},  // a 30 fps cap leaves room for more
    };
    for (const auto& c : cases) {
        DynamicResolution d;
        Drive(d, c.machine, c.fps, 1.0f, 600);
        SCOPED_TRACE(c.machine.fullPixelMs);
        EXPECT_GE(d.scale(), c.lowest);
        EXPECT_LE(d.scale(), c.highest);
        EXPECT_LE(c.machine.Frame(d.scale()), 1000.0 / c.fps) << "the settled frame fits";
        EXPECT_EQ(Drive(d, c.machine, c.fps, 1.0f, 600, 600), 0) << "no swinging once settled";
    }
}

TEST(DynamicResolutionTest, StaysWithinHalfSizeAndTheCeiling) {
    DynamicResolution d;
    Drive(d, {40, 200}, 60, 1.0f, 600);
    EXPECT_FLOAT_EQ(d.scale(), RenderScale::kMin) << "never below half, however slow";
    Drive(d, {1, 1}, 60, 0.8f, 600);
    EXPECT_FLOAT_EQ(d.scale(), 0.8f) << "back up on a fast machine, but not past the chosen ceiling";
    d.Update(1, 60, 0.6f);
    EXPECT_FLOAT_EQ(d.scale(), 0.6f) << "a lowered ceiling applies at once";
    const float before = d.scale();
    for (int i = 0; i < 50; ++i) {
        d.Update(std::numeric_limits<double>::quiet_NaN(), 60, 1.0f);
        d.Update(-5, 60, 1.0f);
    }
    EXPECT_FLOAT_EQ(d.scale(), before) << "unusable timings move nothing";
}

TEST(DynamicResolutionTest, OneSlowFrameIsAveragedAway) {
    DynamicResolution d;
    const Machine fast{2, 6};
    Drive(d, fast, 60, 1.0f, 120);
    ASSERT_FLOAT_EQ(d.scale(), 1.0f);
    d.Update(60, 60, 1.0f);  // a hitch (a load, a page of the save)
    Drive(d, fast, 60, 1.0f, DynamicResolution::kWindow * 2);
    EXPECT_FLOAT_EQ(d.scale(), 1.0f);
}

TEST(QualityProfileTest, LowerLevelsTurnMoreOff) {
    struct Case {
        int level;
        bool shadows, fog, specular;
        int shadowMap;
        float maxScale;
    } cases[] = {
        {0, false, false, false, 1024, 0.7f}, {1, false, false, false, 1024, 0.7f}, {2, true, true, false, 512, 0.85f},
        {3, true, true, false, 512, 0.85f},   {4, true, true, true, 1024, 1.0f},    {5, true, true, true, 1024, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        const QualityProfile p = QualityProfile::ForLevel(c.level);
        EXPECT_EQ(p.shadows, c.shadows);
        EXPECT_EQ(p.fog, c.fog);
        EXPECT_EQ(p.specular, c.specular);
        if (p.shadows) {
            EXPECT_EQ(p.shadowMapSize, c.shadowMap);
        }
        EXPECT_FLOAT_EQ(p.maxScale, c.maxScale);
    }
}

TEST(QualityProfileTest, ShadowMapShrinksWithTheSceneInWholeSteps) {
    QualityProfile high = QualityProfile::ForLevel(4), medium = QualityProfile::ForLevel(2);
    struct Case {
        const QualityProfile& profile;
        float scale;
        int size;
    } cases[] = {
        {high, 1.0f, 1024}, {high, 0.9f, 1024},  {high, 0.75f, 768},   {high, 0.6f, 512},
        {high, 0.5f, 512},  {high, 0.1f, 512},  // below the smallest scene: as at half size
        {high, 2.0f, 1024}, {medium, 1.0f, 512}, {medium, 0.85f, 512}, {medium, 0.5f, 256},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.profile.ShadowMapSizeAt(c.scale), c.size) << c.profile.shadowMapSize << " at " << c.scale;
}

TEST(RenderScaleTest, ChoiceIsClampedToHalfAndFullSize) {
    RenderScale::Reset();
    for (auto [given, kept] : {std::pair{0.75f, 0.75f}, {0.2f, 0.5f}, {3.0f, 1.0f}, {std::nanf(""), 1.0f}}) {
        RenderScale::SetScale(given);
        EXPECT_FLOAT_EQ(RenderScale::scale(), kept) << given;
    }
    RenderScale::Reset();
}

}  // namespace
