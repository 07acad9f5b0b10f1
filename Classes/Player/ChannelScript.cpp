#include "Classes/Player/ChannelScript.h"

#include <cstdio>
#include <cstring>
#include <iterator>

#include "Classes/Player/FrameScript.h"
#include "Classes/Player/PlayerLog.h"
#include "Platform/Channel/Channel.h"
#include "Runtime/Input/ScriptMessageQueue.h"
#include "Runtime/Utilities/Log.h"

namespace
{
// The root object of the game and its seven client entries, in its order (the third takes the social response).
constexpr char kChannelRootObject[] = "AppRoot";
constexpr const char* kChannelEntryMethods[] = {"OnClientReady",   "OnSignInResult",  nullptr,          "OnPaymentResult",
                                                "OnPaymentCancelled", "OnPaymentFailed", "OnSignInResultAlt"};

bool ParseChannelInt(const std::string& text, int32_t& out)
{
    double value = 0.0;
    if (!ParseFrameScriptNumber(text, value) || value != static_cast<double>(static_cast<int32_t>(value)))
        return false;
    out = static_cast<int32_t>(value);
    return true;
}
} // namespace

const char* ChannelScriptEntryMethod(int32_t entry)
{
    if (entry < 1 || entry > static_cast<int32_t>(std::size(kChannelEntryMethods)))
        return nullptr;
    return kChannelEntryMethods[entry - 1];
}

bool ParseChannelScript(const std::string& path, std::vector<ChannelScriptCommand>& outCommands, std::string& outError)
{
    outCommands.clear();
    auto parseLine = [&](const FrameScriptLine& line) -> std::string {
        const std::string& verb = line.words[2];
        ChannelScriptCommand command;
        command.frame = line.frame;
        command.afterLog = line.afterLog;
        if (verb == "entry")
        {
            if (line.words.size() < 4 || !ParseChannelInt(line.words[3], command.entry) ||
                ChannelScriptEntryMethod(command.entry) == nullptr)
                return "\"entry\" wants a one-text entry of the root: 1, 2, 4, 5, 6 or 7";
            command.text = FrameScriptTextAfter(line, 4);
            if (command.text.size() > channel::kMaxResultBytes)
                return "the result text has more than " + std::to_string(channel::kMaxResultBytes) + " bytes";
        }
        else if (verb == "social")
        {
            command.social = true;
            if (line.words.size() < 6 || !ParseChannelInt(line.words[3], command.requestId) ||
                !ParseChannelInt(line.words[4], command.state) || !ParseChannelInt(line.words[5], command.platform))
                return "\"social\" wants a request id, a state and a platform (whole numbers)";
            for (size_t i = 6; i < line.words.size(); ++i)
            {
                const size_t equals = line.words[i].find('=');
                if (equals == std::string::npos || equals == 0)
                    return "a social value is KEY=VALUE, got \"" + line.words[i] + "\"";
                command.values.emplace_back(line.words[i].substr(0, equals), line.words[i].substr(equals + 1));
            }
        }
        else
            return "unknown command \"" + verb + "\" (entry or social)";
        outCommands.push_back(std::move(command));
        return std::string();
    };
    if (ReadFrameScript(path, "channel", "frame N entry K TEXT|social ID STATE PLATFORM KEY=VALUE...", parseLine, outError,
                        true))
        return true;
    outCommands.clear();
    return false;
}

ChannelScriptPlayer::ChannelScriptPlayer(std::vector<ChannelScriptCommand> commands)
    : m_Commands(std::move(commands)), m_Seen(std::make_unique<std::atomic<bool>[]>(m_Commands.size())),
      m_DueAt(m_Commands.size(), 0)
{
    channel::SetSender(&OrvelSendMessage);
}

void ChannelScriptPlayer::See(const char* line)
{
    for (size_t i = 0; i < m_Commands.size(); ++i)
    {
        const std::string& text = m_Commands[i].afterLog;
        if (!text.empty() && !m_Seen[i].load(std::memory_order_relaxed) && strstr(line, text.c_str()) != nullptr)
            m_Seen[i].store(true, std::memory_order_relaxed);
    }
}

void ChannelScriptPlayer::DeliverNextFrame()
{
    ++m_Frame;
    char when[64];
    for (; m_Next < m_Commands.size(); ++m_Next)
    {
        ChannelScriptCommand& command = m_Commands[m_Next];
        if (!command.afterLog.empty())
            continue;
        if (command.frame > m_Frame)
            break;
        snprintf(when, sizeof(when), "at frame %lld", m_Frame);
        Deliver(command, when);
    }
    // The frames after a log line count from the frame that first sees it, as a tap after a log line does.
    for (size_t i = 0; i < m_Commands.size(); ++i)
    {
        ChannelScriptCommand& command = m_Commands[i];
        if (command.afterLog.empty() || m_DueAt[i] < 0)
            continue;
        if (m_DueAt[i] == 0 && m_Seen[i].load(std::memory_order_relaxed))
            m_DueAt[i] = m_Frame + command.frame;
        if (m_DueAt[i] == 0 || m_Frame < m_DueAt[i])
            continue;
        m_DueAt[i] = -1;
        snprintf(when, sizeof(when), "at frame %lld, %lld after its log line", m_Frame, command.frame);
        Deliver(command, when);
    }
}

// The delivery lines go through the engine's console, as the game's do, so that --stop-after-log and a later report
// may wait for one.
void ChannelScriptPlayer::Deliver(ChannelScriptCommand& command, const char* when)
{
    if (command.social)
    {
        LogToConsole("Channel script %s: social response %d, state %d, platform %d, %zu values\n", when, command.requestId,
                      command.state, command.platform, command.values.size());
        channel::PostSocialResponse({command.requestId, command.state, command.platform, std::move(command.values)});
        return;
    }
    const char* method = ChannelScriptEntryMethod(command.entry);
    std::string error;
    if (!channel::PostResult(kChannelRootObject, method, command.text, error))
        PlayerLogError("orvel-player: channel script %s: %s\n", when, error.c_str());
    else
        LogToConsole("Channel script %s: entry %d (%s), %zu bytes\n", when, command.entry, method, command.text.size());
}
