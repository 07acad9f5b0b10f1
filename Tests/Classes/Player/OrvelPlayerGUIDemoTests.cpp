// The player on the sample bundle's "GUI Demo" level: the camera's GUI layer draws the nine-sliced panel at its
// computed rectangle with 8-pixel frame cells, the badge over its corner, the layer-2 tag and the title's glyphs
// below the screen's top; its immediate-mode GUI receivers (A, B, then the controls) see a layout pass before every
// event, a tap's press and two releases, a tab key's press, and the repaint in reverse order; taps on the panel
// reach its script through the mouse events and the GUI layer's hit test, which counts them into the "Taps" text
// and tints it; the immediate-mode controls in the default skin count taps on "Add", report a held "Hold" and
// follow a dragged slider thumb; the keys of a hardware keyboard type into the text field a tab focused.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "Game/Sample/SampleGUIDemoLayout.h"
#include "Tests/Classes/Player/PlayerProcess.h"
#include "Tools/SampleBundle/SampleGUIDemo.h"
#include "Tools/SampleBundle/SampleGameSkin.h"

namespace
{
constexpr int kGUIDemoWidth = 480, kGUIDemoHeight = 320;

std::string s_GUIDemoRoot;

PlayerProcessResult RunGUIDemoCommand(const std::string& command)
{
    return RunCapturingOutput(command, s_GUIDemoRoot + "/run.log");
}

class OrvelPlayerGUIDemo : public testing::Test
{
public:
    static void SetUpTestSuite()
    {
        char pattern[] = "/tmp/orvel-player-gui-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        s_GUIDemoRoot = pattern;
        const PlayerProcessResult made =
            RunGUIDemoCommand(std::string(ORVEL_SAMPLE_BUNDLE_PROGRAM) + " '" + s_GUIDemoRoot + "/bundle'");
        ASSERT_EQ(made.exitCode, 0) << made.output;
    }
    static void TearDownTestSuite() { RunGUIDemoCommand("rm -rf '" + s_GUIDemoRoot + "'"); }
};

struct GUIDemoColour
{
    int r, g, b;
};

// The picture's colour through the GUI texture shader: the texel times the tint's 8-bit 0.5, doubled.
GUIDemoColour Shaded(const uint8_t rgb[3])
{
    const float tint = 2.0f * 128.0f / 255.0f;
    const auto channel = [&](uint8_t v) { return int(std::lround(std::fmin(v * tint, 255.0f))); };
    return {channel(rgb[0]), channel(rgb[1]), channel(rgb[2])};
}

bool NearColour(const uint8_t* pixel, const GUIDemoColour& c, int tolerance)
{
    return std::abs(pixel[0] - c.r) <= tolerance && std::abs(pixel[1] - c.g) <= tolerance &&
           std::abs(pixel[2] - c.b) <= tolerance;
}

TEST_F(OrvelPlayerGUIDemo, TheGUILayerDrawsTheNineSlicedPanelTheBadgeAndTheTitle)
{
    using namespace sampleguidemo;
    const std::string shot = s_GUIDemoRoot + "/gui.png";
    const PlayerProcessResult run = RunGUIDemoCommand(
        std::string(ORVEL_PLAYER_PROGRAM) + " --bundle '" + s_GUIDemoRoot + "/bundle' --home '" + s_GUIDemoRoot +
        "/home' --level 'GUI Demo' --size " + std::to_string(kGUIDemoWidth) + "x" + std::to_string(kGUIDemoHeight) +
        " --frames 30 --screenshot '" + shot + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("Couldn't load default font"), std::string::npos) << run.output;
    PlayerScreenshot image;
    ASSERT_TRUE(ReadPlayerScreenshot(shot, image));
    ASSERT_EQ(int(image.width), kGUIDemoWidth);
    ASSERT_EQ(int(image.height), kGUIDemoHeight);
    const auto at = [&](int x, int top) { return &image.rgba[(size_t(top) * image.width + size_t(x)) * 4]; };
    const GUIDemoColour clear{int(std::lround(sampleguidemo::kClearColor[0] * 255)), int(std::lround(sampleguidemo::kClearColor[1] * 255)),
                              int(std::lround(sampleguidemo::kClearColor[2] * 255))};
    const GUIDemoColour frame = Shaded(kFrameColor), fill = Shaded(kFillColor), badge = Shaded(kBadgeColor);

    // The panel: centred, 192 x 96; rows counted from the top of the picture.
    const int left = kGUIDemoWidth / 2 - int(kPanelWidth) / 2, right = left + int(kPanelWidth) - 1;
    const int top = kGUIDemoHeight / 2 - int(kPanelHeight) / 2, bottom = top + int(kPanelHeight) - 1;
    const int middleY = (top + bottom) / 2, middleX = left + 40;
    const struct
    {
        int x, y;
        GUIDemoColour colour;
    } probes[] = {
        {left - 2, middleY, clear},          {left + 1, middleY, frame},         {left + kPanelBorder - 2, middleY, frame},
        {left + kPanelBorder + 1, middleY, fill}, {right - 1, middleY, frame},   {right - kPanelBorder + 2, middleY, frame},
        {right - kPanelBorder - 1, middleY, fill}, {right + 2, middleY, clear},  {middleX, top + 1, frame},
        {middleX, top + kPanelBorder - 2, frame}, {middleX, top + kPanelBorder + 1, fill},
        {middleX, bottom - kPanelBorder + 2, frame}, {middleX, bottom - kPanelBorder - 1, fill},
        {middleX, bottom + 2, clear},
        // The badge (z 2) over the panel's upper right corner, and outside it.
        {right - 4, top + 4, badge},         {right + 10, top - 10, badge},
        // The layer-2 tag at (0.1, 0.15) of the view.
        {kGUIDemoWidth / 10, kGUIDemoHeight - int(kGUIDemoHeight * 0.15f), badge},
    };
    for (const auto& probe : probes)
    {
        const uint8_t* pixel = at(probe.x, probe.y);
        EXPECT_TRUE(NearColour(pixel, probe.colour, 8))
            << probe.x << "," << probe.y << ": " << int(pixel[0]) << " " << int(pixel[1]) << " " << int(pixel[2]);
    }

    // The title's glyphs: light pixels near the top centre, none in the offset's rows above them.
    const auto light = [](const uint8_t* p) { return p[0] > 150 && p[1] > 150 && p[2] > 150; };
    int glyphPixels = 0, aboveTop = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < kGUIDemoWidth; ++x)
        {
            if (!light(at(x, y)))
                continue;
            if (y < int(-kTitleOffsetY))
                ++aboveTop;
            else if (x > kGUIDemoWidth / 2 - 90 && x < kGUIDemoWidth / 2 + 90)
                ++glyphPixels;
        }
    EXPECT_GT(glyphPixels, 50);
    EXPECT_EQ(aboveTop, 0);
}

// The lines in the order given, each after the one before it.
bool InOrder(const std::string& output, std::initializer_list<const char*> lines)
{
    size_t at = 0;
    for (const char* line : lines)
    {
        at = output.find(line, at);
        if (at == std::string::npos)
            return false;
        at += std::string(line).size();
    }
    return true;
}

TEST_F(OrvelPlayerGUIDemo, TheReceiversSeeALayoutPassBeforeEveryEventAndTheRepaintInReverseOrder)
{
    const std::string touches = s_GUIDemoRoot + "/tap.txt", keys = s_GUIDemoRoot + "/keys.txt";
    std::ofstream(touches) << "frame 4 down 100 100\nframe 5 up 100 100\n";
    std::ofstream(keys) << "frame 7 key down 9\nframe 8 key up 9\n";
    const PlayerProcessResult run = RunGUIDemoCommand(
        "ORVEL_TRACE_GUI=on " + std::string(ORVEL_PLAYER_PROGRAM) + " --bundle '" + s_GUIDemoRoot + "/bundle' --home '" +
        s_GUIDemoRoot + "/home' --level 'GUI Demo' --size 480x320 --frames 10 --frame-time 0.0166667 --touch-script '" +
        touches + "' --keyboard-script '" + keys + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string& out = run.output;
    // A quiet frame; the press frame; the release frame (the second release far away); the tab frame.
    EXPECT_TRUE(InOrder(out, {"GUI Layout A B Controls", "GUI Repaint Controls B A", "SampleGUIReceiver A: 2 GUI passes",
                              "SampleGUIReceiver B: 2 GUI passes"}))
        << out;
    EXPECT_TRUE(InOrder(out, {"GUI Layout A B Controls", "GUI PointerDown A B Controls unused", "SampleGUIReceiver A: 4 GUI passes",
                              "GUI Layout A B Controls", "GUI Repaint Controls B A"}))
        << out;
    EXPECT_TRUE(InOrder(out, {"GUI PointerUp A B Controls unused", "GUI Layout A B Controls", "GUI PointerUp A B Controls unused",
                              "SampleGUIReceiver A: 6 GUI passes"}))
        << out;
    EXPECT_TRUE(InOrder(out, {"GUI KeyPress A B Controls unused", "GUI KeyRelease A B Controls unused"})) << out;
    EXPECT_EQ(out.find("GUI PointerMove"), std::string::npos);
}

TEST_F(OrvelPlayerGUIDemo, TapsOnThePanelAreCountedIntoItsTextAndTintItWhileATapBesideHitsNothing)
{
    using namespace sampleguidemo;
    const std::string touches = s_GUIDemoRoot + "/taps.txt", shot = s_GUIDemoRoot + "/taps.png";
    std::ofstream(touches) << "frame 4 down 240 160\nframe 5 up 240 160\nframe 8 down 250 150\nframe 9 up 250 150\n"
                              "frame 12 down 40 40\nframe 13 up 40 40\n";
    const PlayerProcessResult run = RunGUIDemoCommand(
        std::string(ORVEL_PLAYER_PROGRAM) + " --bundle '" + s_GUIDemoRoot + "/bundle' --home '" + s_GUIDemoRoot +
        "/home' --level 'GUI Demo' --size 480x320 --frames 18 --frame-time 0.0166667 --touch-script '" + touches +
        "' --screenshot '" + shot + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string& out = run.output;
    // The mouse events run before the behaviours' updates: the press is heard before the hit test is logged.
    EXPECT_TRUE(InOrder(out, {"mouse down Panel", "hit Panel", "clicked Panel 1", "mouse down Panel", "hit Panel",
                              "clicked Panel 2", "hit none"}))
        << out;
    EXPECT_EQ(out.find("clicked Panel 3"), std::string::npos);

    PlayerScreenshot image;
    ASSERT_TRUE(ReadPlayerScreenshot(shot, image));
    const auto at = [&](int x, int top) { return &image.rgba[(size_t(top) * image.width + size_t(x)) * 4]; };
    // The tapped tint on the panel's fill: the texel times the tint's 8-bit value, doubled.
    const auto tinted = [](uint8_t v, float tint) {
        return int(std::lround(std::fmin(v * 2.0f * std::lround(tint * 255.0f) / 255.0f, 255.0f)));
    };
    const GUIDemoColour fill{tinted(kFillColor[0], kTappedTint[0]), tinted(kFillColor[1], kTappedTint[1]),
                             tinted(kFillColor[2], kTappedTint[2])};
    const int left = kGUIDemoWidth / 2 - int(kPanelWidth) / 2;
    const uint8_t* panel = at(left + 40, kGUIDemoHeight / 2);
    EXPECT_TRUE(NearColour(panel, fill, 8)) << int(panel[0]) << " " << int(panel[1]) << " " << int(panel[2]);

    // "Taps: 2" in light glyph pixels around the panel's centre, where its middle-centre anchor puts it: about
    // 70 pixels wide at size 20, one line high.
    const auto light = [](const uint8_t* p) { return p[0] > 150 && p[1] > 150 && p[2] > 150; };
    int inside = 0, outside = 0;
    for (int y = kGUIDemoHeight / 2 - 40; y < kGUIDemoHeight / 2 + 40; ++y)
        for (int x = left + kPanelBorder + 1; x < left + int(kPanelWidth) - kPanelBorder - 1; ++x)
        {
            if (!light(at(x, y)))
                continue;
            const bool inText = std::abs(x - kGUIDemoWidth / 2) < 50 && std::abs(y - kGUIDemoHeight / 2) < 16;
            ++(inText ? inside : outside);
        }
    EXPECT_GT(inside, 40);
    EXPECT_EQ(outside, 0);
}

TEST_F(OrvelPlayerGUIDemo, TheImmediateModeControlsCountTapsReportAHoldAndFollowADraggedThumb)
{
    using namespace sampleguicontrols;
    const std::string touches = s_GUIDemoRoot + "/controls.txt", shot = s_GUIDemoRoot + "/controls.png";
    const int addX = int(kAddButton.x + 40), holdX = int(kHoldButton.x + 40), buttonY = int(kAddButton.y + 15);
    const int thumbX = int(kSlider.x + 6), sliderY = int(kSlider.y + 6);
    std::ofstream(touches) << "frame 4 down " << addX << " " << buttonY << "\nframe 5 up " << addX << " " << buttonY
                           << "\nframe 8 down " << addX << " " << buttonY << "\nframe 9 up " << addX << " " << buttonY
                           << "\nframe 12 down " << holdX << " " << buttonY << "\nframe 32 up " << holdX << " "
                           << buttonY << "\nframe 36 down " << thumbX << " " << sliderY << "\nframe 38 move "
                           << thumbX + 48 << " " << sliderY << "\nframe 40 move " << thumbX + 96 << " " << sliderY
                           << "\nframe 42 up " << thumbX + 96 << " " << sliderY << "\n";
    const PlayerProcessResult run = RunGUIDemoCommand(
        std::string(ORVEL_PLAYER_PROGRAM) + " --bundle '" + s_GUIDemoRoot + "/bundle' --home '" + s_GUIDemoRoot +
        "/home' --level 'GUI Demo' --size 480x320 --frames 48 --frame-time 0.0166667 --touch-script '" + touches +
        "' --screenshot '" + shot + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string& out = run.output;
    // The thumb's travel: the track's width less the 12-pixel thumb, over the range 0 to 100.
    const float pixelsPerUnit = (kSlider.width - float(samplegameskin::kThumbSize)) / (kSliderEnd - kSliderStart);
    const float halfway = 48.0f / pixelsPerUnit, last = 96.0f / pixelsPerUnit;
    char halfwayLine[32], lastLine[32];
    std::snprintf(halfwayLine, sizeof halfwayLine, "Slider %.2f", double(halfway));
    std::snprintf(lastLine, sizeof lastLine, "Slider %.2f", double(last));
    EXPECT_TRUE(InOrder(out, {"SampleGUIDemo: the first pass's event is of type 8 (its copy's), 0 input events queued",
                              "Add 1", "Add 2", "Hold down", "Hold up inside", halfwayLine, lastLine}))
        << out;
    EXPECT_EQ(out.find("Add 3"), std::string::npos) << out;
    EXPECT_EQ(out.find("Unable to find style"), std::string::npos) << out;
    EXPECT_EQ(out.find("Exception"), std::string::npos) << out;

    PlayerScreenshot image;
    ASSERT_TRUE(ReadPlayerScreenshot(shot, image));
    const auto at = [&](int x, int top) { return &image.rgba[(size_t(top) * image.width + size_t(x)) * 4]; };
    const auto skinColour = [](const uint8_t rgb[3]) { return GUIDemoColour{rgb[0], rgb[1], rgb[2]}; };
    // The skin's pictures as they are: the box beside the controls, the button's fill, the slider's track.
    const uint8_t* box = at(int(kBox.x + kBox.width) - 12, int(kBox.y + kBox.height) - 8);
    EXPECT_TRUE(NearColour(box, skinColour(samplegameskin::kBoxFill), 8)) << int(box[0]) << " " << int(box[1]) << " " << int(box[2]);
    const uint8_t* button = at(int(kAddButton.x) + 6, int(kAddButton.y + kAddButton.height) - 5);
    EXPECT_TRUE(NearColour(button, skinColour(samplegameskin::kButtonFill), 8))
        << int(button[0]) << " " << int(button[1]) << " " << int(button[2]);
    const uint8_t* track = at(int(kSlider.x + kSlider.width) - 6, sliderY);
    EXPECT_TRUE(NearColour(track, skinColour(samplegameskin::kSliderFill), 8))
        << int(track[0]) << " " << int(track[1]) << " " << int(track[2]);
    // The thumb's fill begins one picture pixel inside its left edge at the computed x.
    const int thumbLeft = int(std::lround(kSlider.x + pixelsPerUnit * last));
    int fillStart = -1;
    for (int x = int(kSlider.x); x < int(kSlider.x + kSlider.width) && fillStart < 0; ++x)
        if (NearColour(at(x, sliderY), skinColour(samplegameskin::kThumbFill), 8))
            fillStart = x;
    EXPECT_NEAR(fillStart, thumbLeft + 1, 1);
    // "Count: 2" in light glyph pixels inside the label's rectangle.
    const auto light = [](const uint8_t* p) { return p[0] > 150 && p[1] > 150 && p[2] > 150; };
    int glyphs = 0;
    for (int y = int(kCountLabel.y); y < int(kCountLabel.y + kCountLabel.height); ++y)
        for (int x = int(kCountLabel.x); x < int(kCountLabel.x + kCountLabel.width); ++x)
            glyphs += light(at(x, y)) ? 1 : 0;
    EXPECT_GT(glyphs, 40);
}

TEST_F(OrvelPlayerGUIDemo, AnUnknownLevelNameExitsWithTwo)
{
    const PlayerProcessResult run =
        RunGUIDemoCommand(std::string(ORVEL_PLAYER_PROGRAM) + " --bundle '" + s_GUIDemoRoot + "/bundle' --home '" +
                          s_GUIDemoRoot + "/home' --level 'No Such Level' --frames 2");
    EXPECT_EQ(run.exitCode, 2) << run.output;
}
} // namespace

namespace
{
// The last "scroll offset X of H" line's two numbers.
bool LastScrollOffset(const std::string& output, float& offset, float& height)
{
    const size_t at = output.rfind("scroll offset ");
    return at != std::string::npos && std::sscanf(output.c_str() + at, "scroll offset %f of %f", &offset, &height) == 2;
}

bool LaidOutWindow(const std::string& output, float rect[4])
{
    const size_t at = output.rfind("window 7 laid out at ");
    return at != std::string::npos &&
           std::sscanf(output.c_str() + at, "window 7 laid out at %f %f %f %f", &rect[0], &rect[1], &rect[2], &rect[3]) == 4;
}

// Light glyph pixels inside an area.
int LightPixels(const PlayerScreenshot& image, const sampleguicontrols::Area& area)
{
    int count = 0;
    for (int y = int(area.y) + 2; y < int(area.y + area.height) - 2; ++y)
        for (int x = int(area.x) + 2; x < int(area.x + area.width) - 2; ++x)
        {
            const uint8_t* p = &image.rgba[(size_t(y) * image.width + size_t(x)) * 4];
            count += p[0] > 150 && p[1] > 150 && p[2] > 150 ? 1 : 0;
        }
    return count;
}

TEST_F(OrvelPlayerGUIDemo, TheLaidOutPanelsTypeCopyPasteAndScrollAndTheTabFocusesTheFirstField)
{
    using namespace sampleguicontrols;
    const std::string touches = s_GUIDemoRoot + "/panels.txt", keys = s_GUIDemoRoot + "/panel-keys.txt",
                      shot = s_GUIDemoRoot + "/panels.png";
    const int fieldX = int(kFirstField.x + 30), fieldY = int(kFirstField.y + 12);
    const int barX = int(kScrollArea.x + kScrollArea.width) - 8, thumbY = int(kScrollArea.y) + 10;
    // The window's buttons: "Copy" at the left of its first row, "Paste" at the right.
    const int rowY = int(kSettingsWindow.y + kWindowTitleHeight) + 12;
    const int copyX = int(kSettingsWindow.x) + 30, pasteX = int(kSettingsWindow.x + kSettingsWindow.width) - 30;
    std::ofstream(touches) << "frame 4 down " << fieldX << " " << fieldY << "\nframe 5 up " << fieldX << " " << fieldY
                           << "\nframe 14 down " << copyX << " " << rowY << "\nframe 15 up " << copyX << " " << rowY
                           << "\nframe 18 down " << pasteX << " " << rowY << "\nframe 19 up " << pasteX << " " << rowY
                           << "\nframe 22 down " << barX << " " << thumbY << "\nframe 24 move " << barX << " "
                           << thumbY + 30 << "\nframe 26 move " << barX << " " << thumbY + 60 << "\nframe 28 up "
                           << barX << " " << thumbY + 60 << "\n";
    std::ofstream(keys) << "frame 8 text Hello\nframe 10 done\nframe 32 key down 9\nframe 33 key up 9\n";
    const PlayerProcessResult run = RunGUIDemoCommand(
        std::string(ORVEL_PLAYER_PROGRAM) + " --bundle '" + s_GUIDemoRoot + "/bundle' --home '" + s_GUIDemoRoot +
        "/home' --level 'GUI Demo' --size 480x320 --frames 38 --frame-time 0.0166667 --touch-script '" + touches +
        "' --keyboard-script '" + keys + "' --screenshot '" + shot + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string& out = run.output;
    EXPECT_TRUE(InOrder(out, {"keyboard opened", "field 1 Hello", "copied Hello", "field 2 Hello", "scroll offset"}))
        << out;
    EXPECT_EQ(out.find("Exception"), std::string::npos) << out;
    // The thumb travels the track less its own 12 pixels over the content's height.
    float offset = 0, contentHeight = 0;
    ASSERT_TRUE(LastScrollOffset(out, offset, contentHeight)) << out;
    ASSERT_GT(contentHeight, kScrollArea.height);
    const float pixelsPerUnit = (kScrollArea.height - 12.0f) / contentHeight;
    EXPECT_NEAR(offset, 60.0f / pixelsPerUnit, 0.01f);

    PlayerScreenshot image;
    ASSERT_TRUE(ReadPlayerScreenshot(shot, image));
    const auto at = [&](int x, int top) { return &image.rgba[(size_t(top) * image.width + size_t(x)) * 4]; };
    const auto skinColour = [](const uint8_t rgb[3]) { return GUIDemoColour{rgb[0], rgb[1], rgb[2]}; };
    // "Hello" in both fields; the first in its focused look after the tab, the second not.
    EXPECT_GT(LightPixels(image, kFirstField), 40);
    EXPECT_GT(LightPixels(image, kSecondField), 40);
    const uint8_t* firstEdge = at(int(kFirstField.x) + 20, int(kFirstField.y));
    const uint8_t* secondEdge = at(int(kSecondField.x) + 20, int(kSecondField.y));
    EXPECT_TRUE(NearColour(firstEdge, skinColour(samplegameskin::kTextFieldFocusedEdge), 8))
        << int(firstEdge[0]) << " " << int(firstEdge[1]) << " " << int(firstEdge[2]);
    EXPECT_TRUE(NearColour(secondEdge, skinColour(samplegameskin::kTextFieldEdge), 8))
        << int(secondEdge[0]) << " " << int(secondEdge[1]) << " " << int(secondEdge[2]);
    // The thumb's top follows the drag: 60 pixels down the track.
    int thumbTop = -1;
    for (int y = int(kScrollArea.y); y < int(kScrollArea.y + kScrollArea.height) && thumbTop < 0; ++y)
        if (NearColour(at(barX, y), skinColour(samplegameskin::kScrollThumbFill), 8))
            thumbTop = y;
    EXPECT_NEAR(thumbTop, int(kScrollArea.y) + 60 + 1, 1);
    // The window at its laid-out rectangle: the clear colour just outside each edge, the frame just inside.
    float window[4] = {};
    ASSERT_TRUE(LaidOutWindow(out, window)) << out;
    EXPECT_EQ(window[0], kSettingsWindow.x);
    EXPECT_EQ(window[1], kSettingsWindow.y);
    const GUIDemoColour clear{int(std::lround(sampleguidemo::kClearColor[0] * 255)),
                              int(std::lround(sampleguidemo::kClearColor[1] * 255)),
                              int(std::lround(sampleguidemo::kClearColor[2] * 255))};
    const int left = int(window[0]), top = int(window[1]), right = int(window[0] + window[2]) - 1,
              bottom = int(window[1] + window[3]) - 1, midY = top + 30, midX = left + 40;
    for (const auto& probe : {std::pair{left - 2, midY}, std::pair{right + 2, midY}, std::pair{midX, bottom + 2}})
        EXPECT_TRUE(NearColour(at(probe.first, probe.second), clear, 8)) << probe.first << "," << probe.second;
    for (const auto& probe : {std::pair{left + 1, midY}, std::pair{right - 1, midY}, std::pair{midX, bottom - 1},
                              std::pair{midX, top + 1}})
        EXPECT_FALSE(NearColour(at(probe.first, probe.second), clear, 8)) << probe.first << "," << probe.second;
}

// Without the on-screen keyboard: a tab focuses the first field and the keys typed after it (shift held for a
// capital, a backspace) edit its text, which the picture shows; the second field stays empty.
TEST_F(OrvelPlayerGUIDemo, AHardwareKeyboardTypesIntoTheFieldTheTabFocused)
{
    using namespace sampleguicontrols;
    const std::string keys = s_GUIDemoRoot + "/typing-keys.txt", shot = s_GUIDemoRoot + "/typing.png";
    std::ofstream(keys) << "frame 4 key down tab\nframe 5 key up tab\nframe 6 key down 304\n"
                        << "frame 7 key down h\nframe 8 key up h\nframe 9 key up 304\nframe 10 key down i\n"
                        << "frame 11 key up i\nframe 12 key down x\nframe 13 key up x\nframe 14 key down backspace\n"
                        << "frame 15 key up backspace\nframe 16 key down 33\nframe 17 key up 33\n";
    const PlayerProcessResult run = RunGUIDemoCommand(
        std::string(ORVEL_PLAYER_PROGRAM) + " --bundle '" + s_GUIDemoRoot + "/bundle' --home '" + s_GUIDemoRoot +
        "/home' --level 'GUI Demo' --size 480x320 --frames 22 --frame-time 0.0166667 --keyboard-script '" + keys +
        "' --screenshot '" + shot + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string& out = run.output;
    EXPECT_TRUE(InOrder(out, {"field 1 typed H\n", "field 1 typed Hi\n", "field 1 typed Hix\n", "field 1 typed Hi\n",
                              "field 1 typed Hi!\n"}))
        << out;
    EXPECT_EQ(out.find("field 2 typed"), std::string::npos) << out;
    EXPECT_EQ(out.find("keyboard opened"), std::string::npos) << out;
    PlayerScreenshot image;
    ASSERT_TRUE(ReadPlayerScreenshot(shot, image));
    EXPECT_GT(LightPixels(image, kFirstField), 20);
    EXPECT_EQ(LightPixels(image, kSecondField), 0);
}

TEST_F(OrvelPlayerGUIDemo, ADragOnTheWindowsTitleMovesIt)
{
    using namespace sampleguicontrols;
    const std::string touches = s_GUIDemoRoot + "/window-drag.txt", shot = s_GUIDemoRoot + "/window-drag.png";
    const int grabX = int(kSettingsWindow.x) + 68, grabY = int(kSettingsWindow.y) + 8;
    std::ofstream(touches) << "frame 4 down " << grabX << " " << grabY << "\nframe 6 move " << grabX - 30 << " "
                           << grabY - 10 << "\nframe 8 move " << grabX - 60 << " " << grabY - 20 << "\nframe 10 up "
                           << grabX - 60 << " " << grabY - 20 << "\n";
    const PlayerProcessResult run = RunGUIDemoCommand(
        std::string(ORVEL_PLAYER_PROGRAM) + " --bundle '" + s_GUIDemoRoot + "/bundle' --home '" + s_GUIDemoRoot +
        "/home' --level 'GUI Demo' --size 480x320 --frames 14 --frame-time 0.0166667 --touch-script '" + touches +
        "' --screenshot '" + shot + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string moved = "window 7 at " + std::to_string(int(kSettingsWindow.x) - 60) + " " +
                              std::to_string(int(kSettingsWindow.y) - 20);
    EXPECT_NE(run.output.find(moved), std::string::npos) << run.output;
    PlayerScreenshot image;
    ASSERT_TRUE(ReadPlayerScreenshot(shot, image));
    const auto at = [&](int x, int top) { return &image.rgba[(size_t(top) * image.width + size_t(x)) * 4]; };
    const GUIDemoColour clear{int(std::lround(sampleguidemo::kClearColor[0] * 255)),
                              int(std::lround(sampleguidemo::kClearColor[1] * 255)),
                              int(std::lround(sampleguidemo::kClearColor[2] * 255))};
    const int left = int(kSettingsWindow.x) - 60, midY = int(kSettingsWindow.y) - 20 + 40;
    EXPECT_TRUE(NearColour(at(left - 2, midY), clear, 8));
    EXPECT_FALSE(NearColour(at(left + 1, midY), clear, 8));
}

TEST_F(OrvelPlayerGUIDemo, APendingAuthorizationRequestShowsTheDialogUntilItsSecondButtonGrants)
{
    const std::string touches = s_GUIDemoRoot + "/dialog.txt", before = s_GUIDemoRoot + "/dialog.png",
                      after = s_GUIDemoRoot + "/dialog-after.png";
    // The dialog centred by integer halves: (480 / 2 - 192, 320 / 2 - 77), 385 x 155.
    const int left = 48, top = 83, right = left + 385 - 1, bottom = top + 155 - 1;
    std::ofstream(touches) << "frame 10 down 250 210\nframe 11 up 250 210\n";
    const std::string command = std::string(ORVEL_PLAYER_PROGRAM) + " --bundle '" + s_GUIDemoRoot + "/bundle' --home '" +
                                s_GUIDemoRoot + "/home' --level 'GUI Demo' --size 480x320 --frame-time 0.0166667 "
                                "--user-authorization-request 1";
    const PlayerProcessResult shown = RunGUIDemoCommand(command + " --frames 8 --screenshot '" + before + "'");
    ASSERT_EQ(shown.exitCode, 0) << shown.output;
    EXPECT_EQ(shown.output.find("user authorization request cleared"), std::string::npos) << shown.output;
    const PlayerProcessResult answered =
        RunGUIDemoCommand(command + " --frames 16 --touch-script '" + touches + "' --screenshot '" + after + "'");
    ASSERT_EQ(answered.exitCode, 0) << answered.output;
    EXPECT_NE(answered.output.find("user authorization request cleared (granted modes 3)"), std::string::npos)
        << answered.output;
    EXPECT_EQ(answered.output.find("Exception"), std::string::npos) << answered.output;

    const GUIDemoColour clear{int(std::lround(sampleguidemo::kClearColor[0] * 255)),
                              int(std::lround(sampleguidemo::kClearColor[1] * 255)),
                              int(std::lround(sampleguidemo::kClearColor[2] * 255))};
    PlayerScreenshot image;
    ASSERT_TRUE(ReadPlayerScreenshot(before, image));
    const auto at = [&](const PlayerScreenshot& picture, int x, int y) {
        return &picture.rgba[(size_t(y) * picture.width + size_t(x)) * 4];
    };
    const int midY = top + 100, midX = left + 100;
    for (const auto& probe : {std::pair{left - 2, midY}, std::pair{right + 2, midY}, std::pair{midX, bottom + 2}})
        EXPECT_TRUE(NearColour(at(image, probe.first, probe.second), clear, 8)) << probe.first << "," << probe.second;
    for (const auto& probe : {std::pair{left + 1, midY}, std::pair{right - 1, midY}, std::pair{midX, bottom - 1},
                              std::pair{midX, top + 1}})
        EXPECT_FALSE(NearColour(at(image, probe.first, probe.second), clear, 8)) << probe.first << "," << probe.second;
    // The built-in warning sign beside the message: its yellow inside the dialog.
    size_t signPixels = 0;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            signPixels += NearColour(at(image, x, y), GUIDemoColour{250, 204, 40}, 24) ? 1 : 0;
    EXPECT_GE(signPixels, 100u);
    PlayerScreenshot later;
    ASSERT_TRUE(ReadPlayerScreenshot(after, later));
    // Where the dialog stood, clear of the demo's own controls: the background again.
    EXPECT_TRUE(NearColour(at(later, right - 1, midY), clear, 8));
    EXPECT_TRUE(NearColour(at(later, right - 40, bottom - 30), clear, 8));
}
TEST_F(OrvelPlayerGUIDemo, AScreenTooSmallForTheDialogDeniesTheRequestAtStart)
{
    struct Case
    {
        const char* size;
        bool denied;
    };
    for (const Case& c : {Case{"384x600", true}, Case{"385x155", false}})
    {
        const PlayerProcessResult run = RunGUIDemoCommand(
            std::string(ORVEL_PLAYER_PROGRAM) + " --bundle '" + s_GUIDemoRoot + "/bundle' --home '" + s_GUIDemoRoot +
            "/home' --level 'GUI Demo' --size " + c.size + " --frames 6 --frame-time 0.0166667 "
            "--user-authorization-request 2");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const bool error = run.output.find("too small for the authorization dialog") != std::string::npos;
        const bool cleared = run.output.find("user authorization request cleared") != std::string::npos;
        EXPECT_EQ(error, c.denied) << c.size << "\n" << run.output;
        EXPECT_EQ(cleared, c.denied) << c.size << "\n" << run.output;
    }
}
} // namespace
