// The player on the sample bundle's "Canvas UI" level: the panel's mask gives its larger child a quad that shows
// only inside the mask's rectangle (to the pixel), while the child's rectangle around it shows the panel; the
// overlay panel's red quad covers its rectangle to the pixel, the nested canvas's quad under the faded group
// blends half over it, and the cube hides the part of the world canvas's quad that lies inside it.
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

    // The level's fourth frame, run once for the suite; its screen shot is CanvasShot().
    static const PlayerProcessResult& FourFrames()
    {
        static const PlayerProcessResult run = RunMaskCommand(
            std::string(ORVEL_PLAYER_PROGRAM) + " --bundle '" + s_MaskRoot + "/bundle' --home '" + s_MaskRoot +
            "/home' --level 'Canvas UI' --size 1024x768 --frame-time 0.0166667 --frames 4 --screenshot '" + CanvasShot() + "'");
        return run;
    }
    static std::string CanvasShot() { return s_MaskRoot + "/canvas.png"; }
};

TEST_F(OrvelPlayerCanvasMask, TheMaskedChildShowsOnlyInsideTheMask)
{
    using namespace samplecanvasui;
    const std::string shot = CanvasShot();
    const PlayerProcessResult& run = FourFrames();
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

TEST_F(OrvelPlayerCanvasMask, TheRedPanelCoversItsRectTheNestedCanvasBlendsHalfOverItAndTheCubeHidesTheWorldQuad)
{
    using namespace samplecanvasui;
    const std::string shot = CanvasShot();
    const PlayerProcessResult& run = FourFrames();
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("SampleCanvasQuads: quad (-60.0, -40.0, 120.0, 80.0) given to Nested Canvas"), std::string::npos)
        << run.output;
    PlayerScreenshot image;
    ASSERT_TRUE(ReadPlayerScreenshot(shot, image));
    const auto pixel = [&](int x, int top) { return &image.rgba[(size_t(top) * image.width + size_t(x)) * 4]; };
    const auto isColour = [](const uint8_t* p, const int (&colour)[3]) {
        return std::abs(p[0] - colour[0]) <= 2 && std::abs(p[1] - colour[1]) <= 2 && std::abs(p[2] - colour[2]) <= 2;
    };
    // Before the fade (frame 5) the panel is its red over its rectangle, 20 pixels in from each edge, to a pixel;
    // outside it the camera's clear colour.
    const uint8_t* panelPixel = pixel(100, 100);
    const uint8_t* clearPixel = pixel(5, 5);
    const int panel[3] = {panelPixel[0], panelPixel[1], panelPixel[2]}, clear[3] = {clearPixel[0], clearPixel[1], clearPixel[2]};
    EXPECT_GT(panel[0], panel[1] + 80) << "the panel is red";
    const int inset = int(kPanelInset);
    const int midX = kMaskShotWidth / 2, midY = kMaskShotHeight / 2 + 100;
    for (const auto& [x, y] : {std::pair{inset + 1, midY}, std::pair{kMaskShotWidth - inset - 2, midY},
                               std::pair{midX, inset + 1}, std::pair{midX, kMaskShotHeight - inset - 2}})
        EXPECT_TRUE(isColour(pixel(x, y), panel)) << "inside the panel at " << x << "," << y;
    for (const auto& [x, y] : {std::pair{inset - 2, midY}, std::pair{kMaskShotWidth - inset + 1, midY},
                               std::pair{midX, inset - 2}, std::pair{midX, kMaskShotHeight - inset + 1}})
        EXPECT_TRUE(isColour(pixel(x, y), clear)) << "outside the panel at " << x << "," << y;
    // The nested quad at half alpha over the panel: their mean inside, the panel one pixel outside.
    int blended[3];
    for (int c = 0; c < 3; ++c)
        blended[c] = int(std::lround(kNestedQuadColor[c] * 255 * kGroupAlpha + panel[c] * (1 - kGroupAlpha)));
    const int left = kMaskShotWidth / 2 + int(kNestedQuadCentre[0] - kNestedQuadSize[0] / 2);
    const int right = kMaskShotWidth / 2 + int(kNestedQuadCentre[0] + kNestedQuadSize[0] / 2);
    const int top = kMaskShotHeight / 2 - int(kNestedQuadCentre[1] + kNestedQuadSize[1] / 2);
    const int bottom = kMaskShotHeight / 2 - int(kNestedQuadCentre[1] - kNestedQuadSize[1] / 2);
    const int quadX = (left + right) / 2, quadY = (top + bottom) / 2;
    const uint8_t* seen = pixel(quadX, quadY);
    EXPECT_TRUE(isColour(seen, blended)) << int(seen[0]) << " " << int(seen[1]) << " " << int(seen[2]) << " against "
                                         << blended[0] << " " << blended[1] << " " << blended[2];
    for (const auto& [x, y] : {std::pair{left + 1, quadY}, std::pair{right - 2, quadY}, std::pair{quadX, top + 1},
                               std::pair{quadX, bottom - 2}})
        EXPECT_TRUE(isColour(pixel(x, y), blended)) << "inside the nested quad at " << x << "," << y;
    for (const auto& [x, y] : {std::pair{left - 2, quadY}, std::pair{right + 1, quadY}, std::pair{quadX, top - 2},
                               std::pair{quadX, bottom + 1}})
        EXPECT_TRUE(isColour(pixel(x, y), panel)) << "outside the nested quad at " << x << "," << y;

    // The world canvas's quad (2 x 2 units about its centre, 8.5 in front of the camera's 60-degree view) seen through
    // the panel: the same colour at two places beside and below the cube, the cube's own colour at a corner inside it.
    const auto screenOf = [](double x, double y, double z) {
        const double scale = (kMaskShotHeight / 2.0) / std::tan(M_PI / 6.0) / z;
        return std::pair{int(std::lround(kMaskShotWidth / 2.0 + x * scale)), int(std::lround(kMaskShotHeight / 2.0 - y * scale))};
    };
    const double half = 50.0 * kWorldCanvasScale;
    const auto belowLeft = screenOf(kWorldCanvasX - half * 0.8, kWorldCanvasY - half * 0.8, kWorldCanvasZ);
    const auto aboveRight = screenOf(kWorldCanvasX + half * 0.8, kWorldCanvasY + half * 0.25, kWorldCanvasZ);
    const auto aboveLeft = screenOf(kWorldCanvasX - half * 0.8, kWorldCanvasY + half * 0.8, kWorldCanvasZ);
    const uint8_t* quadSeen = pixel(belowLeft.first, belowLeft.second);
    const int quad[3] = {quadSeen[0], quadSeen[1], quadSeen[2]};
    EXPECT_TRUE(quad[0] > quad[1] + 40 && quad[2] > quad[1] + 40) << "magenta through the panel: " << quad[0] << " " << quad[1]
                                                                  << " " << quad[2];
    EXPECT_TRUE(isColour(pixel(aboveRight.first, aboveRight.second), quad)) << "the quad's upper right beside the cube";
    const uint8_t* cubeSeen = pixel(kMaskShotWidth / 2 - 60, kMaskShotHeight / 2 + 20);  // the cube, away from the quad
    const int cube[3] = {cubeSeen[0], cubeSeen[1], cubeSeen[2]};
    EXPECT_FALSE(isColour(cubeSeen, quad));
    EXPECT_TRUE(isColour(pixel(aboveLeft.first, aboveLeft.second), cube)) << "the quad's upper left is behind the cube";
}
} // namespace
