// orvel-player on the sample bundle's "UI Widgets" level: the background stretched over the camera's whole
// screen, the run frames flipping ten times a second, a tap on "Go" and then its bound Return key through its event
// trigger (each click forwarded and nodding), the language drop-down's second item turning the localised title to
// German, "Info" fading the tooltip in at the tap, the picture showing only its texture's left colour, the second
// camera's orthographic size and the third's viewport between its markers, seen in the log and in the screen shot.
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

TEST(OrvelPlayerWidgets, TheWidgetsAnswerATapTheBoundKeyAndALanguagePickAndTheTooltipShowsAtItsTap)
{
    char pattern[] = "/tmp/orvel-player-widgets-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string root = pattern;
    const PlayerProcessResult made =
        RunCapturingOutput(std::string(ORVEL_SAMPLE_BUNDLE_PROGRAM) + " '" + root + "/bundle'", root + "/made.log");
    ASSERT_EQ(made.exitCode, 0) << made.output;
    const std::string shot = root + "/widgets.png", touches = root + "/touches.txt", keys = root + "/keys.txt";
    // Taps on "Go", the drop-down, its second item and "Info" (points are half pixels, from the top-left); Return
    // down and up well after the first click's nod.
    const auto point = [](float x, float y) { return std::to_string(187.5f + x / 2.0f) + " " + std::to_string((667.0f - y) / 2.0f); };
    using sampleuiwidgets::kGoKey, sampleuiwidgets::kGoY, sampleuiwidgets::kInfoX, sampleuiwidgets::kInfoY,
        sampleuiwidgets::kLanguagesX, sampleuiwidgets::kLanguagesY, sampleuiwidgets::kSecondItemPoint;
    std::ofstream(touches) << "frame 3 down " << point(0.0f, kGoY) << "\nframe 5 up\n"
                           << "frame 80 down " << point(kLanguagesX, kLanguagesY) << "\nframe 82 up\n"
                           << "frame 100 down " << kSecondItemPoint[0] << " " << kSecondItemPoint[1] << "\nframe 102 up\n"
                           << "frame 130 down " << point(kInfoX, kInfoY) << "\nframe 132 up\n";
    std::ofstream(keys) << "frame 40 key down " << kGoKey << "\nframe 42 key up " << kGoKey << "\n";
    const PlayerProcessResult run = RunCapturingOutput(
        std::string(ORVEL_PLAYER_PROGRAM) + " --bundle '" + root + "/bundle' --home '" + root +
            "/home' --level 'UI Widgets' --frame-time 0.0166667 --screenshot '" + shot + "' --touch-script '" + touches +
            "' --keyboard-script '" + keys + "' --stop-after-log 'tooltip shown' 2",
        root + "/run.log");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("SampleWidgetsReport: background stretched to 750 x 1334"), std::string::npos) << run.output;
    using namespace sampleuiwidgets;
    // Half the lower half of the screen's 1334 pixels.
    EXPECT_NE(run.output.find("SampleWidgetsReport: ortho camera size 333.5"), std::string::npos) << run.output;
    // The third camera's viewport: the screen between its markers as the UI camera shows them (1 panel unit a pixel).
    char fitted[96];
    const float vx = (375.0f + kMarkersLeftTop[0]) / 750.0f, vy = (667.0f + kMarkersRightBottom[1]) / 1334.0f;
    const float vw = (kMarkersRightBottom[0] - kMarkersLeftTop[0]) / 750.0f, vh = (kMarkersLeftTop[1] - kMarkersRightBottom[1]) / 1334.0f;
    std::snprintf(fitted, sizeof(fitted), "SampleWidgetsReport: viewport camera at %.3f %.3f %.3f %.3f, size %.1f", vx, vy, vw,
                  vh, kViewportFullSize * vh);
    EXPECT_NE(run.output.find(fitted), std::string::npos) << fitted << "\n" << run.output;
    const size_t down = run.output.find("SampleWidgetsReport: Go down");
    const size_t up = run.output.find("SampleWidgetsReport: Go up");
    const size_t clicked = run.output.find("SampleWidgetsReport: Go clicked");
    ASSERT_NE(clicked, std::string::npos) << run.output;
    EXPECT_LT(down, up);
    EXPECT_LT(up, clicked);
    const size_t forwarded = run.output.find("SampleWidgetsReport: Go's click forwarded to the root", clicked);
    EXPECT_NE(forwarded, std::string::npos);
    const size_t nod = run.output.find("SampleWidgetsReport: Go's nod finished", clicked);
    ASSERT_NE(nod, std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("could not be played"), std::string::npos) << "the level's nod clip plays";
    // The same three again by the Return key, once each (the event camera submits with no key of its own here).
    const size_t keyDown = run.output.find("SampleWidgetsReport: Go down", nod);
    const size_t keyUp = run.output.find("SampleWidgetsReport: Go up", keyDown);
    const size_t keyClicked = run.output.find("SampleWidgetsReport: Go clicked", keyUp);
    ASSERT_NE(keyClicked, std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("SampleWidgetsReport: Go down", keyDown + 1), std::string::npos) << run.output;
    const size_t secondNod = run.output.find("SampleWidgetsReport: Go's nod finished", keyClicked);
    EXPECT_NE(secondNod, std::string::npos) << run.output;
    // The drop-down lists the known languages; its second item lies where the tap goes.
    const std::string listed = "SampleWidgetsReport: language list open, \"Deutsch\" at ";
    const size_t list = run.output.find(listed, secondNod);
    ASSERT_NE(list, std::string::npos) << run.output;
    float itemX = 0.0f, itemY = 0.0f;
    ASSERT_EQ(std::sscanf(run.output.c_str() + list + listed.size(), "%f %f", &itemX, &itemY), 2);
    EXPECT_NEAR(itemX / 2.0f, kSecondItemPoint[0], 4.0f);
    EXPECT_NEAR(itemY / 2.0f, kSecondItemPoint[1], 4.0f);
    // The title is its own key, shown in English (the touch variant), then in German after the pick.
    const size_t english = run.output.find("SampleWidgetsReport: title reads \"Tap to choose a language\"");
    EXPECT_LT(english, down);
    const size_t german = run.output.find("SampleWidgetsReport: title reads \"Tippe und waehle eine Sprache\"", list);
    ASSERT_NE(german, std::string::npos) << run.output;
    // "Info" fades the tooltip in where it was tapped.
    const std::string tipLine = "SampleWidgetsReport: tooltip shown at ";
    const size_t tip = run.output.find(tipLine, run.output.find("SampleWidgetsReport: Info clicked", german));
    ASSERT_NE(tip, std::string::npos) << run.output;
    float tipX = 0.0f, tipY = 0.0f;
    ASSERT_EQ(std::sscanf(run.output.c_str() + tip + tipLine.size(), "%f %f", &tipX, &tipY), 2);
    EXPECT_NEAR(tipX, 375.0f + kInfoX, 1.0f);
    EXPECT_NEAR(tipY, 667.0f - kInfoY, 1.0f);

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
    // The picture shows only its texture's left colour, edge to edge.
    for (float dx : {-0.45f, 0.0f, 0.45f})
    {
        const uint8_t* seen = WidgetsPixel(image, static_cast<int>(375.0f + kPictureX + dx * kPictureWidth),
                                           static_cast<int>(667.0f - kPictureY));
        EXPECT_TRUE(WidgetsNear(seen, kPictureLeft)) << dx << ": " << int(seen[0]) << " " << int(seen[1]) << " " << int(seen[2]);
    }
    // The tooltip's background hangs down and right from the tap point, in its tint of the button blue.
    uint8_t tint[3];
    for (int c = 0; c < 3; ++c)
        tint[c] = static_cast<uint8_t>(static_cast<float>(button[c]) * kTooltipTint[c] + 0.5f);
    const uint8_t* under = WidgetsPixel(image, static_cast<int>(tipX) + 6, static_cast<int>(tipY) + 6);
    EXPECT_TRUE(WidgetsNear(under, tint)) << int(under[0]) << " " << int(under[1]) << " " << int(under[2]);
    // The square shows the last frame logged, in its colour.
    const std::vector<std::string> order = {"run_1", "run_10", "run_2"};
    const size_t shown = static_cast<size_t>(std::find(order.begin(), order.end(), names.back()) - order.begin());
    ASSERT_LT(shown, order.size()) << names.back();
    const uint8_t* square = WidgetsPixel(image, 375, static_cast<int>(667.0f - sampleuiwidgets::kFramesY));
    EXPECT_TRUE(WidgetsNear(square, sampleatlas::kRunFrameColors[shown]))
        << names.back() << ": " << int(square[0]) << " " << int(square[1]) << " " << int(square[2]);
    RunCapturingOutput("rm -rf '" + root + "'", "/dev/null");
}
