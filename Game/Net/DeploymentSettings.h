#pragma once
// Deployment settings of the game client: values that belong to an installation, never to the
// code. Each is read from its environment variable, or else from the settings file
// "Library/Preferences/game-client.settings" in the application's container (lines "name=value";
// blank lines and lines starting with "#" are skipped).
namespace DeploymentSettings
{
struct Setting
{
    const char* name;
    const char* environmentVariable;
};

// The message key shared with the game server: 16, 24 or 32 bytes of UTF-8 text. Never logged.
inline constexpr Setting kMessageKey = {"message-key", "ORVEL_GAME_SERVER_KEY"};
// The configured game server: host (an address literal or a name) and TCP port.
inline constexpr Setting kServerHost = {"server-host", "ORVEL_GAME_SERVER_HOST"};
inline constexpr Setting kServerPort = {"server-port", "ORVEL_GAME_SERVER_PORT"};
// The game servers the client connects to in turn: entries separated by ",", each a host and a
// port separated by ":" or a space ("10.0.0.1:7000, 10.0.0.2 7000"). Host names or IPv4
// literals: an entry is split at every ":".
inline constexpr Setting kServerList = {"server-list", "ORVEL_GAME_SERVER_LIST"};
// The page the client update dialog opens.
inline constexpr Setting kUpdateUrl = {"update-url", "ORVEL_GAME_UPDATE_URL"};
// The largest frame accepted from the server, in bytes (default 1 MiB).
inline constexpr Setting kMaxFrameLength = {"max-frame-length", "ORVEL_GAME_MAX_FRAME_LENGTH"};

inline constexpr Setting kSettings[] = {kMessageKey, kServerHost, kServerPort, kServerList, kUpdateUrl, kMaxFrameLength};

inline constexpr char kSettingsFile[] = "Library/Preferences/game-client.settings";
} // namespace DeploymentSettings
