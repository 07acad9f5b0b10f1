// The player on the sample bundle's "Sprite Demo" level with taps on the animation panel's chain button, then the
// run-time sprite panel's whole-texture and packer buttons: the fish draws from the gold variant the toolkit
// settings' resource table names; the chain logs once and its splash pops up the frame event's text, hidden a second
// later; the whole texture becomes one 8 x 4 unit sprite about its centre, replaced by the packer root and its three
// children at their world places. The screenshot shows the packer sprites and the fish in the variant's gold.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "Game/Sample/SampleSpriteDemoLayout.h"
#include "Tests/Classes/Player/PlayerProcess.h"

// Named, not anonymous: in a batch with the other player runs its helpers would meet theirs.
namespace spritedemorun
{
namespace ui = samplespritedemo;

constexpr int kWidth = 720, kHeight = 480;
constexpr double kPixelsPerUnit = kHeight / (2.0 * ui::kOrthographicSize);
// The run-time sprites' texel: an orthographic size of 5 over 640 pixels.
constexpr double kRuntimeTexel = 10.0 / 640.0;

int ScreenX(double x)
{
    return int(std::lround(kWidth / 2.0 + x * kPixelsPerUnit));
}
int ScreenY(double y)
{
    return int(std::lround(kHeight / 2.0 - y * kPixelsPerUnit));
}

size_t IndexOf(const std::vector<std::string>& lines, const std::string& start, size_t from = 0)
{
    for (size_t i = from; i < lines.size(); ++i)
        if (lines[i].rfind(start, 0) == 0)
            return i;
    return lines.size();
}

double TimeOf(const std::string& line)
{
    const size_t at = line.rfind(" at ");
    return at == std::string::npos ? -1.0 : std::atof(line.c_str() + at + 4);
}

TEST(OrvelPlayerSpriteDemo, TheChainPopsUpItsEventAndThePackerSpritesHangWhereTheyBelong)
{
    char pattern[] = "/tmp/orvel-player-sprite-demo-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string root = pattern;
    const PlayerProcessResult made =
        RunCapturingOutput(std::string(ORVEL_SAMPLE_BUNDLE_PROGRAM) + " '" + root + "/bundle'", root + "/made.log");
    ASSERT_EQ(made.exitCode, 0) << made.output;
    // GUI pixels from the top left: the chain button in the left column, "Whole texture" and "Packer sprites" in the
    // right half's boxes.
    std::ofstream(root + "/touches.txt") << "frame 20 down 54 373\nframe 22 up\nframe 130 down 424 44\nframe 132 up\n"
                                            "frame 170 down 596 44\nframe 172 up\n";
    const std::string shot = root + "/sprite-demo.png";
    const PlayerProcessResult run = RunCapturingOutput(
        "ALSOFT_DRIVERS=null " + std::string(ORVEL_PLAYER_PROGRAM) + " --bundle '" + root + "/bundle' --home '" + root +
            "/home' --level 'Sprite Demo' --size 720x480 --frame-time 0.0166667 --frames 220 --touch-script '" + root +
            "/touches.txt' --screenshot '" + shot + "'",
        root + "/run.log");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("cannot be loaded"), std::string::npos) << run.output;

    // The report's lines and the chain's own, in order.
    const std::vector<std::string> lines = PrefixedLines(run.output, "SampleSpriteDemoReport: ", {"Chain clips"});
    const size_t variant = IndexOf(lines, "the fish draws from 'SpriteDemoFishGold'"), chain = IndexOf(lines, "Chain clips"),
                 shown = IndexOf(lines, "the pop-up shows 'Fish: splash says Splash!'"),
                 hidden = IndexOf(lines, "the pop-up is hidden"),
                 whole = IndexOf(lines, "made 'New Game Object' at (0.00, 0.00) showing sprite of 8.00 x 4.00 units"),
                 packer = IndexOf(lines, "made 'Runtime Sprite' at (-1.00, 0.00) showing hull of 0.75 x 0.75 units; children "
                                         "Runtime Child at (1.00, 0.00) showing sail, Runtime Child 2 at (0.00, 1.00) "
                                         "showing button_down, Runtime Child 3 at (0.00, -1.00) showing flag");
    ASSERT_LT(packer, lines.size()) << run.output;
    EXPECT_LT(variant, chain) << run.output;
    EXPECT_LT(chain, shown) << run.output;
    EXPECT_LT(shown, hidden) << run.output;
    EXPECT_LT(hidden, whole) << run.output;
    EXPECT_LT(whole, packer) << run.output;
    EXPECT_EQ(IndexOf(lines, "Chain clips", chain + 1), lines.size()) << "the chain ran twice\n" << run.output;
    ASSERT_LT(hidden, lines.size());
    EXPECT_NEAR(TimeOf(lines[hidden]) - TimeOf(lines[shown]), 1.0, 0.05) << run.output;

    PlayerScreenshot image;
    ASSERT_TRUE(ReadPlayerScreenshot(shot, image));
    ASSERT_EQ(image.width, png_uint_32(kWidth));
    const auto pixel = [&image](int x, int y) { return &image.rgba[(size_t(y) * image.width + size_t(x)) * 4]; };
    // A packer sprite's texel (x, y from its cell's top left) about the sprite's centre, on the screen.
    const auto cell = [](double x, double y, int tx, int ty) {
        const double half = ui::kPackerSpriteSide / 2.0;
        return std::pair<int, int>(ScreenX(x + (tx - half) * kRuntimeTexel), ScreenY(y - (ty - half) * kRuntimeTexel));
    };
    struct PixelCase
    {
        const char* what;
        std::pair<int, int> at;
        const uint8_t* colour;
    };
    // The fish's body, three texels before the frame's centre, in the variant's gold.
    const double fishTexel = ui::kFishTexel * ui::kFishScale;
    const PixelCase cases[] = {
        {"the root's hull", cell(-1, 0, 24, 24), ui::kHullColor},
        {"the first child's sail", cell(1, 0, 14, 30), ui::kSailColor},
        {"the second child's pressed button", cell(0, 1, 24, 24), ui::kButtonDownColor},
        {"the third child's flag", cell(0, -1, 24, 18), ui::kFlagColor},
        {"the origin, where the whole texture was", {ScreenX(0), ScreenY(0)}, ui::kBackground},
        {"the fish's body", {ScreenX(ui::kFishX - 3 * fishTexel), ScreenY(ui::kFishY)}, ui::kVariantBodyColor},
    };
    for (const PixelCase& c : cases)
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(pixel(c.at.first, c.at.second)[k], c.colour[k], 4) << c.what << ", channel " << k;
    RunCapturingOutput("rm -rf '" + root + "'", "/dev/null");
}
} // namespace spritedemorun
