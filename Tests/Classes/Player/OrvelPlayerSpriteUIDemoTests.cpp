// The player on the sample bundle's "Sprite UI Demo" level with taps on the next-layout button twice within 0.15 s,
// then the second-window button and the add-more button: the layout tweens once, to preset 1; the second window's bar
// reads about a half after one second of UI time and is full after two; the count label shows the added entries. The
// screenshot shows the horizontal list's ten items and its end marker just after the last.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "Game/Sample/SampleSkrimkitDemosLayout.h"
#include "Tests/Classes/Player/PlayerProcess.h"

// Named, not anonymous: in a batch with the other player runs its helpers would meet theirs.
namespace spriteuidemorun
{
namespace ui = sampleskrimkitdemos;

constexpr int kWidth = ui::kNativeWidth, kHeight = ui::kNativeHeight;
constexpr double kPixelsPerUnit = kHeight / (2.0 * ui::kOrthographicSize);

int ScreenX(double x)
{
    return int(std::floor(kWidth / 2.0 + x * kPixelsPerUnit));
}
int ScreenY(double y)
{
    return int(std::floor(kHeight / 2.0 - y * kPixelsPerUnit));
}

size_t IndexOf(const std::vector<std::string>& lines, const std::string& start)
{
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].rfind(start, 0) == 0)
            return i;
    return lines.size();
}

// The number after the text in the line that starts with it; -1 when no line does.
double NumberAfter(const std::vector<std::string>& lines, const std::string& start)
{
    const size_t at = IndexOf(lines, start);
    return at < lines.size() ? std::atof(lines[at].c_str() + start.size()) : -1.0;
}

TEST(OrvelPlayerSpriteUIDemo, TheLayoutAdvancesOnceTheBarFillsAndTheListsStandInPlace)
{
    char pattern[] = "/tmp/orvel-player-sprite-ui-demo-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string root = pattern;
    const PlayerProcessResult made =
        RunCapturingOutput(std::string(ORVEL_SAMPLE_BUNDLE_PROGRAM) + " '" + root + "/bundle'", root + "/made.log");
    ASSERT_EQ(made.exitCode, 0) << made.output;
    const auto tap = [](int frame, int button) {
        return "frame " + std::to_string(frame) + " down " + std::to_string(ScreenX(ui::ButtonX(button))) + " " +
               std::to_string(ScreenY(ui::kButtonY)) + "\nframe " + std::to_string(frame + 2) + " up\n";
    };
    // The second next-layout tap comes 0.1 s after the first, while its 0.15 s tween runs.
    std::ofstream(root + "/touches.txt") << tap(20, ui::kNextLayoutButton) << tap(26, ui::kNextLayoutButton)
                                         << tap(40, ui::kSecondWindowButton) << tap(60, ui::kAddMoreButton);
    const std::string shot = root + "/sprite-ui-demo.png";
    const PlayerProcessResult run = RunCapturingOutput(
        "ALSOFT_DRIVERS=null " + std::string(ORVEL_PLAYER_PROGRAM) + " --bundle '" + root + "/bundle' --home '" + root +
            "/home' --level 'Sprite UI Demo' --size " + std::to_string(kWidth) + "x" + std::to_string(kHeight) +
            " --frame-time 0.0166667 --frames 220 --touch-script '" + root + "/touches.txt' --screenshot '" + shot + "'",
        root + "/run.log");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;

    const std::vector<std::string> lines = PrefixedLines(run.output, "SampleSpriteUIDemoReport: ");
    const size_t filled = IndexOf(lines, "the horizontal list holds 10 items, its end marker at 16.00"),
                 column = IndexOf(lines, "the vertical list holds 10 rows above its end bar"),
                 preset = IndexOf(lines, "the layout is at preset 1: (-0.80, -0.70) to (0.80, 0.70)"),
                 second = IndexOf(lines, "the second window is current"), half = IndexOf(lines, "the bar reads "),
                 full = IndexOf(lines, "the bar is full after ");
    ASSERT_LT(full, lines.size()) << run.output;
    EXPECT_LT(filled, preset) << run.output;
    EXPECT_LT(column, preset) << run.output;
    EXPECT_LT(preset, second) << run.output;
    EXPECT_LT(second, half) << run.output;
    EXPECT_LT(half, full) << run.output;
    EXPECT_EQ(IndexOf(lines, "the layout is at preset 2"), lines.size()) << "the second tap advanced it\n" << run.output;
    EXPECT_NEAR(NumberAfter(lines, "the bar reads "), 0.5, 0.03) << run.output;
    EXPECT_NEAR(NumberAfter(lines, "the bar is full after "), 2.0, 0.05) << run.output;
    // The first add takes 10 to 99 more entries than the 100 at start.
    std::vector<std::string> counts;
    for (const std::string& line : lines)
        if (line.rfind("the count label reads 'Entries: ", 0) == 0)
            counts.push_back(line);
    ASSERT_EQ(counts.size(), 2u) << run.output;
    EXPECT_EQ(counts[0].rfind("the count label reads 'Entries: 100'", 0), 0u) << run.output;
    const int added = std::atoi(counts[1].c_str() + std::string("the count label reads 'Entries: ").size());
    EXPECT_GE(added, 110) << run.output;
    EXPECT_LE(added, 199) << run.output;

    PlayerScreenshot image;
    ASSERT_TRUE(ReadPlayerScreenshot(shot, image));
    ASSERT_EQ(image.width, png_uint_32(kWidth));
    const auto pixel = [&image](int x, int y) { return &image.rgba[(size_t(y) * image.width + size_t(x)) * 4]; };
    // Each item's swatch is a light colour, every channel at least 192.
    for (int i = 0; i < 10; ++i)
    {
        const uint8_t* swatch = pixel(ScreenX(ui::kAcrossX + ui::kItemWidth * (i + 0.5)), ScreenY(ui::kAcrossY + ui::kSwatchY));
        for (int k = 0; k < 3; ++k)
            EXPECT_GE(swatch[k], 188) << "item " << i << ", channel " << k;
    }
    // The end marker starts where the tenth item ends; the gap before it shows the background.
    const int edge = ScreenX(ui::kAcrossX + 10 * ui::kItemWidth), middle = ScreenY(ui::kAcrossY - ui::kItemHeight / 2);
    for (int k = 0; k < 3; ++k)
    {
        EXPECT_NEAR(pixel(edge + 1, middle)[k], ui::kEndMarkerColor[k], 4) << "the marker, channel " << k;
        EXPECT_NEAR(pixel(edge - 2, middle)[k], ui::kBackground[k], 4) << "before the marker, channel " << k;
    }
    RunCapturingOutput("rm -rf '" + root + "'", "/dev/null");
}
} // namespace spriteuidemorun
