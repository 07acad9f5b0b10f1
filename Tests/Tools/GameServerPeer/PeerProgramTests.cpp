// The peer program end to end: it prints where it listens, plays its script and logs to stdout.
#include <gtest/gtest.h>

#include <cstdio>
#include <sys/wait.h>

#include "Tests/Platform/Host/TemporaryFolder.h"
#include "Tests/Tools/GameServerPeer/PeerTestSupport.h"

TEST(PeerProgram, ListensPlaysItsScriptAndExits)
{
    TemporaryFolder folder;
    const std::string script = folder.WriteFile("play.script", "expect heartbeat\nsend gold long:9\n");
    const std::string keyFile = folder.WriteFile("peer.key", PeerTest::kTestKey + "\n");
    const std::string command = std::string("'") + ORVEL_GAME_SERVER_PEER_PROGRAM + "' --key-file '" + keyFile +
                                "' --script '" + script + "' --log - --idle-timeout 10000";
    FILE* output = popen(command.c_str(), "r");
    ASSERT_NE(output, nullptr);

    char line[512];
    ASSERT_NE(fgets(line, sizeof(line), output), nullptr);
    unsigned port = 0;
    ASSERT_EQ(std::sscanf(line, "listening 127.0.0.1 %u", &port), 1) << line;
    {
        PeerTest::RawClient client(static_cast<uint16_t>(port));
        ASSERT_TRUE(client.SendJson(R"({"cmd":"heartbeat","data":[]})"));
        EXPECT_EQ(client.ReadMessage(), R"({"cmd":"heartbeat","data":[]})");
        EXPECT_EQ(client.ReadMessage(), R"({"cmd":"gold","data":[{"long":9}]})");
        EXPECT_TRUE(client.WaitClosed());
    }
    std::string rest;
    while (fgets(line, sizeof(line), output) != nullptr)
        rest += line;
    const int status = pclose(output);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_NE(rest.find(R"("command":"heartbeat","data":[])"), std::string::npos) << rest;
}
