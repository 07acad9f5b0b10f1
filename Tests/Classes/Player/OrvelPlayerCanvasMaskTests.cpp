// The player on the sample bundle's "Canvas UI" level: the panel's mask gives its larger child a quad that shows
// only inside the mask's rectangle (to the pixel), while the child's rectangle around it shows the panel.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "Tests/Classes/Player/PlayerProcess.h"
#include "Tools/SampleBundle/SampleCanvasUI.h"

namespace
{
constexpr int kMaskShotWidth = 1024, kMaskShotHeight = 768;

std::string s_MaskRoot;

PlayerProcessResult RunMaskCommand(const std::string& command)
{
    return RunCapturingOutput(command, s_MaskRoot + "/run.log");
}

class OrvelPlayerCanvasMask : public testing::Test
{
public:
    static void SetUpTestSuite()
    {
        char pattern[] = "/tmp/orvel-player-mask-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        s_MaskRoot = pattern;
        const PlayerProcessResult made =
            RunMaskCommand(std::string(ORVEL_SAMPLE_BUNDLE_PROGRAM) + " '" + s_MaskRoot + "/bundle'");
        ASSERT_EQ(made.exitCode, 0) << made.output;
    }
    static void TearDownTestSuite() { RunMaskCommand("rm -rf '" + s_MaskRoot + "'"); }
};

TEST_F(OrvelPlayerCanvasMask, TheMaskedChildShowsOnlyInsideTheMask)
{
    using namespace samplecanvasui;
    const std::string shot = s_MaskRoot + "/mask.png";
    const PlayerProcessResult run = RunMaskCommand(
        std::string(ORVEL_PLAYER_PROGRAM) + " --bundle '" + s_MaskRoot + "/bundle' --home '" + s_MaskRoot +
        "/home' --level 'Canvas UI' --size 1024x768 --frame-time 0.0166667 --frames 4 --screenshot '" + shot + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const size_t mask = run.output.find("SampleCanvasQuads: quad (-80.0, -50.0, 160.0, 100.0) given to Mask as a mask");
    ASSERT_NE(mask, std::string::npos) << run.output;
    EXPECT_NE(run.output.find("SampleCanvasQuads: quad (-140.0, -90.0, 280.0, 180.0) given to Masked Child through the "
                              "mask",
                              mask),
              std::string::npos)
        << run.output;

    PlayerScreenshot image;
    ASSERT_TRUE(ReadPlayerScreenshot(shot, image));
    ASSERT_EQ(int(image.width), kMaskShotWidth);
    ASSERT_EQ(int(image.height), kMaskShotHeight);
    const auto pixel = [&](int x, int top) { return &image.rgba[(size_t(top) * image.width + size_t(x)) * 4]; };
    const auto near = [](const uint8_t* p, const uint8_t* q, int tolerance) {
        return std::abs(p[0] - q[0]) <= tolerance && std::abs(p[1] - q[1]) <= tolerance && std::abs(p[2] - q[2]) <= tolerance;
    };
    uint8_t yellow[3];
    for (int c = 0; c < 3; ++c)
        yellow[c] = uint8_t(std::lround(kMaskedColor[c] * 255));
    // The mask's rectangle on the screen (top rows first): the panel's centre is the screen's.
    const int left = kMaskShotWidth / 2 + int(kMaskCentre[0] - kMaskSize[0] / 2);
    const int right = kMaskShotWidth / 2 + int(kMaskCentre[0] + kMaskSize[0] / 2);
    const int top = kMaskShotHeight / 2 - int(kMaskCentre[1] + kMaskSize[1] / 2);
    const int bottom = kMaskShotHeight / 2 - int(kMaskCentre[1] - kMaskSize[1] / 2);
    const int midX = (left + right) / 2, midY = (top + bottom) / 2;
    EXPECT_TRUE(near(pixel(midX, midY), yellow, 2));
    // Inside by one pixel: the child; outside by one: no child, but the panel as elsewhere.
    const uint8_t* panel = pixel(100, 100);
    for (const auto& [x, y] : {std::pair{left + 1, midY}, std::pair{right - 2, midY}, std::pair{midX, top + 1},
                               std::pair{midX, bottom - 2}})
        EXPECT_TRUE(near(pixel(x, y), yellow, 2)) << x << "," << y;
    for (const auto& [x, y] : {std::pair{left - 2, midY}, std::pair{right + 1, midY}, std::pair{midX, top - 2},
                               std::pair{midX, bottom + 1}, std::pair{left - 40, top - 30}})
        EXPECT_TRUE(near(pixel(x, y), panel, 2)) << x << "," << y;
}
} // namespace
