#include "Tools/GameServerPeer/PeerSettings.h"

#include <fstream>
#include <optional>

#include "Tools/GameServerPeer/PeerText.h"

// The build names the folder.
#ifndef ORVEL_GAME_SERVER_CONTENT
#define ORVEL_GAME_SERVER_CONTENT "Tools/SampleBundle/ServerTables"
#endif

namespace GameServerPeer
{
const char* const kDefaultContentFolder = ORVEL_GAME_SERVER_CONTENT;

namespace
{
constexpr int64_t kMaxKeyFileSize = 4096;
constexpr int64_t kMaxScriptFileSize = 16 * 1024 * 1024;
constexpr int64_t kMaxDocumentFileSize = 1024 * 1024;

// The whole file when it is no larger than maxSize; none when it cannot be read or is larger.
std::optional<std::string> ReadSmallFile(const std::string& path, int64_t maxSize)
{
    std::ifstream stream(path, std::ios::binary | std::ios::ate);
    if (!stream)
        return std::nullopt;
    const std::streamoff size = stream.tellg();
    if (size < 0 || size > maxSize)
        return std::nullopt;
    stream.seekg(0);
    std::string contents(static_cast<size_t>(size), '\0');
    if (!stream.read(contents.data(), size))
        return std::nullopt;
    return contents;
}
} // namespace

std::string UsageText()
{
    return "usage: orvel-game-server-peer [options]\n"
           "  --key-file PATH      message key (16, 24 or 32 bytes of UTF-8 text) from this file;\n"
           "                       without it the key comes from $" +
           std::string(kKeyEnvironmentVariable) +
           "\n"
           "  --script PATH        fixture script to play on the scripted connection\n"
           "  --game on|off        without a script: answer the whole game from the content tables (on,\n"
           "                       the default) or only heartbeats and sessions (off)\n"
           "  --content DIR        the game mode's content tables (*.table); default the repository's\n"
           "  --script-on WHERE    main (default): the first connection to the main listener;\n"
           "                       redirect: the first connection to the redirect listener\n"
           "  --log PATH|-         one JSON line per received frame, to a file or standard output\n"
           "  --session MODE       reply to the session command: accept (default), refuse, close, none\n"
           "  --refuse-text TEXT   the text of a refusing session reply\n"
           "  --idle-timeout MS    stop after this long without traffic (default 60000, 0: never)\n"
           "  --max-frame BYTES    largest frame accepted from the client (default 1048576)\n"
           "  --document PATH      serve this server document over HTTP GET on a third listener;\n"
           "                       {port} and {redirect-port} in it become the listeners' ports\n"
           "  --document-encoding identity|gzip\n"
           "                       how the document's body is sent (default identity)\n";
}

CommandLineResult ParseCommandLine(const std::vector<std::string>& arguments, const char* environmentKey,
                                   PeerSettings& settings, std::string& error)
{
    std::string keyFile;
    std::string scriptFile;
    std::string documentFile;
    std::string contentFolder;
    bool gameGiven = false;
    bool gameOn = true;
    bool encodingGiven = false;
    bool refuseTextGiven = false;
    for (size_t i = 0; i < arguments.size(); ++i)
    {
        const std::string& option = arguments[i];
        if (option == "--help" || option == "-h")
            return CommandLineResult::kHelp;
        if (i + 1 >= arguments.size())
        {
            error = "unknown option or missing value: " + option;
            return CommandLineResult::kError;
        }
        const std::string& value = arguments[++i];
        if (option == "--key-file")
            keyFile = value;
        else if (option == "--script")
            scriptFile = value;
        else if (option == "--script-on")
        {
            if (value != "main" && value != "redirect")
            {
                error = "--script-on is main or redirect";
                return CommandLineResult::kError;
            }
            settings.scriptOnRedirect = value == "redirect";
        }
        else if (option == "--document")
            documentFile = value;
        else if (option == "--content")
            contentFolder = value;
        else if (option == "--game")
        {
            if (value != "on" && value != "off")
            {
                error = "--game is on or off";
                return CommandLineResult::kError;
            }
            gameGiven = true;
            gameOn = value == "on";
        }
        else if (option == "--document-encoding")
        {
            if (value != "identity" && value != "gzip")
            {
                error = "--document-encoding is identity or gzip";
                return CommandLineResult::kError;
            }
            settings.document.gzip = value == "gzip";
            encodingGiven = true;
        }
        else if (option == "--log")
            settings.logPath = value;
        else if (option == "--refuse-text")
        {
            settings.session.refuseText = value;
            refuseTextGiven = true;
        }
        else if (option == "--session")
        {
            if (!ParseSessionMode(value, settings.session.mode))
            {
                error = "--session is accept, refuse, close or none";
                return CommandLineResult::kError;
            }
        }
        else if (option == "--idle-timeout" || option == "--max-frame")
        {
            const bool idle = option == "--idle-timeout";
            const std::optional<int64_t> number = ParseInteger(value, idle ? 0 : kFrameHeaderSize, INT32_MAX);
            if (!number)
            {
                error = option + (idle ? " needs milliseconds" : " needs a byte count from 4 to 2147483647");
                return CommandLineResult::kError;
            }
            (idle ? settings.idleTimeoutMs : settings.maxFrameLength) = *number;
        }
        else
        {
            error = "unknown option: " + option;
            return CommandLineResult::kError;
        }
    }
    if (refuseTextGiven && settings.session.mode != SessionMode::kRefuse)
    {
        error = "--refuse-text needs --session refuse";
        return CommandLineResult::kError;
    }

    if (encodingGiven && documentFile.empty())
    {
        error = "--document-encoding needs --document";
        return CommandLineResult::kError;
    }
    if (!documentFile.empty())
    {
        std::optional<std::string> text = ReadSmallFile(documentFile, kMaxDocumentFileSize);
        if (!text)
        {
            error = "cannot read the document " + documentFile + " (at most 1 MiB)";
            return CommandLineResult::kError;
        }
        settings.document.text = std::move(*text);
        settings.document.served = true;
    }

    if (!keyFile.empty())
    {
        std::optional<std::string> key = ReadSmallFile(keyFile, kMaxKeyFileSize);
        if (!key)
        {
            error = "cannot read the key file " + keyFile;
            return CommandLineResult::kError;
        }
        // One line end after the key is not part of it.
        if (!key->empty() && key->back() == '\n')
            key->pop_back();
        if (!key->empty() && key->back() == '\r')
            key->pop_back();
        settings.key = std::move(*key);
    }
    else if (environmentKey != nullptr)
        settings.key = environmentKey;
    const std::string keyProblem = CheckMessageKey(settings.key);
    if (!keyProblem.empty())
    {
        error = keyProblem + " (give --key-file or set " + kKeyEnvironmentVariable + ")";
        return CommandLineResult::kError;
    }

    if (!scriptFile.empty())
    {
        const std::optional<std::string> text = ReadSmallFile(scriptFile, kMaxScriptFileSize);
        if (!text)
        {
            error = "cannot read the script " + scriptFile;
            return CommandLineResult::kError;
        }
        const std::string problem = ParseScript(*text, settings.script);
        if (!problem.empty())
        {
            error = "script " + scriptFile + ": " + problem;
            return CommandLineResult::kError;
        }
        settings.hasScript = true;
    }
    if (settings.hasScript && gameGiven && gameOn)
    {
        error = "--game on plays no script: leave out --script";
        return CommandLineResult::kError;
    }
    if (!contentFolder.empty() && (settings.hasScript || !gameOn))
    {
        error = "--content is for the game mode (no --script, --game on)";
        return CommandLineResult::kError;
    }
    if (!settings.hasScript && gameOn)
    {
        auto content = std::make_shared<GameContent>();
        const std::string folder = contentFolder.empty() ? std::string(kDefaultContentFolder) : contentFolder;
        const std::string problem = LoadGameContent(folder, *content);
        if (!problem.empty())
        {
            error = "content: " + problem;
            return CommandLineResult::kError;
        }
        settings.game = std::move(content);
    }
    return CommandLineResult::kRun;
}
} // namespace GameServerPeer
