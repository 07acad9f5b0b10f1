#pragma once
// A screen shot the player saves once a log line holding a text has been printed, N frames after the line. Each
// waits for its own text, so a run can picture every screen it comes to (--shot-after-log, given once a screen).
// Log lines come from any thread; the frames are counted on the main thread.
#include <atomic>
#include <cstring>
#include <string>

class LogShot
{
public:
    LogShot(std::string file, std::string text, long long frames)
        : m_File(std::move(file)), m_Text(std::move(text)), m_Frames(frames)
    {
    }
    // Called for each log line.
    void See(const char* line)
    {
        if (!m_Seen.load() && std::strstr(line, m_Text.c_str()) != nullptr)
            m_Seen.store(true);
    }
    // Called each frame: whether the shot is due now (once).
    bool Due()
    {
        if (m_Taken || !m_Seen.load())
            return false;
        if (m_Counted++ < m_Frames)
            return false;
        m_Taken = true;
        return true;
    }
    const std::string& File() const { return m_File; }

private:
    std::string m_File;
    std::string m_Text;
    long long m_Frames;
    std::atomic<bool> m_Seen{false};
    long long m_Counted = 0;
    bool m_Taken = false;
};
