#pragma once
// The peer's settings from its command line and environment.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Tools/GameServerPeer/PeerCodec.h"
#include "Tools/GameServerPeer/PeerDocument.h"
#include "Tools/GameServerPeer/PeerGameContent.h"
#include "Tools/GameServerPeer/PeerScript.h"

namespace GameServerPeer
{
// The environment variable that holds the message key when no key file is given.
inline constexpr char kKeyEnvironmentVariable[] = "ORVEL_GAME_SERVER_KEY";
inline constexpr int64_t kDefaultIdleTimeoutMs = 60000;
// The game mode's content tables in the source tree.
extern const char* const kDefaultContentFolder;

struct PeerSettings
{
    std::string key;
    int64_t maxFrameLength = kDefaultMaxFrameLength;
    SessionSetting session;
    int64_t idleTimeoutMs = kDefaultIdleTimeoutMs; // 0: never
    std::string logPath;                           // empty: no log; "-": standard output
    bool hasScript = false;
    Script script;
    bool scriptOnRedirect = false; // play the script on a connection to the redirect listener
    DocumentSetting document;      // the server document served over HTTP on a third listener
    // Set: the game mode, which answers every connection's requests from this content (no script).
    std::shared_ptr<const GameContent> game;
};

enum class CommandLineResult
{
    kRun,
    kHelp,
    kError,
};

// Reads the options (program name excluded). environmentKey is the value of the key variable, or
// null when it is not set. On kError, error holds one line that never contains the key.
CommandLineResult ParseCommandLine(const std::vector<std::string>& arguments, const char* environmentKey,
                                   PeerSettings& settings, std::string& error);

std::string UsageText();
} // namespace GameServerPeer
