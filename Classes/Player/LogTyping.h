#pragma once
// Typing the player does once a log line holding a text has been printed: N frames after the line, as soon as the
// on-screen keyboard is open, the text goes into it and its done key is pressed; or a key goes down N frames after
// the line and up the frame after, as the keyboard script's keys go. It lets a run fill a field a tap opened, or
// press a key once a screen has come up, however long the screens and the server's answers before it took. Log
// lines come from any thread; frames count on the main thread.
#include <atomic>
#include <cstdint>
#include <string>

class LogTyping
{
public:
    LogTyping(std::string after, long long frames, std::string text)
        : m_After(std::move(after)), m_Frames(frames), m_Text(std::move(text))
    {
    }
    LogTyping(std::string after, long long frames, int32_t keyCode)
        : m_After(std::move(after)), m_Frames(frames), m_KeyCode(keyCode)
    {
    }
    // Called for each log line.
    void See(const char* line);
    // Called each frame before its input update.
    void DeliverFrame();

private:
    // The key's down and, the frame after, its up; true once it is up.
    bool PressKey();

    std::string m_After;
    long long m_Frames;
    std::string m_Text;
    int32_t m_KeyCode = 0; // 0: the text is typed into the on-screen keyboard
    std::atomic<bool> m_Seen{false};
    bool m_Done = false, m_KeyDown = false;
    long long m_Wait = -1;
};
