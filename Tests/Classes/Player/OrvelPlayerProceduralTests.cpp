// The player on the sample bundle's "Procedural Textures" level with the procedural trace on: the log holds one
// packing batch, "Checker" computed and its integration, in that order, and the screenshot shows the generated
// checker on the left quad and the baked gradient on the right one.
#include <gtest/gtest.h>
#include <png.h>
#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Tests/Classes/Player/PlayerProcess.h"
#include "Tools/SampleBundle/SampleProcedural.h"

namespace
{
namespace procedural = sampleprocedural;

constexpr int kProceduralShotWidth = 800;
constexpr int kProceduralShotHeight = 600;
// The colours of the sample package (Tools/SampleBundle/ProceduralSample.package).
constexpr int kCheckerFirst[3] = {230, 70, 40};
constexpr int kCheckerSecond[3] = {250, 225, 120};
constexpr int kRampFirst[3] = {30, 60, 210};
constexpr int kRampSecond[3] = {240, 230, 50};
constexpr int kTolerance = 8;

double PixelsPerUnit() { return kProceduralShotHeight / (2.0 * procedural::kViewHalfHeight); }

bool Near(const uint8_t* pixel, const int colour[3])
{
    for (int c = 0; c < 3; ++c)
        if (std::abs(int(pixel[c]) - colour[c]) > kTolerance)
            return false;
    return true;
}

TEST(OrvelPlayerProcedural, TheCheckerIsGeneratedWhileTheLevelLoadsAndTheBakedGradientShowsAsStored)
{
    char pattern[] = "/tmp/orvel-player-procedural-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string root = pattern;
    const PlayerProcessResult made =
        RunCapturingOutput(std::string(ORVEL_SAMPLE_BUNDLE_PROGRAM) + " '" + root + "/bundle'", root + "/make.log");
    ASSERT_EQ(made.exitCode, 0) << made.output;
    const std::string shot = root + "/procedural.png";
    const PlayerProcessResult run = RunCapturingOutput(
        "ORVEL_TRACE_PROCEDURAL=on " + std::string(ORVEL_PLAYER_PROGRAM) + " --bundle '" + root + "/bundle' --home '" +
            root + "/home' --level '" + procedural::kLevelName + "' --size " + std::to_string(kProceduralShotWidth) + "x" +
            std::to_string(kProceduralShotHeight) + " --frame-time 0.0166667 --frames 20 --screenshot '" + shot + "'",
        root + "/run.log");
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const std::string& out = run.output;
    const size_t packed = out.find("procedural: packing batch of ");
    const size_t computed = out.find("procedural: generation \"Checker\": computed");
    const size_t integrated = out.find("procedural: integration \"Checker\": 1 texture(s)");
    ASSERT_NE(packed, std::string::npos) << out;
    ASSERT_NE(computed, std::string::npos) << out;
    ASSERT_NE(integrated, std::string::npos) << out;
    EXPECT_EQ(out.find("procedural: packing batch", packed + 1), std::string::npos) << "one batch";
    EXPECT_LT(packed, computed);
    EXPECT_LT(computed, integrated);

    PlayerScreenshot image;
    ASSERT_TRUE(ReadPlayerScreenshot(shot, image));
    ASSERT_EQ(image.width, png_uint_32(kProceduralShotWidth));
    ASSERT_EQ(image.height, png_uint_32(kProceduralShotHeight));
    auto pixel = [&](int x, int y) { return image.rgba.data() + (size_t(y) * kProceduralShotWidth + x) * 4; };
    const double scale = PixelsPerUnit();
    const double side = 2.0 * procedural::kQuadHalfSize * scale;
    const double top = kProceduralShotHeight * 0.5 - procedural::kQuadHalfSize * scale;

    // The checker: 8 cells of 8 texels across the quad, the first colour in the bottom-left cell. Pixels within
    // 1 px of a cell edge are not judged.
    const double checkerLeft = kProceduralShotWidth * 0.5 - (procedural::kQuadOffset + procedural::kQuadHalfSize) * scale;
    const double cell = side / 8.0;
    size_t checked = 0, wrong = 0;
    for (int y = int(std::ceil(top)); y < int(top + side); ++y)
        for (int x = int(std::ceil(checkerLeft)); x < int(checkerLeft + side); ++x)
        {
            const double u = (x + 0.5 - checkerLeft) / cell, v = (top + side - (y + 0.5)) / cell;
            const double du = u - std::floor(u), dv = v - std::floor(v);
            if (du * cell < 1.5 || (1 - du) * cell < 1.5 || dv * cell < 1.5 || (1 - dv) * cell < 1.5)
                continue;
            const bool first = (int(u) + int(v)) % 2 == 0;
            ++checked;
            wrong += !Near(pixel(x, y), first ? kCheckerFirst : kCheckerSecond);
        }
    EXPECT_GT(checked, 5000u);
    EXPECT_EQ(wrong, 0u);

    // The gradient: four texel columns, left to right from the first colour to the second.
    const double rampLeft = kProceduralShotWidth * 0.5 + (procedural::kQuadOffset - procedural::kQuadHalfSize) * scale;
    const int y = kProceduralShotHeight / 2;
    for (int column = 0; column < procedural::kGradientSize; ++column)
    {
        const int x = int(rampLeft + (column + 0.5) * side / procedural::kGradientSize);
        int expected[3];
        for (int c = 0; c < 3; ++c)
            expected[c] = int(std::lround(kRampFirst[c] + (kRampSecond[c] - kRampFirst[c]) * column / 3.0));
        EXPECT_TRUE(Near(pixel(x, y), expected))
            << "column " << column << ": " << int(pixel(x, y)[0]) << " " << int(pixel(x, y)[1]) << " " << int(pixel(x, y)[2]);
    }
    std::system(("rm -rf '" + root + "'").c_str());
}
} // namespace
