// The player on the sample bundle's "Sprite Controls" level with scripted touches and keys: the scrollbar's thumb
// dragged to 0.75, the scrollable area swiped up past its end and let go, the drop-down's third entry chosen,
// "abc" typed into the text input's on-screen keyboard and done, and the tween item held to the end while the
// game's clock stands still. The report hears it all in order; the screenshot shows the bar three quarters
// full, "abc" in the input's box, the held tween item at 0.9 of its size and the UI animator on the frame it
// reported.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Game/Sample/SampleSpriteControlsLayout.h"
#include "Tests/Classes/Player/PlayerProcess.h"

// Named, not anonymous: in a batch with the other player runs its helpers would meet theirs.
namespace spritecontrolsrun
{
namespace ui = samplespritecontrols;

constexpr int kWidth = 400, kHeight = 300;
constexpr double kPixelsPerUnit = kHeight / (2.0 * ui::kOrthographicSize);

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
    const std::string prefix = "SampleSpriteControlsReport: ";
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

// Whether the wanted lines appear among the lines in this order (others may come between them).
bool InOrder(const std::vector<std::string>& lines, const std::vector<std::string>& wanted)
{
    size_t next = 0;
    for (const std::string& line : lines)
        if (next < wanted.size() && line == wanted[next])
            ++next;
    return next == wanted.size();
}

TEST(OrvelPlayerSpriteControls, TouchesAndKeysDriveTheControlsAndTheScreenShowsTheirState)
{
    char pattern[] = "/tmp/orvel-player-sprite-controls-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string root = pattern;
    const PlayerProcessResult made =
        RunCapturingOutput(std::string(ORVEL_SAMPLE_BUNDLE_PROGRAM) + " '" + root + "/bundle'", root + "/made.log");
    ASSERT_EQ(made.exitCode, 0) << made.output;
    const float entryY = ui::kMenuY - ui::kMenuHeight - 2 * ui::kMenuRowHeight;
    {
        std::ofstream touches(root + "/touches.txt");
        // The thumb 90 pixels right: three quarters of its 4-unit travel.
        touches << "frame 10 down " << At(ui::kThumbStartX, ui::kScrollbarY) << "\n";
        for (int step = 1; step <= 3; ++step)
            touches << "frame " << 10 + 2 * step << " move " << ScreenX(ui::kThumbStartX) + 30 * step << " "
                    << ScreenY(ui::kScrollbarY) << "\n";
        touches << "frame 18 up\n";
        // The area swiped up from near its bottom to near its top: further than its content can go.
        touches << "frame 25 down " << At(ui::kAreaX, -4.0f) << "\n";
        for (int step = 1; step <= 8; ++step)
            touches << "frame " << 25 + step << " move " << At(ui::kAreaX, -4.0f + 8.5f * float(step) / 8.0f) << "\n";
        touches << "frame 36 up\n";
        touches << "frame 70 down " << At(ui::kMenuX, ui::kMenuY) << "\nframe 72 up\n";
        touches << "frame 80 down " << At(ui::kMenuX, entryY) << "\nframe 82 up\n";
        touches << "frame 90 down " << At(ui::kInputX, ui::kInputY) << "\nframe 92 up\n";
        touches << "frame 110 down " << At(ui::kTweenX, ui::kTweenY) << "\n";
    }
    std::ofstream(root + "/keys.txt") << "frame 96 text abc\nframe 100 done\n";
    const std::string shot = root + "/sprite-controls.png";
    const PlayerProcessResult run = RunCapturingOutput(
        "ALSOFT_DRIVERS=null " + std::string(ORVEL_PLAYER_PROGRAM) + " --bundle '" + root + "/bundle' --home '" + root +
            "/home' --level 'Sprite Controls' --size 400x300 --frame-time 0.0166667 --frames 130 --touch-script '" + root +
            "/touches.txt' --keyboard-script '" + root + "/keys.txt' --screenshot '" + shot + "'",
        root + "/run.log");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("could not be measured"), std::string::npos) << run.output;

    const std::vector<std::string> lines = ReportLines(run.output);
    char content[96];
    std::snprintf(content, sizeof content, "the area holds %d rows, %.3f long in a window of %.3f", ui::kRowCount,
                  double(ui::kContentLength), double(ui::kAreaWindow));
    const std::vector<std::string> expected = {content,
                                               "the progress bar is at 0.750",
                                               "the area comes to rest at 1.000",
                                               "the game's clock stops",
                                               "the menu selects entry 2 (blue)",
                                               "the menu's message names entry 2",
                                               "the input has the focus",
                                               "the input holds \"abc\" and loses the focus"};
    EXPECT_TRUE(InOrder(lines, expected)) << run.output;
    // The animator's last frame while the clock stands still, and the clip time its real-time clock gave.
    int frame = -1;
    double clipTime = 0.0;
    for (const std::string& line : lines)
        std::sscanf(line.c_str(), "the UI animator shows frame %d at %lf s while the time scale is 0.000", &frame, &clipTime);
    ASSERT_GE(frame, 0) << run.output;
    ASSERT_LT(frame, 4);
    EXPECT_EQ(frame, int(clipTime * ui::kAnimatorFps) % 4);
    EXPECT_GT(clipTime, 1.0);  // it kept playing through the 70 paused frames

    PlayerScreenshot image;
    ASSERT_TRUE(ReadPlayerScreenshot(shot, image));
    ASSERT_EQ(image.width, png_uint_32(kWidth));
    const auto pixel = [&image](int x, int y) { return &image.rgba[(size_t(y) * image.width + size_t(x)) * 4]; };
    const auto near = [](const uint8_t* p, const uint8_t* c) {
        return std::abs(p[0] - c[0]) <= 4 && std::abs(p[1] - c[1]) <= 4 && std::abs(p[2] - c[2]) <= 4;
    };
    const float barEnd = ui::kBarLeft + 0.75f * ui::kBarWidth;
    const float heldHalf = 0.9f * ui::kTweenWidth / 2;
    struct PixelCase
    {
        const char* what;
        int x, y;
        const uint8_t* colour;
    };
    const PixelCase cases[] = {
        {"the bar's filled part", ScreenX(barEnd) - 2, ScreenY(ui::kBarY), ui::kBarColor},
        {"past the bar's end", ScreenX(barEnd) + 2, ScreenY(ui::kBarY), ui::kBackground},
        {"the bar's start", ScreenX(ui::kBarLeft) + 2, ScreenY(ui::kBarY), ui::kBarColor},
        {"the held tween item", ScreenX(ui::kTweenX + heldHalf) - 2, ScreenY(ui::kTweenY), ui::kTweenColor},
        {"beside the held tween item", ScreenX(ui::kTweenX + heldHalf) + 2, ScreenY(ui::kTweenY), ui::kBackground},
        {"the UI animator", ScreenX(ui::kAnimatorX), ScreenY(ui::kAnimatorY), ui::kFrameColors[frame]},
        {"the input box's right end", ScreenX(ui::kInputX + 1.2f), ScreenY(ui::kInputY), ui::kInputColor},
    };
    for (const PixelCase& c : cases)
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(pixel(c.x, c.y)[k], c.colour[k], 4) << c.what << ", channel " << k;
    // "abc" drawn dark at the box's left end, and nothing of the placeholder's grey.
    int dark = 0, grey = 0;
    const int left = ScreenX(ui::kInputX - ui::kTextInset), top = ScreenY(ui::kInputY + 0.3f);
    for (int y = top; y < ScreenY(ui::kInputY - 0.3f); ++y)
        for (int x = left; x < left + 30; ++x)
        {
            dark += near(pixel(x, y), ui::kInputTextColor) ? 1 : 0;
            grey += near(pixel(x, y), ui::kPlaceholderColor) ? 1 : 0;
        }
    EXPECT_GT(dark, 20) << "the typed text";
    EXPECT_EQ(grey, 0) << "the placeholder";
    RunCapturingOutput("rm -rf '" + root + "'", "/dev/null");
}
} // namespace spritecontrolsrun
