// orvel-player on the sample bundle's "UI Controls" level, driven by touch and keyboard scripts as a person
// would: a tap on the name field opens the keyboard, typing and done fill and submit it, a tap on toggle B
// switches A off. The log, the preferences file and the screen shot show what happened.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Tests/Classes/Player/PlayerProcess.h"
#include "Tools/SampleBundle/SampleUIControls.h"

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

TEST_F(OrvelPlayerControls, TypingANameAndTappingAToggleShowInTheLogThePreferencesAndThePicture)
{
    using namespace sampleuicontrols;
    // Points are half the default screen's pixels, from its top-left corner.
    const std::string touches = s_ControlsRoot + "/touches.txt", keys = s_ControlsRoot + "/keys.txt";
    const std::string nameY = std::to_string((667.0f - kNameY) / 2.0f), toggleY = std::to_string((667.0f - kToggleY) / 2.0f);
    WriteText(touches, "frame 10 down 187.5 " + nameY + "\nframe 12 up\nframe 50 down 187.5 " + toggleY +
                           "\nframe 52 up\n");
    WriteText(keys, "# a person types, with a doubled space the name rule refuses\nframe 24 text jo  d\nframe 30 done\n");
    const std::string shot = s_ControlsRoot + "/controls.png";
    const PlayerProcessResult run = RunControls(
        ControlsCommand("--touch-script '" + touches + "' --keyboard-script '" + keys + "' --screenshot '" + shot +
                        "' --stop-after-log 'SampleControlsReport: B switched on' 3"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ExpectLinesInOrder(run.output, {"SampleControlsReport: keyboard opened for Name", "SampleControlsReport: name \"Jo D\"",
                                    "SampleControlsReport: submitted \"Jo D\"",
                                    "SampleControlsReport: B switched on: A off, B on, C off"});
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
}

TEST_F(OrvelPlayerControls, ABadKeyboardScriptLineStopsThePlayerNamingFileAndLine)
{
    const std::string keys = s_ControlsRoot + "/bad-keys.txt";
    WriteText(keys, "frame 1 key down a\nframe 2 key sideways a\n");
    const PlayerProcessResult run = RunControls(ControlsCommand("--frames 3 --keyboard-script '" + keys + "'"));
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find(keys + ":2:"), std::string::npos) << run.output;
}
