// The player on the sample bundle's "Procedural Textures" level with the procedural trace on: the log holds the
// packing of every generated material, "Checker" computed and its integration, in that order, and the screenshot
// shows the generated checker on the left quad and the baked gradient on the right one. Two more runs on one home
// show the moving rings, the tinted picture and the PVRTC noise as the package computes them, and the cached bands
// written by the first and read by the second without computing.
#include <gtest/gtest.h>
#include <png.h>
#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Platform/Substance/SubstancePackage.h"
#include "Runtime/Utilities/FileSystem.h"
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

// The level's materials the worker links: every graph but the baked gradient.
constexpr int kGeneratedMaterials = 5;

// The materials of every packing batch in the procedural trace, summed.
int PackedMaterialCount(const std::string& out)
{
    static const std::string kBatch = "procedural: packing batch of ";
    int total = 0;
    for (size_t at = out.find(kBatch); at != std::string::npos; at = out.find(kBatch, at + 1))
        total += std::atoi(out.c_str() + at + kBatch.size());
    return total;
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
    // The worker packs whatever the loading thread has queued when it wakes, so a busy machine may split the
    // level's five generated materials over several batches; each is still packed exactly once.
    EXPECT_EQ(PackedMaterialCount(out), kGeneratedMaterials) << out;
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

// The later quads' outputs as the sample package writes them.
substancekit::PackageOutput SampleOutput(uint8_t pattern, uint16_t param, const uint8_t first[4], const uint8_t second[4])
{
    substancekit::PackageOutput output;
    output.width = output.height = 64;
    output.pattern = pattern;
    output.param = param;
    std::memcpy(output.first, first, 4);
    std::memcpy(output.second, second, 4);
    return output;
}

// Mean absolute difference (0..255) of a quad's texel centres on the screen from 64 x 64 RGBA texels.
double QuadError(const PlayerScreenshot& image, double centreX, double centreY, const std::vector<uint8_t>& texels)
{
    const double scale = PixelsPerUnit();
    const double side = 2.0 * procedural::kQuadHalfSize * scale;
    const double left = kProceduralShotWidth * 0.5 + centreX * scale - side / 2;
    const double bottom = kProceduralShotHeight * 0.5 - centreY * scale + side / 2;
    double error = 0;
    for (int ty = 0; ty < 64; ++ty)
        for (int tx = 0; tx < 64; ++tx)
        {
            const int x = int(left + (tx + 0.5) * side / 64), y = int(bottom - (ty + 0.5) * side / 64);
            const uint8_t* shown = image.rgba.data() + (size_t(y) * kProceduralShotWidth + x) * 4;
            for (int c = 0; c < 3; ++c)
                error += std::abs(int(shown[c]) - int(texels[(size_t(ty) * 64 + tx) * 4 + c]));
        }
    return error / (64.0 * 64.0 * 3.0);
}

std::vector<uint8_t> Pattern(const substancekit::PackageOutput& output, const substancekit::PatternInputs& inputs = {})
{
    std::vector<uint8_t> texels(64 * 64 * 4);
    substancekit::GeneratePattern(output, 1, texels.data(), inputs);
    return texels;
}

// The rings' time closest to what the screen shows, among the frames' times up to a quarter second before the
// shot: the worker generates asynchronously, so the shown rings may be a few animation steps behind.
double BestRingsTime(const PlayerScreenshot& image, double frameTime, double& error)
{
    const uint8_t blue[4] = {40, 170, 230, 255}, white[4] = {250, 250, 245, 255};
    const substancekit::PackageOutput rings = SampleOutput(substancekit::kPatternRings, 6, blue, white);
    double best = -1;
    error = 1e9;
    for (int step = 0; step <= 15; ++step)
    {
        substancekit::PatternInputs inputs;
        inputs.time = float(frameTime - step * (1.0 / 60.0));
        const double e = QuadError(image, -procedural::kQuadOffset, procedural::kRowOffset, Pattern(rings, inputs));
        if (e < error)
        {
            error = e;
            best = inputs.time;
        }
    }
    return best;
}

TEST(OrvelPlayerProcedural, InputsDriveRingsTintAndNoiseAndTheBandsComeFromTheCacheOnTheSecondRun)
{
    char pattern[] = "/tmp/orvel-player-procedural-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string root = pattern;
    const PlayerProcessResult made =
        RunCapturingOutput(std::string(ORVEL_SAMPLE_BUNDLE_PROGRAM) + " '" + root + "/bundle'", root + "/make.log");
    ASSERT_EQ(made.exitCode, 0) << made.output;
    auto run = [&](int frames, const std::string& shot) {
        return RunCapturingOutput("ORVEL_TRACE_PROCEDURAL=on " + std::string(ORVEL_PLAYER_PROGRAM) + " --bundle '" + root +
                                      "/bundle' --home '" + root + "/home' --level '" + procedural::kLevelName +
                                      "' --size " + std::to_string(kProceduralShotWidth) + "x" +
                                      std::to_string(kProceduralShotHeight) + " --frame-time 0.0166667 --frames " +
                                      std::to_string(frames) + " --screenshot '" + shot + "'",
                                  root + "/run" + std::to_string(frames) + ".log");
    };
    const PlayerProcessResult first = run(30, root + "/frame30.png");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_NE(first.output.find("procedural: generation \"Bands\": computed"), std::string::npos) << first.output;
    const std::string folder = root + "/home/Library/OrvelCache/Shared/200123456789101112131415";
    EXPECT_EQ(GetFileLength(folder + "/6.cache"), 64 * 64 * 4 + 20);
    EXPECT_NE(GetFileLength(folder + "/__info"), 0) << "the folder's list";
    const PlayerProcessResult second = run(60, root + "/frame60.png");
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_NE(second.output.find("procedural: generation \"Bands\": cached"), std::string::npos) << second.output;
    EXPECT_EQ(second.output.find("procedural: generation \"Bands\": computed"), std::string::npos);

    PlayerScreenshot at30, at60;
    ASSERT_TRUE(ReadPlayerScreenshot(root + "/frame30.png", at30));
    ASSERT_TRUE(ReadPlayerScreenshot(root + "/frame60.png", at60));
    double error30 = 0, error60 = 0;
    const double time30 = BestRingsTime(at30, 0.5, error30), time60 = BestRingsTime(at60, 1.0, error60);
    EXPECT_LE(error30, 8.0) << "rings at frame 30 (time " << time30 << ")";
    EXPECT_LE(error60, 8.0) << "rings at frame 60 (time " << time60 << ")";
    EXPECT_GE(time30, 0.25);
    EXPECT_GE(time60, 0.75);
    EXPECT_GT(time60, time30) << "the rings moved";

    // The picture times the warm tint, the right way up.
    std::vector<uint8_t> tinted(64 * 64 * 4);
    const int tint[3] = {255, 200, 140};
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
        {
            uint8_t* texel = tinted.data() + (size_t(y) * 64 + x) * 4;
            procedural::PicturePixel(x, y, texel);
            for (int c = 0; c < 3; ++c)
                texel[c] = uint8_t((texel[c] * tint[c] + 127) / 255);
        }
    EXPECT_LE(QuadError(at60, procedural::kQuadOffset, procedural::kRowOffset, tinted), 8.0) << "the tinted picture";

    // Seeded noise through PVRTC and the software decode, within the codec's tolerance.
    const uint8_t dark[4] = {20, 90, 40, 255}, light[4] = {200, 240, 120, 255};
    substancekit::PatternInputs seeded;
    seeded.seed = procedural::kNoiseSeed;
    const std::vector<uint8_t> noise = Pattern(SampleOutput(substancekit::kPatternNoise, 16, dark, light), seeded);
    EXPECT_LE(QuadError(at60, -procedural::kQuadOffset, -procedural::kRowOffset, noise), 8.0) << "the PVRTC noise";

    // The cached bands: 16-texel cells, the same pixels on both runs.
    const uint8_t violet[4] = {120, 60, 200, 255}, pink[4] = {245, 180, 220, 255};
    const std::vector<uint8_t> bands = Pattern(SampleOutput(substancekit::kPatternChecker, 16, violet, pink));
    EXPECT_LE(QuadError(at30, procedural::kQuadOffset, -procedural::kRowOffset, bands), 2.0) << "computed";
    EXPECT_LE(QuadError(at60, procedural::kQuadOffset, -procedural::kRowOffset, bands), 2.0) << "from the cache";
    std::system(("rm -rf '" + root + "'").c_str());
}
} // namespace
