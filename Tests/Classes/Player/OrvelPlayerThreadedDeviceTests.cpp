// The player with --threaded-device draws through the device client over the
// OpenGL ES 3.0 device: it says so before the device is created, and its screen
// shot equals the default run's. With Metal the option is refused.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "Tests/Classes/Player/PlayerProcess.h"

namespace
{
std::string s_ThreadedRoot;

PlayerProcessResult RunThreadedCommand(const std::string& command)
{
    return RunCapturingOutput(command, s_ThreadedRoot + "/run.log");
}

class OrvelPlayerThreadedDevice : public testing::Test
{
public:
    static void SetUpTestSuite()
    {
        char pattern[] = "/tmp/orvel-player-threaded-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        s_ThreadedRoot = pattern;
        const PlayerProcessResult made =
            RunThreadedCommand(std::string(ORVEL_SAMPLE_BUNDLE_PROGRAM) + " '" + s_ThreadedRoot + "/bundle'");
        ASSERT_EQ(made.exitCode, 0) << made.output;
    }
    static void TearDownTestSuite() { RunThreadedCommand("rm -rf '" + s_ThreadedRoot + "'"); }

    // The "Shadows" level (a render texture for its shadow maps, lit geometry)
    // for a few fixed-time frames.
    static PlayerProcessResult RunShadows(const std::string& shot, const std::string& options)
    {
        return RunThreadedCommand(std::string(ORVEL_PLAYER_PROGRAM) + " --bundle '" + s_ThreadedRoot +
                                  "/bundle' --home '" + s_ThreadedRoot +
                                  "/home' --level Shadows --size 240x160 "
                                  "--frame-time 0.0166667 --frames 20 " +
                                  options + " --screenshot '" + shot + "'");
    }
};
} // namespace

TEST_F(OrvelPlayerThreadedDevice, ClientRunLogsItselfFirstAndShowsTheSameFrame)
{
    const std::string bareShot = s_ThreadedRoot + "/bare.png", clientShot = s_ThreadedRoot + "/client.png";
    const PlayerProcessResult bare = RunShadows(bareShot, "");
    ASSERT_EQ(bare.exitCode, 0) << bare.output;
    EXPECT_EQ(bare.output.find("creating device client"), std::string::npos);
    const PlayerProcessResult client = RunShadows(clientShot, "--threaded-device");
    ASSERT_EQ(client.exitCode, 0) << client.output;
    const size_t clientLine = client.output.find("GfxDevice: creating device client; threaded=0");
    const size_t deviceLine = client.output.find("Creating OpenGL ES 3.0 graphics device");
    ASSERT_NE(clientLine, std::string::npos) << client.output;
    ASSERT_NE(deviceLine, std::string::npos) << client.output;
    EXPECT_LT(clientLine, deviceLine);
    EXPECT_EQ(client.output.find("Error"), std::string::npos) << client.output;

    PlayerScreenshot bareImage, clientImage;
    ASSERT_TRUE(ReadPlayerScreenshot(bareShot, bareImage));
    ASSERT_TRUE(ReadPlayerScreenshot(clientShot, clientImage));
    EXPECT_EQ(clientImage.width, bareImage.width);
    EXPECT_EQ(clientImage.height, bareImage.height);
    EXPECT_TRUE(clientImage.rgba == bareImage.rgba) << "the client's frame differs from the bare device's";
    // Not an empty frame: the level's pixels are not all one colour.
    bool varied = false;
    for (size_t i = 4; i < clientImage.rgba.size() && !varied; i += 4)
        varied = clientImage.rgba[i] != clientImage.rgba[0] || clientImage.rgba[i + 1] != clientImage.rgba[1];
    EXPECT_TRUE(varied);
}

TEST_F(OrvelPlayerThreadedDevice, MetalRefusesTheOption)
{
    const PlayerProcessResult run =
        RunThreadedCommand(std::string(ORVEL_PLAYER_PROGRAM) + " --bundle '" + s_ThreadedRoot +
                           "/bundle' --graphics-api metal --threaded-device");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("--threaded-device is refused with --graphics-api metal"), std::string::npos)
        << run.output;
}
