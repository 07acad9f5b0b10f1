// The player on the sample bundle's "Sprite Legacy" level: the stored pixel-perfect helper under its orthographic
// camera reports its factors, and the build settings stored in format 1 are upgraded to format 4 with their own
// log line, the legacy references kept (their count differs from the source sprites') and the sizing rewritten.
// Touches press the deprecated buttons: a tap clicks the first, the pane in front of the second takes its press,
// and a press slid off the first ends without a click; the screenshots show the first's pressed sprite 0.1 s after
// the tap's release and its up sprite at 0.5 s.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "Tests/Classes/Player/PlayerProcess.h"
#include "Tools/SampleBundle/SampleSpriteLegacy.h"

namespace
{
TEST(OrvelPlayerSpriteLegacy, TheHelperReportsItsFactorsAndTheStoredSettingsAreUpgradedOnce)
{
    char pattern[] = "/tmp/orvel-player-sprite-legacy-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string root = pattern;
    const PlayerProcessResult made =
        RunCapturingOutput(std::string(ORVEL_SAMPLE_BUNDLE_PROGRAM) + " '" + root + "/bundle'", root + "/made.log");
    ASSERT_EQ(made.exitCode, 0) << made.output;
    const std::string shot = root + "/legacy.png";
    const PlayerProcessResult run = RunCapturingOutput(
        std::string(ORVEL_PLAYER_PROGRAM) + " --bundle '" + root + "/bundle' --home '" + root +
            "/home' --level 'Sprite Legacy' --size 200x150 --frame-time 0.0166667 --frames 600" +
            " --stop-after-log 'SampleSpriteLegacyReport: upgraded' 2 --screenshot '" + shot + "'",
        root + "/run.log");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<std::string> lines = {
        "SampleSpriteLegacyReport: pixel-perfect helper orthographic, constant scale 5.0000, depth factor 0.0000",
        "SampleSpriteLegacyReport: stored build settings format 1, 3 source sprites, 2 legacy references",
        std::string("skrimSpriteCollection: upgrading the build settings of \"") + samplespritelegacy::kSettingsName +
            "\" from format 1",
        "SampleSpriteLegacyReport: upgraded build settings format 4, 3 source sprites, 2 legacy references, sizing "
        "mode 0 ortho 10.0 height 640.0",
    };
    size_t at = 0;
    for (const std::string& line : lines)
    {
        const size_t found = run.output.find(line, at);
        ASSERT_NE(found, std::string::npos) << "missing, or out of order: " << line << "\n" << run.output;
        at = found + line.size();
    }
    EXPECT_EQ(run.output.find("skrimSpriteCollection: upgrading", at), std::string::npos) << run.output;
    // The camera clears to its dark teal.
    PlayerScreenshot image;
    ASSERT_TRUE(ReadPlayerScreenshot(shot, image));
    const size_t centre = (size_t(image.height / 2) * image.width + image.width / 2) * 4;
    EXPECT_NEAR(image.rgba[centre + 0], 13, 4);
    EXPECT_NEAR(image.rgba[centre + 1], 64, 4);
    EXPECT_NEAR(image.rgba[centre + 2], 71, 4);
    RunCapturingOutput("rm -rf '" + root + "'", "/dev/null");
}

// Where a point of the level's plane z = 0 lies on a 400 x 300 screen (touch points from the top left).
constexpr int kLegacyWidth = 400, kLegacyHeight = 300;
int LegacyScreenX(float x)
{
    return int(std::lround(kLegacyWidth / 2.0 + x * kLegacyHeight / (2.0 * samplespritelegacy::kOrthographicSize)));
}

TEST(OrvelPlayerSpriteLegacy, TouchesClickTheButtonTheyReleaseOverAndThePaneTakesThePressBehindIt)
{
    namespace legacy = samplespritelegacy;
    char pattern[] = "/tmp/orvel-player-sprite-buttons-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string root = pattern;
    ASSERT_EQ(RunCapturingOutput(std::string(ORVEL_SAMPLE_BUNDLE_PROGRAM) + " '" + root + "/bundle'", root + "/made.log").exitCode, 0);
    const int tap = LegacyScreenX(legacy::kTapButtonX), blocked = LegacyScreenX(legacy::kBlockedButtonX), y = kLegacyHeight / 2;
    {
        std::ofstream touches(root + "/touches.txt");
        touches << "frame 10 down " << tap << " " << y << "\nframe 14 up " << tap << " " << y << "\n"
                << "frame 60 down " << blocked << " " << y << "\nframe 64 up " << blocked << " " << y << "\n"
                << "frame 100 down " << tap << " " << y << "\nframe 104 move " << tap + 90 << " " << y + 100
                << "\nframe 108 up " << tap + 90 << " " << y + 100 << "\n";
    }
    const std::string released = "SampleSpriteLegacyReport: Tap Button went up";
    // 6 and 30 frames after the tap's release: 0.1 s and 0.5 s of the stepped clock.
    for (const int after : {6, 30})
    {
        const std::string shot = root + "/after-" + std::to_string(after) + ".png";
        const PlayerProcessResult run = RunCapturingOutput(
            "ALSOFT_DRIVERS=null " + std::string(ORVEL_PLAYER_PROGRAM) + " --bundle '" + root + "/bundle' --home '" + root +
                "/home' --level 'Sprite Legacy' --size 400x300 --frame-time 0.0166667 --frames 140 --touch-script '" + root +
                "/touches.txt' --screenshot '" + shot + "' --screenshot-after-log '" + released + "' " + std::to_string(after),
            root + "/run.log");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        PlayerScreenshot image;
        ASSERT_TRUE(ReadPlayerScreenshot(shot, image));
        const auto colourAt = [&](int x, const uint8_t (&expected)[3], const char* what) {
            const size_t at = (size_t(y) * image.width + size_t(x)) * 4;
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(image.rgba[at + size_t(c)], expected[c], 4) << what << " " << after << " frames after";
        };
        colourAt(tap, after == 6 ? legacy::kPressedColor : legacy::kUpColor, "the tap button");
        colourAt(blocked, legacy::kUpColor, "the blocked button");
        if (after != 30)
            continue;
        // The tap: down, the first held frame, the message, up, the click. The slid-off press: down, up, no click.
        const std::vector<std::string> lines = {
            "SampleSpriteLegacyReport: pixel-perfect helper orthographic, constant scale 5.0000",
            "SampleSpriteLegacyReport: Tap Button went down", "SampleSpriteLegacyReport: Tap Button is held",
            "SampleSpriteLegacyReport: the click message arrived", released, "SampleSpriteLegacyReport: Tap Button was clicked",
            "SampleSpriteLegacyReport: Tap Button went down", "SampleSpriteLegacyReport: Tap Button is held", released};
        size_t at = 0;
        for (const std::string& line : lines)
        {
            const size_t found = run.output.find(line, at);
            ASSERT_NE(found, std::string::npos) << "missing, or out of order: " << line << "\n" << run.output;
            at = found + line.size();
        }
        EXPECT_EQ(run.output.find("was clicked", at), std::string::npos) << "the slid-off press clicks nothing";
        EXPECT_EQ(run.output.find("message arrived", at), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("Blocked Button"), std::string::npos) << "the pane takes the second button's press";
    }
    RunCapturingOutput("rm -rf '" + root + "'", "/dev/null");
}
} // namespace
