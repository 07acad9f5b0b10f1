#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>

#include "Tests/Platform/Host/TemporaryFolder.h"
#include "Tools/GameServerPeer/PeerSettings.h"

using namespace GameServerPeer;

namespace
{
const std::string kKey16 = "0123456789abcdef";

CommandLineResult Parse(const std::vector<std::string>& arguments, const char* environmentKey,
                        PeerSettings& settings, std::string& error)
{
    return ParseCommandLine(arguments, environmentKey, settings, error);
}
} // namespace

TEST(PeerSettings, KeyComesFromTheKeyFileOrTheEnvironment)
{
    TemporaryFolder folder;
    const std::string goodFile = folder.WriteFile("good.key", "key-of-24-bytes-exactly!\n");
    PeerSettings settings;
    std::string error;
    ASSERT_EQ(Parse({"--key-file", goodFile}, kKey16.c_str(), settings, error), CommandLineResult::kRun) << error;
    EXPECT_EQ(settings.key, "key-of-24-bytes-exactly!") << "the file wins; its line end is not part of the key";

    PeerSettings fromEnvironment;
    ASSERT_EQ(Parse({"--idle-timeout", "0", "--max-frame", "64"}, kKey16.c_str(), fromEnvironment, error),
              CommandLineResult::kRun);
    EXPECT_EQ(fromEnvironment.key, kKey16);
    EXPECT_EQ(fromEnvironment.idleTimeoutMs, 0);
    EXPECT_EQ(fromEnvironment.maxFrameLength, 64);
    EXPECT_EQ(fromEnvironment.session.mode, SessionMode::kAccept);
}

TEST(PeerSettings, RefusesAMissingOrWrongKeyWithoutShowingIt)
{
    TemporaryFolder folder;
    const std::string secret = "secret-key-that-is-33-bytes-long!";
    struct Case
    {
        std::vector<std::string> arguments;
        const char* environmentKey;
        const char* message;
    };
    const Case cases[] = {
        {{}, nullptr, "the message key is not set"},
        {{}, "", "the message key is not set"},
        {{}, "fifteen-bytes!!", "must be 16, 24 or 32 bytes"},
        {{}, secret.c_str(), "must be 16, 24 or 32 bytes"},
        {{"--key-file", folder.WriteFile("long.key", secret)}, kKey16.c_str(), "must be 16, 24 or 32 bytes"},
        {{"--key-file", folder.WriteFile("bad.key", "\xFF" + kKey16.substr(1))}, nullptr, "not valid UTF-8"},
        {{"--key-file", folder / "absent.key"}, kKey16.c_str(), "cannot read the key file"},
    };
    for (const Case& c : cases)
    {
        PeerSettings settings;
        std::string error;
        EXPECT_EQ(Parse(c.arguments, c.environmentKey, settings, error), CommandLineResult::kError);
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_EQ(error.find(secret), std::string::npos);
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
    }
}

TEST(PeerSettings, RefusesBadOptionsAndScripts)
{
    TemporaryFolder folder;
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--session", "maybe"}, "--session is accept, refuse, close or none"},
        {{"--refuse-text", "full"}, "--refuse-text needs --session refuse"},
        {{"--max-frame", "3"}, "--max-frame needs a byte count"},
        {{"--idle-timeout", "-1"}, "--idle-timeout needs milliseconds"},
        {{"--bogus", "1"}, "unknown option: --bogus"},
        {{"--script-on", "side"}, "--script-on is main or redirect"},
        {{"--script"}, "missing value: --script"},
        {{"--script", folder.WriteFile("bad.script", "wait 1\nfly\n")}, "bad.script: line 2: unknown directive"},
        {{"--document", folder / "absent.txt"}, "cannot read the document"},
        {{"--document-encoding", "gzip"}, "--document-encoding needs --document"},
        {{"--document", folder.WriteFile("d.txt", "x"), "--document-encoding", "br"}, "is identity or gzip"},
    };
    for (const auto& [arguments, message] : cases)
    {
        PeerSettings settings;
        std::string error;
        EXPECT_EQ(Parse(arguments, kKey16.c_str(), settings, error), CommandLineResult::kError);
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
    PeerSettings settings;
    std::string error;
    EXPECT_EQ(Parse({"--session", "refuse", "--refuse-text", "full", "--script-on", "redirect", "--script",
                     folder.WriteFile("good.script", "send gold long:1\n")},
                    kKey16.c_str(), settings, error),
              CommandLineResult::kRun);
    EXPECT_TRUE(settings.hasScript);
    EXPECT_TRUE(settings.scriptOnRedirect);
    EXPECT_EQ(settings.script.steps.size(), 1u);
    EXPECT_EQ(settings.session.refuseText, "full");
    EXPECT_FALSE(settings.document.served);

    PeerSettings served;
    ASSERT_EQ(Parse({"--document-encoding", "gzip", "--document", folder.WriteFile("servers.txt", "host a:{port}\n")},
                    kKey16.c_str(), served, error),
              CommandLineResult::kRun)
        << error;
    EXPECT_TRUE(served.document.served && served.document.gzip);
    EXPECT_EQ(served.document.text, "host a:{port}\n");
}

// The program itself: one error line and a non-zero exit for a missing or wrong key.
TEST(PeerProgram, RefusesToStartWithoutAUsableKey)
{
    TemporaryFolder folder;
    const std::string errors = folder / "errors.txt";
    const std::string secret = "secret-key-that-is-33-bytes-long!";
    const std::string program = ORVEL_GAME_SERVER_PEER_PROGRAM;
    for (const std::string& environment : {std::string("env -u ORVEL_GAME_SERVER_KEY"),
                                           "env ORVEL_GAME_SERVER_KEY=" + secret})
    {
        const int status = std::system((environment + " '" + program + "' >/dev/null 2>'" + errors + "'").c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_NE(WEXITSTATUS(status), 0);
        const std::string text = TemporaryFolder::ReadFile(errors);
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
        EXPECT_EQ(text.find(secret), std::string::npos);
        EXPECT_EQ(text.rfind("orvel-game-server-peer: the message key", 0), 0u) << text;
    }
}
