// The player on the sample bundle's "Sprite UI" level with scripted touches: a press on A dragged onto C and let
// go there, a tap on A's child B, a tap on the third toggle and a 40-pixel drag reach the report in order; the
// screenshot shows the new toggle's on look beside the old one's off look, the sizer's sprites at their computed
// heights, the masked square cut at the mask's edge and the drag item 40 pixels right of where it started.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Game/Sample/SampleSpriteUILayout.h"
#include "Tests/Classes/Player/PlayerProcess.h"

namespace
{
namespace ui = samplespriteui;

constexpr int kWidth = 400, kHeight = 300;
constexpr double kPixelsPerUnit = kHeight / (2.0 * ui::kOrthographicSize);
constexpr int kDragPixels = 40;

int ScreenX(float x)
{
    return int(std::lround(kWidth / 2.0 + x * kPixelsPerUnit));
}
int ScreenY(float y)
{
    return int(std::lround(kHeight / 2.0 - y * kPixelsPerUnit));
}
std::string At(float x, float y)
{
    return std::to_string(ScreenX(x)) + " " + std::to_string(ScreenY(y));
}

std::vector<std::string> ReportLines(const std::string& output)
{
    const std::string prefix = "SampleSpriteUIReport: ";
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
    {
        const size_t at = line.find(prefix);
        if (at != std::string::npos)
            lines.push_back(line.substr(at + prefix.size()));
    }
    return lines;
}

TEST(OrvelPlayerSpriteUI, TouchesDriveTheItemsTogglesAndDragAndTheScreenShowsTheLayoutAndTheMask)
{
    char pattern[] = "/tmp/orvel-player-sprite-ui-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string root = pattern;
    const PlayerProcessResult made =
        RunCapturingOutput(std::string(ORVEL_SAMPLE_BUNDLE_PROGRAM) + " '" + root + "/bundle'", root + "/made.log");
    ASSERT_EQ(made.exitCode, 0) << made.output;
    const float dragY = ui::kControlY;
    {
        std::ofstream touches(root + "/touches.txt");
        touches << "frame 10 down " << At(ui::kItemAX - 1.0f, ui::kItemY) << "\n";
        touches << "frame 12 move " << At(ui::kItemCX, ui::kItemY) << "\nframe 14 up\n";
        touches << "frame 20 down " << At(ui::kItemAX + ui::kItemBOffsetX, ui::kItemY) << "\nframe 22 up\n";
        touches << "frame 30 down " << At(ui::kMemberX[2], ui::kControlY) << "\nframe 32 up\n";
        touches << "frame 40 down " << At(ui::kDragX, dragY) << "\n";
        for (int step = 1; step <= 4; ++step)
            touches << "frame " << 40 + step << " move " << ScreenX(ui::kDragX) + step * kDragPixels / 4 << " "
                    << ScreenY(dragY) << "\n";
        touches << "frame 46 up\n";
    }
    const std::string shot = root + "/sprite-ui.png";
    const PlayerProcessResult run = RunCapturingOutput(
        "ALSOFT_DRIVERS=null " + std::string(ORVEL_PLAYER_PROGRAM) + " --bundle '" + root + "/bundle' --home '" + root +
            "/home' --level 'Sprite UI' --size 400x300 --frame-time 0.0166667 --frames 60 --touch-script '" + root +
            "/touches.txt' --screenshot '" + shot + "'",
        root + "/run.log");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;

    char draggedTo[32];
    std::snprintf(draggedTo, sizeof draggedTo, "%.3f", ui::kDragX + kDragPixels / kPixelsPerUnit);
    const std::vector<std::string> expected = {
        "the drag item starts at x 3.000", "the sizer's first child spans y -2.50 to -1.70",
        // Pressed on A, let go over C: up on leaving, no click, and C hears nothing.
        "A down", "A up", "A release",
        // B is A's child and A takes its children's presses.
        "B down", "A down", "B up", "B click", "B release", "A up", "A click", "A release",
        "the group is at index 2", std::string("the drag item is let go at x ") + draggedTo};
    EXPECT_EQ(ReportLines(run.output), expected) << run.output;

    PlayerScreenshot image;
    ASSERT_TRUE(ReadPlayerScreenshot(shot, image));
    ASSERT_EQ(image.width, png_uint_32(kWidth));
    const float sizerX = ui::kSizerLeft + ui::kSizerWidth / 2;
    const float firstChildTop = ui::kSizerTop - ui::kSizerMarginY;
    const float lastChildBottom = firstChildTop - 3 * ui::kSizerChildHeight - 2 * ui::kSizerSpacing;
    struct PixelCase
    {
        const char* what;
        int x, y;
        const uint8_t* colour;
    };
    const PixelCase cases[] = {
        {"the chosen member's on look", ScreenX(ui::kMemberX[2]), ScreenY(ui::kControlY), ui::kMemberOnColor},
        {"the first member's off look", ScreenX(ui::kMemberX[0]), ScreenY(ui::kControlY), ui::kMemberOffColor},
        {"the sizer's first child", ScreenX(sizerX), ScreenY(firstChildTop - ui::kSizerChildHeight / 2), ui::kSizerChildColor},
        {"the sizer's last child", ScreenX(sizerX), ScreenY(lastChildBottom + 0.1f), ui::kSizerChildColor},
        {"below the sizer's last child", ScreenX(sizerX), ScreenY(lastChildBottom) + 2, ui::kBackground},
        {"the square left of the mask", ScreenX(ui::kMaskedX) - 2, ScreenY(ui::kMaskedY), ui::kMaskedColor},
        {"the square under the mask", ScreenX(ui::kMaskedX) + 2, ScreenY(ui::kMaskedY), ui::kBackground},
        {"the dragged item", ScreenX(ui::kDragX) + kDragPixels, ScreenY(dragY), ui::kDragColor},
        {"where the drag began", ScreenX(ui::kDragX) - 10, ScreenY(dragY), ui::kBackground},
    };
    for (const PixelCase& c : cases)
    {
        const size_t pixel = (size_t(c.y) * image.width + size_t(c.x)) * 4;
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(image.rgba[pixel + size_t(k)], c.colour[k], 4) << c.what << ", channel " << k;
    }
    RunCapturingOutput("rm -rf '" + root + "'", "/dev/null");
}
} // namespace
