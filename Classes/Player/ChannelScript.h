#pragma once
// A script of what the outside sign-in, payment and social clients report, one command a line:
//   frame N entry K TEXT                                a result text (the rest of the line) to the root's K-th
//                                                       one-text entry (1, 2, 4, 5, 6 or 7, in the root's order)
//   frame N social ID STATE PLATFORM [KEY=VALUE...]    a response of the social client with its values
//   after-log "TEXT" N entry K TEXT | social ...        either, N frames after the first log line holding TEXT
//                                                       (the way to wait for a server's answer at any pace)
// The texts go through the native-to-script message queue, as a client on another thread would post them. The
// player logs each delivery by entry and size, never the text: result texts carry credentials.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct ChannelScriptCommand
{
    long long frame = 0;  // the frame, or the frames after the log line
    std::string afterLog; // the log line's text the command waits for (empty: a frame-numbered command)
    bool social = false;
    int32_t entry = 0;  // the root's entry by position
    std::string text;   // the result text
    int32_t requestId = 0, state = 0, platform = 0;
    std::vector<std::pair<std::string, std::string>> values;
};

// The root's method at a one-text entry's position, or null for a position without one.
const char* ChannelScriptEntryMethod(int32_t entry);

// Reads and checks the script. False with one error line ("FILE:LINE: what is wrong").
bool ParseChannelScript(const std::string& path, std::vector<ChannelScriptCommand>& outCommands, std::string& outError);

class ChannelScriptPlayer
{
public:
    // Installs the native-to-script message queue as the clients' way into the scripts.
    explicit ChannelScriptPlayer(std::vector<ChannelScriptCommand> commands);
    // Called for each log line, from any thread.
    void See(const char* line);
    // Posts the next frame's reports.
    void DeliverNextFrame();

private:
    void Deliver(ChannelScriptCommand& command, const char* when);

    std::vector<ChannelScriptCommand> m_Commands;
    size_t m_Next = 0; // the next frame-numbered command
    long long m_Frame = 0;
    // Of each command that waits for a log line: whether the line has come, and the frame it is due at (0 until
    // the line has come, -1 once delivered).
    std::unique_ptr<std::atomic<bool>[]> m_Seen;
    std::vector<long long> m_DueAt;
};
