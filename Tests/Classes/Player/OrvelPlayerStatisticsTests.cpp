// orvel-player with the hardware statistics service set to a loopback peer: the first run posts one
// report and stores "StatsDone" in the engine preferences, a second run posts nothing; without the
// settings nothing is posted or stored.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "Tests/Support/LoopbackHttpPeer.h"

namespace
{
class OrvelPlayerStatistics : public testing::Test
{
public:
    void SetUp() override
    {
        char pattern[] = "/tmp/orvel-player-stats-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_Root = pattern;
        ASSERT_EQ(Run(std::string(ORVEL_SAMPLE_BUNDLE_PROGRAM) + " '" + m_Root + "/bundle'"), 0) << m_Output;
    }
    void TearDown() override { std::filesystem::remove_all(m_Root); }

    int Run(const std::string& command)
    {
        const std::string log = m_Root + "/run.log";
        const int status = std::system((command + " > '" + log + "' 2>&1").c_str());
        std::ifstream in(log);
        std::stringstream text;
        text << in.rdbuf();
        m_Output = text.str();
        return status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // A short run: the report still leaves, because shutdown waits a moment for it.
    int RunPlayer(const std::string& environment)
    {
        return Run(environment + " " + ORVEL_PLAYER_PROGRAM + " --bundle '" + m_Root + "/bundle' --home '" + m_Root +
                   "/home' --frames 2");
    }
    // Whether a file under the container's preferences holds the text.
    bool PreferencesHold(const std::string& text)
    {
        const std::filesystem::path folder = m_Root + "/home/Library/Preferences";
        if (!std::filesystem::exists(folder))
            return false;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        {
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream bytes;
            bytes << in.rdbuf();
            if (bytes.str().find(text) != std::string::npos)
                return true;
        }
        return false;
    }

    std::string m_Root;
    std::string m_Output;
};

TEST_F(OrvelPlayerStatistics, OneReportPerInstallation)
{
    LoopbackHttpPeer peer([](const HttpPeerRequest&) {
        HttpPeerResponse response;
        response.close = true;
        return response;
    });
    // Without the service's settings nothing is posted and nothing is stored.
    ASSERT_EQ(RunPlayer(""), 0) << m_Output;
    EXPECT_TRUE(peer.Requests().empty());
    EXPECT_FALSE(PreferencesHold("StatsDone"));

    const std::string settings = "ORVEL_HW_STATISTICS_URL='" + peer.URL("/HWStats.cgi") +
                                 "' ORVEL_HW_STATISTICS_SALT='0123456789abcdefghijklmnopqr'";
    ASSERT_EQ(RunPlayer(settings), 0) << m_Output;
    const std::vector<HttpPeerRequest> first = peer.Requests();
    ASSERT_EQ(first.size(), 1u) << m_Output;
    EXPECT_EQ(first[0].method, "POST");
    EXPECT_EQ(first[0].target, "/HWStats.cgi");
    EXPECT_EQ(first[0].Header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(first[0].body.rfind("os=iPhone+OS+9.0&cpu=", 0), 0u) << first[0].body;
    EXPECT_NE(first[0].body.find("&model=iPhone7,2&orvel="), std::string::npos) << first[0].body;
    EXPECT_TRUE(PreferencesHold("StatsDone"));
    // The salt and digest stay out of the output.
    EXPECT_EQ(m_Output.find("0123456789abcdefghijklmnopqr"), std::string::npos);

    ASSERT_EQ(RunPlayer(settings), 0) << m_Output;
    EXPECT_EQ(peer.Requests().size(), 1u);
}
} // namespace
