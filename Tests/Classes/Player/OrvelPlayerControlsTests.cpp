// orvel-player on the sample bundle's "UI Controls" level, driven by touch and keyboard scripts as a person
// would: a tap on the name field opens the keyboard, typing and done fill and submit it, a tap on toggle B
// switches A off, item 0 is dragged from its grid into the container, the paged list is swiped one page on and
// the map under the second camera is dragged. The log, the preferences file and the screen shot show what
// happened.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Tests/Classes/Player/PlayerProcess.h"
#include "Tools/SampleBundle/SampleUIControls.h"
#include "Tools/SampleBundle/SampleUIControlsDrag.h"

namespace
{
std::string s_ControlsRoot;

PlayerProcessResult RunControls(const std::string& command)
{
    return RunCapturingOutput(command, s_ControlsRoot + "/run.log");
}

std::string ControlsCommand(const std::string& extra)
{
    return std::string(ORVEL_PLAYER_PROGRAM) + " --bundle '" + s_ControlsRoot + "/bundle' --home '" + s_ControlsRoot +
           "/home' --level 'UI Controls' --frame-time 0.0166667 " + extra;
}

void WriteText(const std::string& path, const std::string& text)
{
    std::ofstream out(path);
    out << text;
}

std::string ReadText(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void ExpectLinesInOrder(const std::string& output, const std::vector<std::string>& lines)
{
    size_t at = 0;
    for (const std::string& line : lines)
    {
        const size_t found = output.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << "\n" << output;
        at = found;
    }
}

// The screen pixel (x right, y up from the screen's centre) of a 750 x 1334 shot.
const uint8_t* PixelAt(const PlayerScreenshot& shot, float x, float y)
{
    const int column = static_cast<int>(375.0f + x), row = static_cast<int>(667.0f - y);
    return &shot.rgba[(static_cast<size_t>(row) * shot.width + static_cast<size_t>(column)) * 4];
}

// A touch point (half a pixel, from the top-left) of a root position (y up from the screen's centre).
std::string Point(float x, float y)
{
    return std::to_string((375.0f + x) / 2.0f) + " " + std::to_string((667.0f - y) / 2.0f);
}

// A finger that goes down at a root position, moves by (dx, dy) root units a step, two frames apart, and lifts.
std::string Stroke(int frame, float x, float y, const std::vector<std::pair<float, float>>& steps)
{
    std::string lines = "frame " + std::to_string(frame) + " down " + Point(x, y) + "\n";
    for (const auto& [dx, dy] : steps)
    {
        frame += 2;
        x += dx;
        y += dy;
        lines += "frame " + std::to_string(frame) + " move " + Point(x, y) + "\n";
    }
    return lines + "frame " + std::to_string(frame + 2) + " up\n";
}

// The colour of the atlas's button tinted as the sample tints it.
std::vector<uint8_t> TintedButton(const float* tint)
{
    const uint8_t button[3] = {90, 160, 230};
    std::vector<uint8_t> colour;
    for (int c = 0; c < 3; ++c)
        colour.push_back(static_cast<uint8_t>(static_cast<float>(button[c]) * tint[c] + 0.5f));
    return colour;
}

bool Near(const uint8_t* a, const uint8_t* b)
{
    for (int c = 0; c < 3; ++c)
        if (std::abs(int(a[c]) - int(b[c])) > 8)
            return false;
    return true;
}

class OrvelPlayerControls : public testing::Test
{
public:
    static void SetUpTestSuite()
    {
        char pattern[] = "/tmp/orvel-player-controls-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        s_ControlsRoot = pattern;
        const PlayerProcessResult made =
            RunControls(std::string(ORVEL_SAMPLE_BUNDLE_PROGRAM) + " '" + s_ControlsRoot + "/bundle'");
        ASSERT_EQ(made.exitCode, 0) << made.output;
    }
    static void TearDownTestSuite() { RunControls("rm -rf '" + s_ControlsRoot + "'"); }
};
} // namespace

TEST_F(OrvelPlayerControls, TypingTappingDraggingAndSwipingShowInTheLogThePreferencesAndThePicture)
{
    using namespace sampleuicontrols;
    const std::string touches = s_ControlsRoot + "/touches.txt", keys = s_ControlsRoot + "/keys.txt";
    const std::string nameY = std::to_string((667.0f - kNameY) / 2.0f), toggleY = std::to_string((667.0f - kToggleY) / 2.0f);
    std::string touchLines = "frame 10 down 187.5 " + nameY + "\nframe 12 up\nframe 50 down 187.5 " + toggleY + "\nframe 52 up\n";
    // Item 0 from its cell to the container's centre in ten steps.
    const float itemDX = (kContainerX - kGridX) / 10.0f, itemDY = (kContainerY - kGridY) / 10.0f;
    touchLines += Stroke(70, kGridX, kGridY, std::vector<std::pair<float, float>>(10, {itemDX, itemDY}));
    // The list 60 pixels to the left: past the page threshold, the next page.
    touchLines += Stroke(120, 0.0f, kListY, std::vector<std::pair<float, float>>(6, {-10.0f, 0.0f}));
    // The map, once the list has settled: a first step of 60 pixels starts the drag (the camera skips it), then
    // five of 20 pixels.
    const float mapY = -667.0f + 1334.0f * kMapViewportHeight / 2.0f;
    std::vector<std::pair<float, float>> mapSteps = {{60.0f, 0.0f}};
    mapSteps.insert(mapSteps.end(), 5, {20.0f, 0.0f});
    touchLines += Stroke(240, 0.0f, mapY, mapSteps);
    WriteText(touches, touchLines);
    WriteText(keys, "# a person types, with a doubled space the name rule refuses\nframe 24 text jo  d\nframe 30 done\n");
    const std::string shot = s_ControlsRoot + "/controls.png";
    const PlayerProcessResult run = RunControls(
        ControlsCommand("--touch-script '" + touches + "' --keyboard-script '" + keys + "' --screenshot '" + shot +
                        "' --stop-after-log 'SampleControlsReport: map camera at x' 3"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The camera moves left one unit a pixel the finger moves right, from the drag after the first.
    const std::string mapX = "map camera at x " + std::to_string(static_cast<int>(kMapX) - 100) + ".0";
    ExpectLinesInOrder(run.output, {"SampleControlsReport: keyboard opened for Name", "SampleControlsReport: name \"Jo D\"",
                                    "SampleControlsReport: submitted \"Jo D\"",
                                    "SampleControlsReport: B switched on: A off, B on, C off",
                                    "SampleControlsReport: Item 0 in Container at (", "SampleControlsReport: list centred on Page 2",
                                    "SampleControlsReport: " + mapX});
    // The masked field's start value was refused from the preferences, with one warning.
    EXPECT_NE(run.output.find("a masked field does not keep its text"), std::string::npos) << run.output;

    const std::string prefs = ReadText(s_ControlsRoot + "/home/Library/Preferences/orvel-player.prefs");
    EXPECT_NE(prefs.find(kNameKey), std::string::npos) << prefs;
    EXPECT_NE(prefs.find("Jo D"), std::string::npos) << prefs;
    EXPECT_EQ(prefs.find(kSecretKey), std::string::npos) << prefs;
    EXPECT_EQ(prefs.find("hunter2"), std::string::npos) << prefs;

    PlayerScreenshot image;
    ASSERT_TRUE(ReadPlayerScreenshot(shot, image));
    ASSERT_EQ(image.width, 750u);
    // B's mark, the atlas's red disc, is drawn; A's and C's are faded out, showing the background inside
    // their frames (as between the toggles).
    const uint8_t* background = PixelAt(image, -kToggleStep / 2.0f, kToggleY);
    const uint8_t* a = PixelAt(image, -kToggleStep, kToggleY);
    const uint8_t* b = PixelAt(image, 0.0f, kToggleY);
    const uint8_t* c = PixelAt(image, kToggleStep, kToggleY);
    EXPECT_TRUE(Near(a, background)) << int(a[0]) << " " << int(a[1]) << " " << int(a[2]);
    EXPECT_TRUE(Near(c, background));
    const uint8_t red[3] = {220, 60, 60};
    EXPECT_TRUE(Near(b, red)) << int(b[0]) << " " << int(b[1]) << " " << int(b[2]);

    // Item 0 lies where the report saw it, inside the container's frame; item 1 took its cell.
    const size_t at = run.output.find("Item 0 in Container at (");
    float itemX = 0.0f, itemY = 0.0f;
    ASSERT_EQ(std::sscanf(run.output.c_str() + at, "Item 0 in Container at (%f, %f)", &itemX, &itemY), 2);
    EXPECT_LT(std::abs(itemX - kContainerX), (kContainerWidth - kItemWidth) / 2.0f);
    EXPECT_LT(std::abs(itemY - kContainerY), (kContainerHeight - kItemHeight) / 2.0f);
    const std::vector<uint8_t> item0 = TintedButton(kItemTints[0]), item1 = TintedButton(kItemTints[1]);
    const uint8_t* dropped = PixelAt(image, itemX, itemY);
    EXPECT_TRUE(Near(dropped, item0.data())) << int(dropped[0]) << " " << int(dropped[1]) << " " << int(dropped[2]);
    const uint8_t* firstCell = PixelAt(image, kGridX, kGridY);
    EXPECT_TRUE(Near(firstCell, item1.data())) << int(firstCell[0]) << " " << int(firstCell[1]) << " " << int(firstCell[2]);
    // The list shows its second page, cut at the window's edge.
    const std::vector<uint8_t> page2 = TintedButton(kPageTints[1]);
    const uint8_t* list = PixelAt(image, 0.0f, kListY);
    EXPECT_TRUE(Near(list, page2.data())) << int(list[0]) << " " << int(list[1]) << " " << int(list[2]);
    const uint8_t* outside = PixelAt(image, kPageWidth / 2.0f + 20.0f, kListY);
    EXPECT_TRUE(Near(outside, background)) << int(outside[0]) << " " << int(outside[1]) << " " << int(outside[2]);
    // The first town sits 100 pixels right of where it started, the map having followed the finger.
    const uint8_t* town = PixelAt(image, -200.0f + 100.0f, mapY + 60.0f);
    EXPECT_TRUE(Near(town, red)) << int(town[0]) << " " << int(town[1]) << " " << int(town[2]);
    const uint8_t* townBefore = PixelAt(image, -200.0f, mapY + 60.0f);
    const std::vector<uint8_t> land = TintedButton(kLandTint);
    EXPECT_TRUE(Near(townBefore, land.data())) << int(townBefore[0]) << " " << int(townBefore[1]) << " " << int(townBefore[2]);
}

TEST_F(OrvelPlayerControls, ABadKeyboardScriptLineStopsThePlayerNamingFileAndLine)
{
    const std::string keys = s_ControlsRoot + "/bad-keys.txt";
    WriteText(keys, "frame 1 key down a\nframe 2 key sideways a\n");
    const PlayerProcessResult run = RunControls(ControlsCommand("--frames 3 --keyboard-script '" + keys + "'"));
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find(keys + ":2:"), std::string::npos) << run.output;
}
