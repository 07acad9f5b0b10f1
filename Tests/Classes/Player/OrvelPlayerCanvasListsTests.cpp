// The player on the sample bundle's "Canvas Lists" level with scripted touches and keys: a tap on toggle B turns
// A off and B on, a flick moves the list until it settles inside its range, a drag of the slider's handle to 70 %
// of its track raises the value one whole step at a time to 7 (and scrolls the list through the scrollbar), the
// down arrow, once the keys take over with toggle A selected, moves the selection to toggle B and then C, and of
// two taps on the hit image only the one on its opaque right half is taken. The last frame shows B's check, the rows under the mask at the logged
// position and the slider's fill up to its handle.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>

#include "Tests/Classes/Player/PlayerProcess.h"
#include "Tools/SampleBundle/SampleCanvasLists.h"

namespace
{
namespace lists = samplecanvaslists;

constexpr int kListsShotWidth = 1024, kListsShotHeight = 768;

// Screen pixels from the top-left for canvas units from the screen's centre (y up).
int ListsColumn(float x)
{
    return kListsShotWidth / 2 + int(std::floor(x));
}
int ListsRow(float y)
{
    return kListsShotHeight / 2 - int(std::floor(y)) - 1;
}

bool ListsNear(const uint8_t* pixel, const float expected[4], int tolerance)
{
    for (int c = 0; c < 3; ++c)
        if (std::abs(int(pixel[c]) - int(std::lround(expected[c] * 255.0f))) > tolerance)
            return false;
    return true;
}

std::string ListsRgb(const uint8_t* pixel)
{
    return std::to_string(pixel[0]) + " " + std::to_string(pixel[1]) + " " + std::to_string(pixel[2]);
}

// The number after the last log line starting with the text.
float ListsLastNumberAfter(const std::string& log, const std::string& text)
{
    const size_t at = log.rfind(text);
    return at == std::string::npos ? NAN : std::strtof(log.c_str() + at + text.size(), nullptr);
}

TEST(OrvelPlayerCanvasLists, TogglesAFlickTheSliderKeysAndTheHitImage)
{
    char pattern[] = "/tmp/orvel-player-lists-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string root = pattern;
    const PlayerProcessResult made =
        RunCapturingOutput(std::string(ORVEL_SAMPLE_BUNDLE_PROGRAM) + " '" + root + "/bundle'", root + "/made.log");
    ASSERT_EQ(made.exitCode, 0) << made.output;

    const float sliderLeft = lists::kSliderPlace[0] - lists::kSliderPlace[2] / 2;
    const int listX = ListsColumn(lists::kScrollViewPlace[0]);
    {
        std::ofstream touches(root + "/touches.txt");
        touches << "frame 10 down " << ListsColumn(lists::kToggleX) << " " << ListsRow(lists::kToggleY[1]) << "\nframe 14 up\n";
        // A flick upwards: 60 units over four frames.
        touches << "frame 30 down " << listX << " " << ListsRow(-100) << "\n";
        for (int i = 1; i <= 4; ++i)
            touches << "frame " << 30 + i << " move " << listX << " " << ListsRow(-100 + 15.0f * float(i)) << "\n";
        touches << "frame 35 up\n";
        // The slider's handle from its left end to 70 % of the track over ten frames.
        const int sliderRow = ListsRow(lists::kSliderPlace[1]);
        touches << "frame 300 down " << ListsColumn(sliderLeft) << " " << sliderRow << "\n";
        for (int i = 1; i <= 10; ++i)
            touches << "frame " << 300 + i << " move " << ListsColumn(sliderLeft + lists::kSliderPlace[2] * 0.07f * float(i)) << " "
                    << sliderRow << "\n";
        touches << "frame 315 up\n";
        const int hitRow = ListsRow(lists::kHitImagePlace[1]);
        touches << "frame 420 down " << ListsColumn(lists::kHitImagePlace[0] - lists::kHitImagePlace[2] / 4) << " " << hitRow
                << "\nframe 424 up\n";
        touches << "frame 440 down " << ListsColumn(lists::kHitImagePlace[0] + lists::kHitImagePlace[2] / 4) << " " << hitRow
                << "\nframe 444 up\n";
    }
    {
        std::ofstream keys(root + "/keys.txt");
        keys << "frame 360 key down down\nframe 363 key up down\nframe 380 key down down\nframe 383 key up down\n";
    }
    const std::string shot = root + "/lists.png";
    const PlayerProcessResult run = RunCapturingOutput(
        std::string(ORVEL_PLAYER_PROGRAM) + " --bundle '" + root + "/bundle' --home '" + root +
            "/home' --level 'Canvas Lists' --size 1024x768 --frame-time 0.0166667 --frames 470 --touch-script '" + root +
            "/touches.txt' --keyboard-script '" + root + "/keys.txt' --screenshot '" + shot + "'",
        root + "/run.log");
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const std::string prefix = "SampleListsReport: ";
    size_t at = 0, firstSettled = 0;
    for (const char* line :
         {"list filled with 20 rows", "Toggle A off", "Toggle B on", "list position", "list settled at", "selected Slider", "slider value 1 ",
          "slider value 2 ", "slider value 3 ", "slider value 4 ", "slider value 5 ", "slider value 6 ", "slider value 7 ",
          "selected Toggle A", "selected Toggle B", "selected Toggle C", "hit image takes the press on its right half"})
    {
        at = run.output.find(prefix + line, at);
        ASSERT_NE(at, std::string::npos) << line << "\n" << run.output;
        if (firstSettled == 0 && std::string(line) == "list settled at")
            firstSettled = at;
        ++at;
    }
    // Where the flick left the list (the first rest after the toggles).
    const float firstRest = std::strtof(run.output.c_str() + firstSettled + prefix.size() + 16, nullptr);
    EXPECT_GT(firstRest, 0.0f);
    EXPECT_LT(firstRest, 1.0f);
    for (int value = 1; value <= 7; ++value)
    {
        const std::string line = prefix + "slider value " + std::to_string(value) + " ";
        const size_t first = run.output.find(line);
        EXPECT_EQ(run.output.find(line, first + 1), std::string::npos) << value;
    }
    EXPECT_EQ(run.output.find(prefix + "slider value 8"), std::string::npos);
    EXPECT_EQ(run.output.find("on its left half"), std::string::npos);
    size_t hits = 0;
    for (size_t hit = run.output.find("hit image takes"); hit != std::string::npos;
         hit = run.output.find("hit image takes", hit + 1))
        ++hits;
    EXPECT_EQ(hits, 1u);
    // The slider put the scrollbar, and so the list, at 1 - 0.7.
    const float position = ListsLastNumberAfter(run.output, prefix + "list settled at ");
    EXPECT_NEAR(position, 0.3f, 0.002f);

    PlayerScreenshot image;
    ASSERT_TRUE(ReadPlayerScreenshot(shot, image));
    ASSERT_EQ(int(image.width), kListsShotWidth);
    const auto pixel = [&](int column, int row) { return &image.rgba[(size_t(row) * image.width + size_t(column)) * 4]; };
    static const float kWhite[4] = {1, 1, 1, 1};
    // B shows its check; A has faded its out.
    EXPECT_TRUE(ListsNear(pixel(ListsColumn(lists::kToggleX), ListsRow(lists::kToggleY[1])), kWhite, 4))
        << ListsRgb(pixel(ListsColumn(lists::kToggleX), ListsRow(lists::kToggleY[1])));
    EXPECT_TRUE(ListsNear(pixel(ListsColumn(lists::kToggleX), ListsRow(lists::kToggleY[0])), lists::kToggleColours[0], 4))
        << ListsRgb(pixel(ListsColumn(lists::kToggleX), ListsRow(lists::kToggleY[0])));

    // The slider's fill reaches its handle at 70 % of the track: fill colour left of it, the track's right of it.
    const int sliderRow = ListsRow(lists::kSliderPlace[1] + 6);
    const float handleX = sliderLeft + lists::kSliderPlace[2] * 0.7f, halfHandle = lists::kSliderHandleSize[0] / 2;
    EXPECT_TRUE(ListsNear(pixel(ListsColumn(handleX - halfHandle - 2), sliderRow), lists::kSliderFillColour, 4))
        << ListsRgb(pixel(ListsColumn(handleX - halfHandle - 2), sliderRow));
    EXPECT_TRUE(ListsNear(pixel(ListsColumn(handleX), sliderRow), kWhite, 16)) << ListsRgb(pixel(ListsColumn(handleX), sliderRow));
    const float track[4] = {0.3f, 0.3f, 0.35f, 1.0f};
    EXPECT_TRUE(ListsNear(pixel(ListsColumn(handleX + halfHandle + 2), sliderRow), track, 4))
        << ListsRgb(pixel(ListsColumn(handleX + halfHandle + 2), sliderRow));

    // The rows at the logged position: the content's top lies that far above the view's top, and each row is
    // shaded by its index.
    const float viewTop = lists::kScrollViewPlace[1] + lists::kScrollViewPlace[3] / 2;
    const float contentHeight = 2.0f * lists::kRowPadding + lists::kRowCount * lists::kRowHeight + (lists::kRowCount - 1) * lists::kRowSpacing;
    const float contentTop = viewTop + (1.0f - position) * (contentHeight - lists::kScrollViewPlace[3]);
    int checked = 0;
    for (int row = 0; row < lists::kRowCount; ++row)
    {
        const float middle = contentTop - lists::kRowPadding - float(row) * (lists::kRowHeight + lists::kRowSpacing) - lists::kRowHeight / 2;
        if (middle > viewTop - 4 || middle < viewTop - lists::kScrollViewPlace[3] + 4)
            continue;
        const float t = float(row) / float(lists::kRowCount - 1);
        float colour[4];
        for (int c = 0; c < 4; ++c)
            colour[c] = lists::kFirstRowColour[c] + (lists::kLastRowColour[c] - lists::kFirstRowColour[c]) * t;
        const uint8_t* seen = pixel(ListsColumn(lists::kScrollViewPlace[0]), ListsRow(middle));
        EXPECT_TRUE(ListsNear(seen, colour, 4)) << "row " << row + 1 << ": " << ListsRgb(seen);
        ++checked;
    }
    EXPECT_GE(checked, 8);
    // Nothing of the list shows above the view: the mask clips it.
    const float clear[4] = {0.82f, 0.84f, 0.88f, 1.0f};
    EXPECT_TRUE(ListsNear(pixel(ListsColumn(lists::kScrollViewPlace[0]), ListsRow(viewTop + 6)), clear, 4))
        << ListsRgb(pixel(ListsColumn(lists::kScrollViewPlace[0]), ListsRow(viewTop + 6)));
    RunCapturingOutput("rm -rf '" + root + "'", "/dev/null");
}
} // namespace
