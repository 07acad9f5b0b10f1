// The player on the sample bundle's "Sprite Legacy" level: the stored pixel-perfect helper under its orthographic
// camera reports its factors, and the build settings stored in format 1 are upgraded to format 4 with their own
// log line, the legacy references kept (their count differs from the source sprites') and the sizing rewritten.
#include <gtest/gtest.h>
#include <unistd.h>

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
} // namespace
