// orvel-player on the sample bundle's "UI Widgets" level: the background stretched over the camera's whole
// screen, the run frames flipping ten times a second, a tap on "Go" through its event trigger (and forwarded, turning
// the localised title to German) and the second camera's orthographic size, seen in the log and in the screen shot.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "Tests/Classes/Player/PlayerProcess.h"
#include "Tools/SampleBundle/SampleAtlas.h"
#include "Tools/SampleBundle/SampleUIWidgets.h"

namespace
{
const uint8_t* WidgetsPixel(const PlayerScreenshot& shot, int column, int row)
{
    return &shot.rgba[(static_cast<size_t>(row) * shot.width + static_cast<size_t>(column)) * 4];
}

bool WidgetsNear(const uint8_t* a, const uint8_t* b)
{
    for (int c = 0; c < 3; ++c)
        if (std::abs(int(a[c]) - int(b[c])) > 8)
            return false;
    return true;
}

// The engine frame numbers of each "frame N shows NAME" line, and the names, in order.
void FrameLines(const std::string& output, std::vector<int>& frames, std::vector<std::string>& names)
{
    const std::string marker = "SampleWidgetsReport: frame ";
    for (size_t at = output.find(marker); at != std::string::npos; at = output.find(marker, at + 1))
    {
        int frame = 0;
        char name[32] = {};
        if (std::sscanf(output.c_str() + at + marker.size(), "%d shows %31s", &frame, name) == 2)
        {
            frames.push_back(frame);
            names.push_back(name);
        }
    }
}
} // namespace

TEST(OrvelPlayerWidgets, TheBackgroundFillsTheScreenAndTheFramesFlipInNameOrderTenTimesASecond)
{
    char pattern[] = "/tmp/orvel-player-widgets-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string root = pattern;
    const PlayerProcessResult made =
        RunCapturingOutput(std::string(ORVEL_SAMPLE_BUNDLE_PROGRAM) + " '" + root + "/bundle'", root + "/made.log");
    ASSERT_EQ(made.exitCode, 0) << made.output;
    const std::string shot = root + "/widgets.png", touches = root + "/touches.txt";
    // A tap on "Go" (points are half pixels, from the top-left).
    std::ofstream(touches) << "frame 3 down 187.5 " << (667.0f - sampleuiwidgets::kGoY) / 2.0f << "\nframe 5 up\n";
    const PlayerProcessResult run = RunCapturingOutput(
        std::string(ORVEL_PLAYER_PROGRAM) + " --bundle '" + root + "/bundle' --home '" + root +
            "/home' --level 'UI Widgets' --frame-time 0.0166667 --screenshot '" + shot + "' --touch-script '" + touches +
            "' --stop-after-log \"Go's nod finished\" 2",
        root + "/run.log");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("SampleWidgetsReport: background stretched to 750 x 1334"), std::string::npos) << run.output;
    // Half the lower half of the screen's 1334 pixels.
    EXPECT_NE(run.output.find("SampleWidgetsReport: ortho camera size 333.5"), std::string::npos) << run.output;
    const size_t down = run.output.find("SampleWidgetsReport: Go down");
    const size_t up = run.output.find("SampleWidgetsReport: Go up");
    const size_t clicked = run.output.find("SampleWidgetsReport: Go clicked");
    ASSERT_NE(clicked, std::string::npos) << run.output;
    EXPECT_LT(down, up);
    EXPECT_LT(up, clicked);
    const size_t forwarded = run.output.find("SampleWidgetsReport: Go's click forwarded to the root", clicked);
    EXPECT_NE(forwarded, std::string::npos);
    EXPECT_NE(run.output.find("SampleWidgetsReport: Go's nod finished", clicked), std::string::npos) << run.output;
    // The title is its own key, shown in English (the touch variant), then in German after the click.
    const size_t english = run.output.find("SampleWidgetsReport: title reads \"Tap to choose a language\"");
    EXPECT_LT(english, down);
    EXPECT_NE(run.output.find("SampleWidgetsReport: title reads \"Tippe und waehle eine Sprache\"", forwarded),
              std::string::npos)
        << run.output;

    std::vector<int> frames;
    std::vector<std::string> names;
    FrameLines(run.output, frames, names);
    ASSERT_GE(names.size(), 3u) << run.output;
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 3), (std::vector<std::string>{"run_1", "run_10", "run_2"}));
    // A tenth of a second is six frames of 1/60 s; the time left over carries to the next frame.
    EXPECT_GE(frames[2] - frames[1], 6);
    EXPECT_LE(frames[2] - frames[1], 7);

    PlayerScreenshot image;
    ASSERT_TRUE(ReadPlayerScreenshot(shot, image));
    ASSERT_EQ(image.width, 750u);
    ASSERT_EQ(image.height, 1334u);
    // The background's inside, the atlas button's blue under its tint, just inside both side edges.
    uint8_t back[3];
    const uint8_t button[3] = {90, 160, 230};
    for (int c = 0; c < 3; ++c)
        back[c] = static_cast<uint8_t>(static_cast<float>(button[c]) * sampleuiwidgets::kBackgroundTint[c] + 0.5f);
    for (int column : {8, 741})
    {
        const uint8_t* edge = WidgetsPixel(image, column, 667);
        EXPECT_TRUE(WidgetsNear(edge, back)) << column << ": " << int(edge[0]) << " " << int(edge[1]) << " " << int(edge[2]);
    }
    // The square shows the last frame logged, in its colour.
    const std::vector<std::string> order = {"run_1", "run_10", "run_2"};
    const size_t shown = static_cast<size_t>(std::find(order.begin(), order.end(), names.back()) - order.begin());
    ASSERT_LT(shown, order.size()) << names.back();
    const uint8_t* square = WidgetsPixel(image, 375, static_cast<int>(667.0f - sampleuiwidgets::kFramesY));
    EXPECT_TRUE(WidgetsNear(square, sampleatlas::kRunFrameColors[shown]))
        << names.back() << ": " << int(square[0]) << " " << int(square[1]) << " " << int(square[2]);
    RunCapturingOutput("rm -rf '" + root + "'", "/dev/null");
}
