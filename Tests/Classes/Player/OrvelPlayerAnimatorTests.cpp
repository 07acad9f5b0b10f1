// The player on the sample bundle's "Animator" level at 50 frames a second: the swimmer's Animator moves it by
// root motion on the "Swim" blend tree, and by frame 75 it is in "Turn", half round and seen edge-on. The
// screenshots of frames 50 and 75 are checked against the pose the clips give for those times as the
// orthographic camera projects it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "Tests/Classes/Player/PlayerProcess.h"
#include "Tools/SampleBundle/SampleAnimator.h"

namespace
{
constexpr int kSwimmerShotWidth = 400, kSwimmerShotHeight = 300;
constexpr float kSwimmerFrameTime = 0.02f;
// The "Swim" to "Turn" transition: at 0.9 of the one-second stroke, over 0.25 s.
constexpr float kSwimmerTurnStart = 0.9f, kSwimmerTurnBlend = 0.25f;
// The body quad's area centroid lies this far ahead of its node.
constexpr float kBodyCentroidAhead = 0.1f / 3.0f;

// How far root motion has carried the swimmer after t seconds of evaluation: the stroke's speed, faded
// out linearly over the transition into the turn (which moves it nowhere).
float SwimmerTravelled(float t)
{
    using sampleanimator::kSwimSpeed;
    if (t <= kSwimmerTurnStart)
        return kSwimSpeed * t;
    const float blend = std::min(t - kSwimmerTurnStart, kSwimmerTurnBlend);
    return kSwimSpeed * (kSwimmerTurnStart + blend - blend * blend / (2.0f * kSwimmerTurnBlend));
}

float SwimmerScreenX(float x)
{
    return kSwimmerShotWidth / 2.0f + x * kSwimmerShotHeight / (2.0f * sampleanimator::kViewHalfHeight);
}

bool NearSwimmerColour(const uint8_t* pixel, const float colour[3])
{
    for (int c = 0; c < 3; ++c)
        if (std::abs(int(pixel[c]) - int(std::lround(colour[c] * 255.0f))) > 12)
            return false;
    return true;
}

struct SwimmerRegions
{
    double bodyX = 0, bodyCount = 0, finX = 0, finCount = 0;
    int left = kSwimmerShotWidth, right = -1;
};

SwimmerRegions MeasureSwimmer(const PlayerScreenshot& image)
{
    SwimmerRegions regions;
    for (uint32_t y = 0; y < image.height; ++y)
        for (uint32_t x = 0; x < image.width; ++x)
        {
            const uint8_t* pixel = &image.rgba[(size_t(y) * image.width + x) * 4];
            if (NearSwimmerColour(pixel, sampleanimator::kClearColor))
                continue;
            regions.left = std::min(regions.left, int(x));
            regions.right = std::max(regions.right, int(x));
            if (NearSwimmerColour(pixel, sampleanimator::kBodyColor))
                regions.bodyX += x, ++regions.bodyCount;
            else if (NearSwimmerColour(pixel, sampleanimator::kFinColor))
                regions.finX += x, ++regions.finCount;
        }
    if (regions.bodyCount > 0)
        regions.bodyX /= regions.bodyCount;
    if (regions.finCount > 0)
        regions.finX /= regions.finCount;
    return regions;
}

TEST(OrvelPlayerAnimator, TheSwimmerSwimsByRootMotionAndIsHalfRoundInItsTurnAtFrame75)
{
    char pattern[] = "/tmp/orvel-player-animator-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string root = pattern;
    ASSERT_EQ(
        RunCapturingOutput(std::string(ORVEL_SAMPLE_BUNDLE_PROGRAM) + " '" + root + "/bundle'", root + "/made.log")
            .exitCode,
        0);
    SwimmerRegions at[2];
    const int frames[2] = {50, 75};
    for (int i = 0; i < 2; ++i)
    {
        const std::string shot = root + "/frame" + std::to_string(frames[i]) + ".png";
        const PlayerProcessResult run = RunCapturingOutput(
            std::string(ORVEL_PLAYER_PROGRAM) + " --bundle '" + root + "/bundle' --home '" + root +
                "/home' --level Animator --size 400x300 --frame-time 0.02 --frames " + std::to_string(frames[i]) +
                " --screenshot '" + shot + "'",
            root + "/run.log");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        PlayerScreenshot image;
        ASSERT_TRUE(ReadPlayerScreenshot(shot, image));
        ASSERT_EQ(image.width, uint32_t(kSwimmerShotWidth));
        at[i] = MeasureSwimmer(image);
    }
    // The first frame has no time step: frame N shows N - 1 steps of evaluation.
    const float start = sampleanimator::kSwimmerStartX;
    const float at50 = start + SwimmerTravelled(49 * kSwimmerFrameTime),
                at75 = start + SwimmerTravelled(74 * kSwimmerFrameTime);
    EXPECT_GT(at[0].bodyCount, 800) << "the body is seen flat on";
    EXPECT_NEAR(at[0].bodyX, SwimmerScreenX(at50 + kBodyCentroidAhead), 2.0) << "moved by root motion";
    EXPECT_LT(at[0].finX, at[0].bodyX - 20.0) << "tail and fin behind it: it faces right";
    EXPECT_GT(SwimmerScreenX(at50) - SwimmerScreenX(start), 40.0f);
    // Half round about y in "Turn": edge-on, where the root motion left it.
    EXPECT_LE(at[1].right - at[1].left, 6) << at[1].left << ".." << at[1].right;
    EXPECT_NEAR(at[1].bodyX, SwimmerScreenX(at75), 2.0);
    RunCapturingOutput("rm -rf '" + root + "'", "/dev/null");
}
} // namespace
