// orvel-player on the boot bundle: the boot level loads its tables and the UI atlases, sets scene state 0 and
// clears to the boot screen's colour; a few updates later it changes to the sign-in level by name, keeping its
// two named objects. With a game server configured it sends the start-up query and goes through the lobby to
// the table level instead.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <utility>
#include <string>
#include <vector>

#include "Tests/Tools/GameServerPeer/PeerTestSupport.h"
#include "Tools/SampleBundle/SampleShell.h"

namespace
{
std::string s_BootRoot;

// Runs a command; its exit code and its standard output and error together.
int PlayerBootRun(const std::string& command, std::string& output)
{
    const std::string log = s_BootRoot + "/run.log";
    const int status = std::system((command + " > '" + log + "' 2>&1").c_str());
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    output = text.str();
    return status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string PlayerBootCommand(const std::string& extra)
{
    return std::string(ORVEL_PLAYER_PROGRAM) + " --bundle '" + s_BootRoot + "/bundle' --home '" + s_BootRoot + "/home' " +
           extra;
}

size_t PlayerBootCount(const std::string& text, const std::string& line)
{
    size_t count = 0;
    for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1))
        ++count;
    return count;
}

class OrvelPlayerBoot : public testing::Test
{
public:
    static void SetUpTestSuite()
    {
        char pattern[] = "/tmp/orvel-player-boot-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        s_BootRoot = pattern;
        std::string output;
        ASSERT_EQ(PlayerBootRun(std::string(ORVEL_SAMPLE_BUNDLE_PROGRAM) + " --boot '" + s_BootRoot + "/bundle'", output), 0)
            << output;
    }
    static void TearDownTestSuite()
    {
        std::string output;
        PlayerBootRun("rm -rf '" + s_BootRoot + "'", output);
    }
};

TEST_F(OrvelPlayerBoot, TheBootLevelLoadsItsTablesAndAtlasesAndShowsTheBootScreen)
{
    const std::string shot = s_BootRoot + "/boot.png";
    std::string output;
    ASSERT_EQ(PlayerBootRun(PlayerBootCommand("--frames 3 --screenshot '" + shot + "'"), output), 0) << output;
    EXPECT_EQ(PlayerBootCount(output, "Boot: gun levels 5 x 61, formation sizes 7, atlases 5, scene state 0"), 1u)
        << output;
    EXPECT_EQ(PlayerBootCount(output, "SampleSceneStep: started in level 0, 2 kept objects"), 1u) << output;
    EXPECT_EQ(output.find("AtlasManager:"), std::string::npos) << output;
    EXPECT_EQ(output.find("Exception"), std::string::npos) << output;

    png_image reader{};
    reader.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&reader, shot.c_str()));
    reader.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(reader));
    ASSERT_TRUE(png_image_finish_read(&reader, nullptr, rgb.data(), 0, nullptr));
    // The corners show the boot screen's clear colour; the centre the waiting panel the boot opens (reason 0).
    const size_t width = reader.width, height = reader.height;
    for (const auto& [x, y] : {std::pair<size_t, size_t>{0, 0}, {width - 1, height - 1}})
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(rgb[(y * width + x) * 3 + size_t(c)], std::lround(sampleshell::kBootClearColor[c] * 255.0f), 2)
                << x << "," << y << " channel " << c;
    long centreDifference = 0;
    for (int c = 0; c < 3; ++c)
        centreDifference += std::labs(long(rgb[(height / 2 * width + width / 2) * 3 + size_t(c)]) -
                                      std::lround(sampleshell::kBootClearColor[c] * 255.0f));
    EXPECT_GT(centreDifference, 30) << "the waiting panel is not drawn at the centre";
}

TEST_F(OrvelPlayerBoot, TheBootLevelChangesToTheSignInLevelByNameKeepingItsTwoObjects)
{
    std::string output;
    ASSERT_EQ(PlayerBootRun(PlayerBootCommand("--frames 4000"), output), 0) << output;
    const size_t asked = output.find("SampleSceneStep: loading level SignIn");
    ASSERT_NE(asked, std::string::npos) << output;
    EXPECT_NE(output.find("SampleSceneStep: started in level 1, 2 kept objects", asked), std::string::npos) << output;
    EXPECT_EQ(PlayerBootCount(output, "SampleSceneStep: loading level"), 1u) << output;
    EXPECT_EQ(output.find("couldn't be loaded"), std::string::npos) << output;
}

TEST_F(OrvelPlayerBoot, WithAGameServerTheBootSendsTheStartUpQueryAndEntersTheLobbyThenTheTable)
{
    PeerTest::RunningPeer peer(PeerTest::MakePlayerRunSettings());
    ASSERT_EQ(peer.StartError(), "");
    const std::string environment = "ORVEL_GAME_SERVER_DOCUMENT_URL='http://127.0.0.1:" +
                                    std::to_string(peer.DocumentPort()) + "/servers' ORVEL_GAME_SERVER_KEY='" +
                                    PeerTest::kTestKey + "' ";
    std::string output;
    ASSERT_EQ(PlayerBootRun(environment + PlayerBootCommand("--frames 4000"), output), 0) << output;
    peer.Stop();
    peer.Wait();
    const std::string frames = peer.Status();

    const size_t sent = output.find("SampleStartupCall: start-up query sent, entering table 1");
    ASSERT_NE(sent, std::string::npos) << output;
    EXPECT_NE(output.find("SampleStartupCall: connecting to 127.0.0.1:" + std::to_string(peer.MainPort())),
              std::string::npos) << output;
    const size_t lobby = output.find("SampleSceneStep: started in level 2, 2 kept objects", sent);
    ASSERT_NE(lobby, std::string::npos) << output;
    const size_t asked = output.find("SampleSceneStep: loading level Table", lobby);
    ASSERT_NE(asked, std::string::npos) << output;
    EXPECT_NE(output.find("SampleSceneStep: started in level 3, 2 kept objects", asked), std::string::npos) << output;
    EXPECT_EQ(output.find("SampleSceneStep: loading level SignIn"), std::string::npos) << "the sign-in step was held";
    EXPECT_EQ(output.find("Exception"), std::string::npos) << output;

    // The server heard the boot's query, then the table of the lobby scene.
    const size_t query = frames.find(R"("command":"startup","data":[])");
    ASSERT_NE(query, std::string::npos) << frames;
    EXPECT_NE(frames.find(R"("command":"enterScene","data":[{"int":1}])", query), std::string::npos) << frames;
}
} // namespace
