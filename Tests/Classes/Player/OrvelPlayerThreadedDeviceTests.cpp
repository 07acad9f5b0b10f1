// The player with --threaded-device draws through the threaded device client: its
// worker thread owns the OpenGL ES 3.0 (or 2.0) device. It says so before the
// device is created, no OpenGL ES call comes from a thread without the context,
// the passes draw through display lists, and its screen shot equals the default
// run's (a demo level, the game's boot screen and its table). With Metal the
// option is refused.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "Tests/Classes/Player/PlayerProcess.h"
#include "Tests/Tools/GameServerPeer/PeerTestSupport.h"
#include "Tools/SampleBundle/SampleStartScreen.h"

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
    static void MakeBootBundle()
    {
        static bool made = false;
        if (made)
            return;
        made = true;
        const PlayerProcessResult boot = RunThreadedCommand(std::string(ORVEL_SAMPLE_BUNDLE_PROGRAM) + " --boot '" +
                                                            s_ThreadedRoot + "/boot'");
        ASSERT_EQ(boot.exitCode, 0) << boot.output;
    }
    static void TearDownTestSuite() { RunThreadedCommand("rm -rf '" + s_ThreadedRoot + "'"); }

    // The "Shadows" level (a render texture for its shadow maps, lit geometry)
    // for a few fixed-time frames.
    static PlayerProcessResult RunShadows(const std::string& shot, const std::string& options)
    {
        return RunBundle("bundle", "--level Shadows --frames 20 " + options, shot);
    }
    static PlayerProcessResult RunBundle(const std::string& bundle, const std::string& options,
                                         const std::string& shot)
    {
        return RunThreadedCommand(std::string(ORVEL_PLAYER_PROGRAM) + " --bundle '" + s_ThreadedRoot + "/" + bundle +
                                  "' --home '" + s_ThreadedRoot + "/home-" + bundle +
                                  "' --size 240x160 --frame-time 0.0166667 " + options + " --screenshot '" + shot + "'");
    }
};
// The display lists the device client reports at the end of a run: recorded, called; -1 -1 when the run
// printed no such report.
struct ListCounts
{
    long long recorded = -1, called = -1, failed = -1;
};
ListCounts ReadListCounts(const std::string& output)
{
    ListCounts counts;
    const size_t at = output.find("; display lists: ");
    if (at != std::string::npos)
        sscanf(output.c_str() + at, "; display lists: %lld recorded, %lld called, %lld recordings failed",
               &counts.recorded, &counts.called, &counts.failed);
    return counts;
}

// The passes drew through their lists: each recorded once in a state, called in the frames after.
void ExpectListsCalled(const std::string& output)
{
    const ListCounts counts = ReadListCounts(output);
    EXPECT_GT(counts.recorded, 0) << output;
    EXPECT_GT(counts.called, 5 * counts.recorded) << output;
}
} // namespace

TEST_F(OrvelPlayerThreadedDevice, ClientRunLogsItselfFirstAndShowsTheSameFrame)
{
    const std::string bareShot = s_ThreadedRoot + "/bare.png", clientShot = s_ThreadedRoot + "/client.png";
    const PlayerProcessResult bare = RunShadows(bareShot, "");
    ASSERT_EQ(bare.exitCode, 0) << bare.output;
    EXPECT_EQ(bare.output.find("creating device client"), std::string::npos);
    const PlayerProcessResult client = RunShadows(clientShot, "--threaded-device");
    ASSERT_EQ(client.exitCode, 0) << client.output;
    const size_t clientLine = client.output.find("GfxDevice: creating device client; threaded=1");
    const size_t deviceLine = client.output.find("Creating OpenGL ES 3.0 graphics device");
    ASSERT_NE(clientLine, std::string::npos) << client.output;
    ASSERT_NE(deviceLine, std::string::npos) << client.output;
    EXPECT_LT(clientLine, deviceLine);
    EXPECT_EQ(client.output.find("Error"), std::string::npos) << client.output;
    EXPECT_EQ(client.output.find("context check"), std::string::npos) << client.output;
    EXPECT_EQ(ReadListCounts(bare.output).recorded, -1) << "the bare device keeps no lists";
    ExpectListsCalled(client.output);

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

namespace
{
// Pixels of two shots of the same frames: the same size, and no channel more than a step or two apart.
void ExpectSameFrame(const std::string& expectedShot, const std::string& actualShot)
{
    PlayerScreenshot expected, actual;
    ASSERT_TRUE(ReadPlayerScreenshot(expectedShot, expected));
    ASSERT_TRUE(ReadPlayerScreenshot(actualShot, actual));
    ASSERT_EQ(actual.width, expected.width);
    ASSERT_EQ(actual.height, expected.height);
    ASSERT_EQ(actual.rgba.size(), expected.rgba.size());
    size_t different = 0;
    for (size_t i = 0; i < actual.rgba.size(); ++i)
        different += std::abs(int(actual.rgba[i]) - int(expected.rgba[i])) > 2 ? 1 : 0;
    EXPECT_EQ(different, 0u) << actualShot << " differs from " << expectedShot;
}
} // namespace

// The context lost after frame 10 of the Shadows level: with the worker thread it lets go of the context before
// the host destroys it, the device reloads its shaders on the thread that holds the new one, and the passes
// record their lists again; the last frame is the bare device's after the same loss.
TEST_F(OrvelPlayerThreadedDevice, AContextLostUnderTheWorkerIsReplacedAndThePassesRecordTheirListsAgain)
{
    const std::string bareShot = s_ThreadedRoot + "/lost-bare.png", clientShot = s_ThreadedRoot + "/lost-client.png";
    const PlayerProcessResult bare = RunShadows(bareShot, "--lose-context-at 10");
    ASSERT_EQ(bare.exitCode, 0) << bare.output;
    const PlayerProcessResult kept = RunShadows(s_ThreadedRoot + "/kept-client.png", "--threaded-device");
    ASSERT_EQ(kept.exitCode, 0) << kept.output;
    const PlayerProcessResult lost = RunShadows(clientShot, "--lose-context-at 10 --threaded-device");
    ASSERT_EQ(lost.exitCode, 0) << lost.output;
    EXPECT_NE(lost.output.find(", 1 invalid states handled, "), std::string::npos) << lost.output;
    EXPECT_EQ(lost.output.find("Creation of shader"), std::string::npos) << lost.output;
    EXPECT_GT(ReadListCounts(lost.output).recorded, ReadListCounts(kept.output).recorded) << lost.output;
    ExpectSameFrame(bareShot, clientShot);
}

// The sample bundle's first level over OpenGL ES 2.0, the game's boot bundle and the half-resolution level over
// OpenGL ES 3.0, each run to its end with and without the worker thread.
TEST_F(OrvelPlayerThreadedDevice, DemoOverES2AndBootBundleShowTheDefaultRunsFrames)
{
    MakeBootBundle();
    struct Case
    {
        const char* name;
        const char* bundle;
        const char* options;
        const char* deviceLine;
    };
    const Case cases[] = {
        {"demo-gles2", "bundle", "--graphics-api gles2 --frames 60", "Creating OpenGLES2.0 graphics device"},
        {"boot", "boot", "--frames 60", "Creating OpenGL ES 3.0 graphics device"},
        // Its lower-resolution copy loads the blit shader inside the present, while the context is taken.
        {"half-resolution", "bundle", "--level 'Half Resolution' --frames 20", "Creating OpenGL ES 3.0 graphics device"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string bareShot = s_ThreadedRoot + "/" + c.name + "-bare.png";
        const std::string threadedShot = s_ThreadedRoot + "/" + c.name + "-threaded.png";
        const PlayerProcessResult bare = RunBundle(c.bundle, c.options, bareShot);
        ASSERT_EQ(bare.exitCode, 0) << bare.output;
        const PlayerProcessResult threaded =
            RunBundle(c.bundle, std::string(c.options) + " --threaded-device", threadedShot);
        ASSERT_EQ(threaded.exitCode, 0) << threaded.output;
        const size_t clientLine = threaded.output.find("GfxDevice: creating device client; threaded=1");
        const size_t deviceLine = threaded.output.find(c.deviceLine);
        ASSERT_NE(clientLine, std::string::npos) << threaded.output;
        ASSERT_NE(deviceLine, std::string::npos) << threaded.output;
        EXPECT_LT(clientLine, deviceLine);
        EXPECT_EQ(threaded.output.find("context check"), std::string::npos) << threaded.output;
        EXPECT_EQ(threaded.output.find("device stream is lost"), std::string::npos) << threaded.output;
        ExpectListsCalled(threaded.output);
        ExpectSameFrame(bareShot, threadedShot);
    }
}

// The game's quick start against a game server that seats the player at table 1, then the table a second after
// the seat, with and without the worker thread: the same picture (nothing at the table is tapped, so the frame
// depends only on the frames since the seat).
TEST_F(OrvelPlayerThreadedDevice, TheGamesTableShowsTheBareDevicesFrame)
{
    MakeBootBundle();
    std::ifstream in(std::string(ORVEL_TEST_DATA_DIR) + "/Classes/Player/Fixtures/quick-start-table.script");
    std::stringstream script;
    script << in.rdbuf();
    const samplestartscreen::SignInButton& quickStart = samplestartscreen::kSignInButtons[1];
    ASSERT_STREQ(quickStart.name, "QuickStartButton");
    const int width = 1334, height = 750;
    const std::string tap = std::to_string(width / 2 + quickStart.x - 150) + " " + std::to_string(height / 2 - quickStart.y);
    std::string shots[2];
    for (int threaded = 0; threaded < 2; ++threaded)
    {
        SCOPED_TRACE(threaded ? "threaded" : "bare");
        GameServerPeer::PeerSettings settings = PeerTest::MakePlayerRunSettings();
        ASSERT_EQ(GameServerPeer::ParseScript(script.str(), settings.script), "");
        settings.hasScript = settings.scriptOnRedirect = true;
        PeerTest::RunningPeer peer(std::move(settings));
        ASSERT_EQ(peer.StartError(), "");
        shots[threaded] = s_ThreadedRoot + (threaded ? "/table-threaded.png" : "/table-bare.png");
        const std::string seated = "main road: table 1, seat 2";
        const PlayerProcessResult run = RunThreadedCommand(
            "ORVEL_GAME_SERVER_DOCUMENT_URL='http://127.0.0.1:" + std::to_string(peer.DocumentPort()) +
            "/servers' ORVEL_GAME_SERVER_KEY='" + PeerTest::kTestKey + "' ORVEL_GAME_TRACE_MAIN_ROAD=on " +
            kPlayerWallClockGuard + ORVEL_PLAYER_PROGRAM + " --bundle '" + s_ThreadedRoot + "/boot' --home '" + s_ThreadedRoot +
            "/home-table-" + std::to_string(threaded) + "' --size 1334x750 --frame-time 0.0166667 --random-seed 1" +
            " --tap-after-log 'SampleSceneStep: started in level 1' 10 " + tap + " --early-screenshot '" +
            shots[threaded] + "' '" + seated + "' 60 --stop-after-log '" + seated + "' 61" +
            (threaded ? " --threaded-device" : ""));
        peer.Stop();
        peer.Wait();
        ASSERT_EQ(run.exitCode, 0) << run.output;
        ASSERT_NE(run.output.find(seated), std::string::npos) << run.output;
        if (threaded)
            ExpectListsCalled(run.output);
    }
    ExpectSameFrame(shots[0], shots[1]);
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
