#pragma once
// Typing the player does once a log line holding a text has been printed: N frames after the line, as soon as the
// on-screen keyboard is open, the text goes into it and its done key is pressed. It lets a run fill a field a tap
// opened, however long the screens before it took. Log lines come from any thread; frames count on the main thread.
#include <atomic>
#include <string>

class LogTyping
{
public:
    LogTyping(std::string after, long long frames, std::string text)
        : m_After(std::move(after)), m_Frames(frames), m_Text(std::move(text))
    {
    }
    // Called for each log line.
    void See(const char* line);
    // Called each frame before its input update.
    void DeliverFrame();

private:
    std::string m_After;
    long long m_Frames;
    std::string m_Text;
    std::atomic<bool> m_Seen{false};
    bool m_Done = false;
    long long m_Wait = -1;
};
