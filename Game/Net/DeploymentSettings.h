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
// The page the sign-in panel's web-page button opens; empty: the button opens nothing.
inline constexpr Setting kSignInPageUrl = {"sign-in-page-url", "ORVEL_GAME_SIGN_IN_PAGE_URL"};
// The page the embedded web view loads when it is given no address; empty: it loads nothing.
inline constexpr Setting kWebViewDefaultUrl = {"web-view-default-url", "ORVEL_GAME_WEB_VIEW_DEFAULT_URL"};
// Origins ("https://host:port", separated by spaces or commas) whose pages may sign the player in,
// besides the origin of the page the game opened.
inline constexpr Setting kWebPageOrigins = {"web-page-origins", "ORVEL_GAME_WEB_PAGE_ORIGINS"};
// "on" (or 1, true, yes): one log line per step of the main road, from signing in to the coins
// arriving (MainRoadTrace.h). Off by default.
inline constexpr Setting kTraceMainRoad = {"trace-main-road", "ORVEL_GAME_TRACE_MAIN_ROAD"};
// "on": the sample table logs the rectangles of its HUD once it has settled (for checks of the layout). Off by
// default.
inline constexpr Setting kReportHud = {"report-hud", "ORVEL_GAME_REPORT_HUD"};

// "on" (or 1, true, yes): one log line per change of a feature model (bag, shop, exchange, mail,
// ranking). Off by default.
inline constexpr Setting kTraceGameModels = {"trace-game-models", "ORVEL_GAME_TRACE_GAME_MODELS"};

// The level the sample lobby loads instead of asking the server for a room (for example "Practice"); empty: it
// asks for a room.
inline constexpr Setting kLobbyLevel = {"lobby-level", "ORVEL_GAME_LOBBY_LEVEL"};

// The bank's withdrawal text, agreed with the game server: every withdrawal carries its digest, never the text.
// Empty by default. Never logged.
inline constexpr Setting kBankWithdrawalText = {"bank-withdrawal-text", "ORVEL_GAME_BANK_WITHDRAWAL_TEXT"};

// The outside sign-in and payment channel the game starts with (ChannelManager's mode, 1 to 7); default 1,
// which has none.
inline constexpr Setting kChannelMode = {"channel-mode", "ORVEL_GAME_CHANNEL_MODE"};
// The lobby menu bar's two fixed addresses: the web link (the page argument is appended as a query value) and the
// web page shown in the game. Empty by default: nothing is opened.
inline constexpr Setting kLobbyWebLinkUrl = {"lobby-web-link-url", "ORVEL_GAME_LOBBY_WEB_LINK_URL"};
inline constexpr Setting kLobbyWebPageUrl = {"lobby-web-page-url", "ORVEL_GAME_LOBBY_WEB_PAGE_URL"};

// The update dialog's download address when the held server record names none; empty by default: nothing is
// opened.
inline constexpr Setting kUpdateDownloadUrl = {"update-download-url", "ORVEL_GAME_UPDATE_DOWNLOAD_URL"};

inline constexpr Setting kSettings[] = {kMessageKey,  kServerDocumentUrl, kServerDocument, kChannelId,
                                        kServerDocumentMaxBytes, kMaxFrameLength, kSignInPageUrl,
                                        kWebViewDefaultUrl, kWebPageOrigins, kTraceMainRoad, kReportHud,
                                        kTraceGameModels, kLobbyLevel, kBankWithdrawalText, kChannelMode,
                                        kLobbyWebLinkUrl, kLobbyWebPageUrl, kUpdateDownloadUrl};

inline constexpr char kSettingsFile[] = "Library/Preferences/game-client.settings";
} // namespace DeploymentSettings
