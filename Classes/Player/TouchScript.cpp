#include "Classes/Player/TouchScript.h"

#include "Classes/Player/FrameScript.h"
#include "Classes/UI/OrvelView.h"
#include "Platform/Host/HostTouch.h"

bool ParseTouchScript(const std::string& path, double width, double height, std::vector<TouchScriptEvent>& outEvents,
                      std::string& outError)
{
    outEvents.clear();
    bool down = false;
    auto parseLine = [&](const FrameScriptLine& command) -> std::string {
        const std::vector<std::string>& parts = command.words;
        TouchScriptEvent event;
        event.line = command.line;
        event.frame = command.frame;
        const std::string& verb = parts[2];
        if (verb == "down")
            event.phase = host::kHostTouchBegan;
        else if (verb == "move")
            event.phase = host::kHostTouchMoved;
        else if (verb == "up")
            event.phase = host::kHostTouchEnded;
        else
            return "unknown verb \"" + verb + "\" (down, move or up)";
        const bool positionOptional = event.phase == host::kHostTouchEnded && parts.size() == 3;
        if (!positionOptional)
        {
            if (parts.size() != 5 || !ParseFrameScriptNumber(parts[3], event.x) || !ParseFrameScriptNumber(parts[4], event.y))
                return "\"" + verb + "\" wants a position X Y in points";
            if (event.x < 0 || event.y < 0 || event.x > width || event.y > height)
                return "position (" + parts[3] + ", " + parts[4] + ") lies outside the " +
                       std::to_string(static_cast<int>(width)) + " x " + std::to_string(static_cast<int>(height)) + " view";
        }
        else if (!outEvents.empty())
        {
            event.x = outEvents.back().x;
            event.y = outEvents.back().y;
        }
        if (event.phase == host::kHostTouchBegan && down)
            return "the finger is already down";
        if (event.phase != host::kHostTouchBegan && !down)
            return "\"" + verb + "\" while the finger is not down";
        down = event.phase != host::kHostTouchEnded;
        outEvents.push_back(event);
        return std::string();
    };
    if (ReadFrameScript(path, "touch", "frame N down|move|up X Y", parseLine, outError))
        return true;
    outEvents.clear();
    return false;
}

void TouchScriptPlayer::DeliverNextFrame(OrvelView& view)
{
    ++m_Frame;
    for (; m_Next < m_Events.size() && m_Events[m_Next].frame <= m_Frame; ++m_Next)
    {
        const TouchScriptEvent& event = m_Events[m_Next];
        // Sixty frames a second.
        const double time = static_cast<double>(m_Frame) / 60.0;
        if (event.phase == host::kHostTouchBegan)
            m_Finger.Down(view, event.x, event.y, time);
        else if (event.phase == host::kHostTouchMoved)
            m_Finger.Move(view, event.x, event.y, time);
        else
            m_Finger.Up(view, event.x, event.y, time);
    }
}
