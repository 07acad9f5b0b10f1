#include "Classes/Player/LogTap.h"

#include <cstring>

void LogTap::See(const char* line)
{
    if (!m_Seen.load(std::memory_order_relaxed) && strstr(line, m_Text.c_str()) != nullptr)
        m_Seen.store(true, std::memory_order_relaxed);
}

void LogTap::DeliverFrame(OrvelView& view, bool otherFingerDown)
{
    const long long frame = ++m_Frame;
    // Sixty frames a second, as the touch script counts them.
    const double time = static_cast<double>(frame) / 60.0;
    switch (m_Stage)
    {
    case Stage::kWaiting:
        if (!m_Seen.load(std::memory_order_relaxed))
            return;
        m_DownAt = frame + m_Frames;
        m_Stage = Stage::kCounting;
        [[fallthrough]];
    case Stage::kCounting:
        if (frame < m_DownAt || otherFingerDown)
            return;
        m_Finger.Down(view, m_X, m_Y, time);
        m_Stage = Stage::kDown;
        return;
    case Stage::kDown:
        if (m_Drag && frame - m_DownAt <= kDragFrames)
        {
            const double part = static_cast<double>(frame - m_DownAt) / static_cast<double>(kDragFrames);
            m_Finger.Move(view, m_X + (m_EndX - m_X) * part, m_Y + (m_EndY - m_Y) * part, time);
            return;
        }
        m_Finger.Up(view, m_EndX, m_EndY, time);
        m_Stage = Stage::kDone;
        return;
    case Stage::kDone:
        return;
    }
}
