#include "Classes/Player/TouchScript.h"

#include "Classes/Player/FrameScript.h"
#include "Classes/UI/OrvelView.h"
#include "Platform/Host/HostTouch.h"

bool ParseTouchScript(const std::string& path, double width, double height, std::vector<TouchScriptEvent>& outEvents,
                      std::string& outError)
{
    outEvents.clear();
    bool down[kTouchScriptFingers] = {};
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
        size_t count = parts.size();
        if (count >= 5 && parts[count - 2] == "finger")
        {
            double finger = 0;
            if (!ParseFrameScriptNumber(parts[count - 1], finger) || finger < 0 || finger >= kTouchScriptFingers ||
                finger != static_cast<int>(finger))
                return "\"finger\" wants a number from 0 to " + std::to_string(kTouchScriptFingers - 1);
            event.finger = static_cast<int>(finger);
            count -= 2;
        }
        const bool positionOptional = event.phase == host::kHostTouchEnded && count == 3;
        if (!positionOptional)
        {
            if (count != 5 || !ParseFrameScriptNumber(parts[3], event.x) || !ParseFrameScriptNumber(parts[4], event.y))
                return "\"" + verb + "\" wants a position X Y in points";
            if (event.x < 0 || event.y < 0 || event.x > width || event.y > height)
                return "position (" + parts[3] + ", " + parts[4] + ") lies outside the " +
                       std::to_string(static_cast<int>(width)) + " x " + std::to_string(static_cast<int>(height)) + " view";
        }
        else
            for (auto it = outEvents.rbegin(); it != outEvents.rend(); ++it)
                if (it->finger == event.finger)
                {
                    event.x = it->x;
                    event.y = it->y;
                    break;
                }
        if (event.phase == host::kHostTouchBegan && down[event.finger])
            return "the finger is already down";
        if (event.phase != host::kHostTouchBegan && !down[event.finger])
            return "\"" + verb + "\" while the finger is not down";
        down[event.finger] = event.phase != host::kHostTouchEnded;
        outEvents.push_back(event);
        return std::string();
    };
    if (ReadFrameScript(path, "touch", "frame N down|move|up X Y [finger K]", parseLine, outError))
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
        Deliver(view, event, time);
    }
}

bool TouchScriptPlayer::FingerDown() const
{
    for (const SingleFinger& finger : m_Fingers)
        if (finger.IsDown())
            return true;
    return false;
}

// One touch a batch, as the system hands them in (every finger down, of any source, among the view's touches).
void TouchScriptPlayer::Deliver(OrvelView& view, const TouchScriptEvent& event, double time)
{
    SingleFinger& finger = m_Fingers[event.finger];
    if (event.phase == host::kHostTouchBegan)
        finger.Down(view, event.x, event.y, time);
    else if (event.phase == host::kHostTouchMoved)
        finger.Move(view, event.x, event.y, time);
    else
        finger.Up(view, event.x, event.y, time);
}
