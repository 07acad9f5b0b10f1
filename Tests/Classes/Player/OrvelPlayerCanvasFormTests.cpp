// The player on the sample bundle's "Canvas Form" level, driven as a person would: a tap on each field opens the
// on-screen keyboard, typed text is checked and limited, done ends the edit, cancel restores the password field's
// empty text. The log holds the keyboard openings, changes and ends in order and never the password; the last
// frame shows the kept texts in their boxes, the password's placeholder, and the notes field's steady caret.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>

#include "Tests/Classes/Player/PlayerProcess.h"
#include "Tools/SampleBundle/SampleCanvasForm.h"

namespace
{
using namespace samplecanvasform;

constexpr int kFormShotWidth = 1024, kFormShotHeight = 768;

int FormColumnOf(float x)
{
    return kFormShotWidth / 2 + int(std::floor(x));
}
int FormRowOf(float y)
{
    return kFormShotHeight / 2 - int(std::floor(y)) - 1;
}

struct FormBox
{
    int left, top, right, bottom;  // pixels, right and bottom exclusive
};

// The text rect inside a field's box.
FormBox FormTextBoxOf(const float centre[2], const float size[2])
{
    const float halfWidth = size[0] / 2 - kTextInset[0], halfHeight = size[1] / 2 - kTextInset[1];
    return FormBox{FormColumnOf(centre[0] - halfWidth), FormRowOf(centre[1] + halfHeight) + 1, FormColumnOf(centre[0] + halfWidth),
               FormRowOf(centre[1] - halfHeight) + 1};
}

bool FormNear(const uint8_t* pixel, const float expected[4], int tolerance)
{
    for (int c = 0; c < 3; ++c)
        if (std::abs(int(pixel[c]) - int(expected[c] * 255.0f)) > tolerance)
            return false;
    return true;
}

TEST(OrvelPlayerCanvasForm, TypedTextIsCheckedLimitedEndedOrCancelledAndShownInItsField)
{
    char pattern[] = "/tmp/orvel-player-form-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string root = pattern;
    const PlayerProcessResult made =
        RunCapturingOutput(std::string(ORVEL_SAMPLE_BUNDLE_PROGRAM) + " '" + root + "/bundle'", root + "/made.log");
    ASSERT_EQ(made.exitCode, 0) << made.output;
    const auto tap = [](std::ofstream& out, int frame, const float place[2]) {
        out << "frame " << frame << " down " << FormColumnOf(place[0]) << " " << FormRowOf(place[1]) << "\nframe " << frame + 3
            << " up\n";
    };
    {
        std::ofstream touches(root + "/touches.txt");
        tap(touches, 10, kNameFieldPlace);
        tap(touches, 34, kNumberFieldPlace);
        tap(touches, 58, kPasswordFieldPlace);
        tap(touches, 82, kNotesFieldPlace);
        std::ofstream keys(root + "/keys.txt");
        keys << "frame 20 text john smith\nframe 24 done\n";
        keys << "frame 44 text 12a34567\nframe 48 done\n";
        keys << "frame 68 text secret\nframe 72 cancel\n";
        keys << "frame 92 text !\n";
    }
    const std::string shot = root + "/form.png";
    const PlayerProcessResult run = RunCapturingOutput(
        std::string(ORVEL_PLAYER_PROGRAM) + " --bundle '" + root + "/bundle' --home '" + root +
            "/home' --level 'Canvas Form' --size 1024x768 --frame-time 0.0166667 --frames 110 --touch-script '" + root +
            "/touches.txt' --keyboard-script '" + root + "/keys.txt' --screenshot '" + shot + "'",
        root + "/run.log");
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const std::string prefix = "SampleFormReport: ";
    size_t at = 0;
    for (const char* line :
         {"watching 4 fields", "keyboard opened for Name Field kind 0 frame", "Name Field changed to 'John Smith'",
          "Name Field ended with 'John Smith'", "keyboard opened for Number Field kind 4 frame",
          "Number Field changed to '12345'", "Number Field ended with '12345'",
          "keyboard opened for Password Field kind 0 secure", "Password Field changed to length 6",
          "Password Field changed to length 0", "Password Field ended (cancelled) with length 0",
          "keyboard opened for Notes Field kind 0", "Notes Field changed to 'Reef at dawn"})
    {
        at = run.output.find(prefix + line, at);
        ASSERT_NE(at, std::string::npos) << line << "\n" << run.output;
        ++at;
    }
    EXPECT_EQ(run.output.find("secret"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Number Field changed to '12a"), std::string::npos);

    PlayerScreenshot image;
    ASSERT_TRUE(ReadPlayerScreenshot(shot, image));
    ASSERT_EQ(int(image.width), kFormShotWidth);
    const auto pixel = [&](int column, int row) { return &image.rgba[(size_t(row) * image.width + size_t(column)) * 4]; };
    // Ink of the colour inside the text rect (give or take a pixel) and none around it, within the box.
    const auto inkIn = [&](const float place[2], const float size[2], const float colour[4], int& outside,
                           int tolerance = 40) {
        const FormBox box = FormTextBoxOf(place, size);
        int inside = 0;
        outside = 0;
        for (int row = box.top - int(kTextInset[1]); row < box.bottom + int(kTextInset[1]); ++row)
            for (int column = box.left - int(kTextInset[0]); column < box.right + int(kTextInset[0]); ++column)
            {
                if (!FormNear(pixel(column, row), colour, tolerance))
                    continue;
                const bool within =
                    column >= box.left - 1 && column < box.right + 1 && row >= box.top - 1 && row < box.bottom + 1;
                ++(within ? inside : outside);
            }
        return inside;
    };
    int outside = 0;
    EXPECT_GT(inkIn(kNameFieldPlace, kFieldSize, kTextColour, outside), 60);
    EXPECT_EQ(outside, 0);
    EXPECT_GT(inkIn(kNumberFieldPlace, kFieldSize, kTextColour, outside), 30);
    EXPECT_EQ(outside, 0);
    // The password's placeholder shows; the name's is hidden (only the edges of its dark glyphs come near grey).
    const int passwordGrey = inkIn(kPasswordFieldPlace, kFieldSize, kPlaceholderColour, outside, 6);
    EXPECT_GT(passwordGrey, 30);
    EXPECT_LT(inkIn(kNameFieldPlace, kFieldSize, kPlaceholderColour, outside, 6) * 4, passwordGrey);
    EXPECT_EQ(inkIn(kPasswordFieldPlace, kFieldSize, kTextColour, outside), 0);
    // The box itself is white around its text.
    const int boxColumn = FormColumnOf(kPasswordFieldPlace[0] + kFieldSize[0] / 2 - 4);
    EXPECT_TRUE(FormNear(pixel(boxColumn, FormRowOf(kPasswordFieldPlace[1])), kBoxColour, 4));

    // The notes field is still being edited: its steady caret is one column of text colour a whole line high,
    // taller than any glyph's column.
    const FormBox notes = FormTextBoxOf(kNotesFieldPlace, kNotesFieldSize);
    int tallest = 0;
    for (int column = notes.left - 1; column < notes.right + 1; ++column)
    {
        int run = 0;
        for (int row = notes.top - 1; row < notes.bottom + 1; ++row)
        {
            run = FormNear(pixel(column, row), kTextColour, 40) ? run + 1 : 0;
            tallest = std::max(tallest, run);
        }
    }
    EXPECT_GE(tallest, kFontSize - 2);
    RunCapturingOutput("rm -rf '" + root + "'", "/dev/null");
}
} // namespace
