// The player on the sample bundle's "Social" level with a game centre from --game-center-script: the level's script
// signs in, loads the two friends, reports its score and loads the board, each answer logged in that order and on
// the main thread; a refused sign-in stops the walk at its first answer; a bad line stops the player before it runs,
// naming the file and the line.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "Tests/Classes/Player/PlayerProcess.h"
#include "Tools/SampleBundle/SampleSocial.h"

namespace
{
std::string s_SocialRoot;

PlayerProcessResult RunSocialCommand(const std::string& command)
{
    return RunCapturingOutput(command, s_SocialRoot + "/run.log");
}

class OrvelPlayerSocial : public testing::Test
{
public:
    static void SetUpTestSuite()
    {
        char pattern[] = "/tmp/orvel-player-social-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        s_SocialRoot = pattern;
        const PlayerProcessResult made =
            RunSocialCommand(std::string(ORVEL_SAMPLE_BUNDLE_PROGRAM) + " '" + s_SocialRoot + "/bundle'");
        ASSERT_EQ(made.exitCode, 0) << made.output;
    }
    static void TearDownTestSuite() { RunSocialCommand("rm -rf '" + s_SocialRoot + "'"); }

    static std::string Script(const std::string& name, const std::string& text)
    {
        const std::string path = s_SocialRoot + "/" + name;
        std::ofstream(path) << text;
        return path;
    }
    // The run ends a frame after the line holding the last text (the framework's threads take their time).
    static PlayerProcessResult Play(const std::string& script, const std::string& last = "SampleGameCenter: leaderboard")
    {
        return RunSocialCommand(kPlayerWallClockGuard + std::string(ORVEL_PLAYER_PROGRAM) + " --bundle '" + s_SocialRoot +
                                "/bundle' --home '" + s_SocialRoot + "/home' --level Social --frame-time 0.0166667" +
                                " --stop-after-log '" + last + "' 1 --game-center-script '" + script + "'");
    }
};

// Each line in turn after the one before; the answers' lines also say they came on the main thread.
void ExpectSocialLinesInOrder(const std::string& output, const std::vector<std::string>& lines)
{
    size_t at = 0;
    for (const std::string& line : lines)
    {
        const size_t found = output.find(line, at);
        ASSERT_NE(found, std::string::npos) << "missing, or out of order: " << line << "\n" << output;
        const size_t end = output.find('\n', found);
        EXPECT_NE(output.substr(found, end - found).find(" on the main thread"), std::string::npos)
            << output.substr(found, end - found);
        at = found + line.size();
    }
}

const char* const kDevice = "# the device's game centre\n"
                            "player Local G:0\n"
                            "friend Ann G:1\n"
                            "friend Bob G:2\n"
                            "\n"
                            "achievement first.catch 100\n"
                            "score sample.board G:2 2100\n"
                            "score sample.board G:0 1200\n"
                            "score sample.board G:1 900\n";

TEST_F(OrvelPlayerSocial, TheLevelSignsInLoadsFriendsReportsAScoreAndLoadsTheBoardOnTheMainThread)
{
    const PlayerProcessResult run = Play(Script("device.txt", std::string(kDevice) + "sign-in yes\n"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ExpectSocialLinesInOrder(run.output, {"SampleGameCenter: signing in at frame 1",
                                    "SampleGameCenter: signed in true as \"Local\"",
                                    "SampleGameCenter: friends loaded true: 2 (Ann, Bob)",
                                    "SampleGameCenter: score 1500 reported true",
                                    "SampleGameCenter: leaderboard \"sample.board\" loaded true: 1. G:2 2100, 2. G:0 1200, "
                                    "3. G:1 900"});
    EXPECT_EQ(run.output.find("off the main thread"), std::string::npos) << run.output;

    const PlayerProcessResult refused =
        Play(Script("refusing.txt", std::string(kDevice) + "sign-in no\n"), "SampleGameCenter: signed in");
    ASSERT_EQ(refused.exitCode, 0) << refused.output;
    ExpectSocialLinesInOrder(refused.output, {"SampleGameCenter: signed in false"});
    EXPECT_EQ(refused.output.find("SampleGameCenter: friends loaded"), std::string::npos) << refused.output;
}

TEST_F(OrvelPlayerSocial, BadGameCentreScriptsStopThePlayerBeforeItRunsWithTheFileAndLine)
{
    struct Case
    {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"player Local G:0\nfriend Ann\n", ":2: \"friend\" wants ALIAS ID"},
        {"player Local G:0\nscore sample.board G:0 lots\n", ":2: \"lots\" is no whole number"},
        {"player Local G:0\nachievement a 150\n", ":2: \"150\" is no percentage from 0 to 100"},
        {"player Local G:0\n\nsign-in maybe\n", ":3: \"sign-in\" wants yes or no"},
        {"player Local G:0\nfriend Ann G:0\n", ":2: the player ID \"G:0\" is given twice"},
        {"player A G:0\nplayer B G:1\n", ":2: a second \"player\" line"},
        {"friend Ann G:1\n", ":1: no \"player ALIAS ID\" line"},
        {"player Local G:0\nleaderboard x\n", ":2: unknown entry \"leaderboard\""},
    };
    int n = 0;
    for (const Case& c : cases)
    {
        const std::string path = Script("bad" + std::to_string(n++) + ".txt", c.text);
        const PlayerProcessResult run = Play(path);
        EXPECT_EQ(run.exitCode, 2) << c.text << run.output;
        EXPECT_NE(run.output.find("orvel-player: " + path + c.error), std::string::npos) << c.text << run.output;
        EXPECT_EQ(run.output.find("SampleGameCenter:"), std::string::npos) << c.text;
    }
    const PlayerProcessResult missing = Play(s_SocialRoot + "/no-such-file.txt");
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.output.find("no-such-file.txt: the game-centre script cannot be read"), std::string::npos)
        << missing.output;
}
} // namespace
