// The player on the sample bundle's "Canvas UI" level with scripted touches on its "Controls" root. The clicks
// reach the report only through the onClick calls the level file stores on the buttons (the report lists the
// buttons, so the level holds a cycle of references). A tap on button A clicks it once, button B held shows its pressed tint (read back from a screen shot taken while it is
// held), the group button turns the button group non-interactable, and a second tap on A then clicks nothing.
// The same shot shows each label's glyphs inside its rect and the raw image's two-colour window, and the labels'
// preferred widths are logged.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "Tests/Classes/Player/PlayerProcess.h"
#include "Tools/SampleBundle/SampleCanvasControls.h"

namespace
{
using namespace samplecanvascontrols;

constexpr int kControlsShotWidth = 1024, kControlsShotHeight = 768;

// Screen pixels from the top-left for canvas units from the screen's centre (y up).
int ColumnOf(float x)
{
    return kControlsShotWidth / 2 + int(std::floor(x));
}
int RowOf(float y)
{
    return kControlsShotHeight / 2 - int(std::floor(y)) - 1;
}

struct Box
{
    int left, top, right, bottom;  // pixels, right and bottom exclusive
};

Box BoxOf(const float centre[2], const float size[2])
{
    return Box{ColumnOf(centre[0] - size[0] / 2), RowOf(centre[1] + size[1] / 2) + 1, ColumnOf(centre[0] + size[0] / 2),
               RowOf(centre[1] - size[1] / 2) + 1};
}

bool Near(const uint8_t* pixel, const int expected[3], int tolerance)
{
    for (int c = 0; c < 3; ++c)
        if (std::abs(int(pixel[c]) - expected[c]) > tolerance)
            return false;
    return true;
}

TEST(OrvelPlayerCanvasControls, ClicksPressedTintGroupToggleAndLabelsInTheirRects)
{
    char pattern[] = "/tmp/orvel-player-controls-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string root = pattern;
    const PlayerProcessResult made =
        RunCapturingOutput(std::string(ORVEL_SAMPLE_BUNDLE_PROGRAM) + " '" + root + "/bundle'", root + "/made.log");
    ASSERT_EQ(made.exitCode, 0) << made.output;
    const float groupX = kGroupPlace[0], groupY = kGroupPlace[1];
    const int aX = ColumnOf(groupX + kButtonAPlace[0]), aY = RowOf(groupY + kButtonAPlace[1]);
    const int bX = ColumnOf(groupX + kButtonBPlace[0]), bY = RowOf(groupY + kButtonBPlace[1]);
    const int toggleX = ColumnOf(kGroupButtonPlace[0]), toggleY = RowOf(kGroupButtonPlace[1]);
    {
        std::ofstream touches(root + "/touches.txt");
        touches << "frame 10 down " << aX << " " << aY << "\nframe 14 up\n";
        touches << "frame 30 down " << bX << " " << bY << "\nframe 60 up\n";
        touches << "frame 75 down " << toggleX << " " << toggleY << "\nframe 79 up\n";
        touches << "frame 95 down " << aX << " " << aY << "\nframe 99 up\n";
    }
    const std::string shot = root + "/held.png";
    const PlayerProcessResult run = RunCapturingOutput(
        std::string(ORVEL_PLAYER_PROGRAM) + " --bundle '" + root + "/bundle' --home '" + root +
            "/home' --level 'Canvas UI' --size 1024x768 --frame-time 0.0166667 --frames 120 --touch-script '" + root +
            "/touches.txt' --early-screenshot '" + shot + "' 'Button B is Pressed' 12",
        root + "/run.log");
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const std::string prefix = "SampleControlsCanvasReport: ";
    size_t at = 0;
    for (const char* line : {"click Button A frame", "Button B is Pressed", "click Button B frame",
                             "click Group Button frame", "Button Group interactable false", "Button A is Disabled"})
    {
        at = run.output.find(prefix + line, at);
        ASSERT_NE(at, std::string::npos) << line << "\n" << run.output;
        ++at;
    }
    size_t clicksOfA = 0;
    for (size_t click = run.output.find(prefix + "click Button A"); click != std::string::npos;
         click = run.output.find(prefix + "click Button A", click + 1))
        ++clicksOfA;
    EXPECT_EQ(clicksOfA, 1u) << run.output;
    for (const char* label : {"Left Label preferred width ", "Centred Label preferred width ",
                              "Best Fit Label preferred width "})
    {
        const size_t logged = run.output.find(prefix + label);
        ASSERT_NE(logged, std::string::npos) << label;
        EXPECT_GT(std::strtof(run.output.c_str() + logged + prefix.size() + std::string(label).size(), nullptr), 20.0f);
    }

    PlayerScreenshot image;
    ASSERT_TRUE(ReadPlayerScreenshot(shot, image));
    ASSERT_EQ(int(image.width), kControlsShotWidth);
    const auto pixel = [&](int column, int row) { return &image.rgba[(size_t(row) * image.width + size_t(column)) * 4]; };

    // B at its pressed tint (the default block's 200 of 255), away from its letter.
    const float pressed = 200.0f / 255.0f;
    const int pressedB[3] = {int(std::floor(kButtonBColour[0] * 255.0f) * pressed),
                             int(std::floor(kButtonBColour[1] * 255.0f) * pressed),
                             int(std::floor(kButtonBColour[2] * 255.0f) * pressed)};
    EXPECT_TRUE(Near(pixel(bX - 60, bY), pressedB, 4))
        << int(pixel(bX - 60, bY)[0]) << " " << int(pixel(bX - 60, bY)[1]) << " " << int(pixel(bX - 60, bY)[2]);

    // The raw image's window shows the texture's middle: its left half orange, its right half blue (the image is
    // placed from the middle of the screen's left edge).
    const int rawCentreX = int(kRawImagePlace[0]), rawRow = kControlsShotHeight / 2 - int(kRawImagePlace[1]);
    const int orange[3] = {kLeftHalfColour[0], kLeftHalfColour[1], kLeftHalfColour[2]};
    const int blue[3] = {kRightHalfColour[0], kRightHalfColour[1], kRightHalfColour[2]};
    EXPECT_TRUE(Near(pixel(rawCentreX - int(kRawImagePlace[2] / 4), rawRow), orange, 4));
    EXPECT_TRUE(Near(pixel(rawCentreX + int(kRawImagePlace[2] / 4), rawRow), blue, 4));

    // Each label's glyph pixels (near the label colour) lie inside its rect, give or take a pixel.
    const int ink[3] = {int(kLabelColour[0] * 255.0f), int(kLabelColour[1] * 255.0f), int(kLabelColour[2] * 255.0f)};
    for (const float* place : {kLeftLabelPlace, kCentredLabelPlace, kBestFitLabelPlace})
    {
        const Box box = BoxOf(place, kLabelSize);
        int inside = 0, outside = 0;
        for (int row = box.top - 6; row < box.bottom + 6; ++row)
            for (int column = box.left - 6; column < box.right + 6; ++column)
            {
                if (!Near(pixel(column, row), ink, 40))
                    continue;
                const bool within = column >= box.left - 1 && column < box.right + 1 && row >= box.top - 1 &&
                                    row < box.bottom + 1;
                ++(within ? inside : outside);
            }
        EXPECT_GT(inside, 30) << place[1];
        EXPECT_EQ(outside, 0) << place[1];
    }
    RunCapturingOutput("rm -rf '" + root + "'", "/dev/null");
}
} // namespace
