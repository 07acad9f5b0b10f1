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
// Where the server document is fetched (HTTP GET); empty: nothing is fetched and the document
// setting is used instead.
inline constexpr Setting kServerDocumentUrl = {"server-document-url", "ORVEL_GAME_SERVER_DOCUMENT_URL"};
// The server document used without an address, and whenever a fetch for the configured server
// fails. Lines are separated by "\n" (or the two characters "\" and "n" in the settings file). Empty:
// a document naming no server, so connects without a host report the connection lost.
inline constexpr Setting kServerDocument = {"server-document", "ORVEL_GAME_SERVER_DOCUMENT"};
// This build's distribution channel: picks the channel's update page and goes with the relogin.
inline constexpr Setting kChannelId = {"channel-id", "ORVEL_GAME_CHANNEL_ID"};
// The largest server document accepted, before and after inflating, in bytes (default 64 KiB).
inline constexpr Setting kServerDocumentMaxBytes = {"server-document-max-bytes", "ORVEL_GAME_SERVER_DOCUMENT_MAX_BYTES"};
// The largest frame accepted from the server, in bytes (default 1 MiB).
inline constexpr Setting kMaxFrameLength = {"max-frame-length", "ORVEL_GAME_MAX_FRAME_LENGTH"};

inline constexpr Setting kSettings[] = {kMessageKey,  kServerDocumentUrl, kServerDocument, kChannelId,
                                        kServerDocumentMaxBytes, kMaxFrameLength};

inline constexpr char kSettingsFile[] = "Library/Preferences/game-client.settings";
} // namespace DeploymentSettings
