#include "Classes/Player/TouchScript.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "Classes/UI/OrvelView.h"
#include "Platform/Host/HostTouch.h"

namespace
{
bool ParseNumber(const std::string& text, double& out)
{
    char* end = nullptr;
    errno = 0;
    out = strtod(text.c_str(), &end);
    return errno == 0 && end != text.c_str() && *end == '\0' && out == out; // NaN refused
}

bool ParseFrame(const std::string& text, long long& out)
{
    char* end = nullptr;
    errno = 0;
    out = strtoll(text.c_str(), &end, 10);
    return errno == 0 && end != text.c_str() && *end == '\0' && out >= 1;
}
} // namespace

bool ParseTouchScript(const std::string& path, double width, double height, std::vector<TouchScriptEvent>& outEvents,
                      std::string& outError)
{
    outEvents.clear();
    std::ifstream in(path);
    if (!in)
    {
        outError = path + ": cannot read the touch script";
        return false;
    }
    auto fail = [&](int line, const std::string& what) {
        outError = path + ":" + std::to_string(line) + ": " + what;
        outEvents.clear();
        return false;
    };
    std::string text;
    int line = 0;
    bool down = false;
    long long lastFrame = 0;
    while (std::getline(in, text))
    {
        ++line;
        std::istringstream words(text);
        std::vector<std::string> parts;
        for (std::string word; words >> word;)
            parts.push_back(word);
        if (parts.empty() || parts[0][0] == '#')
            continue;
        TouchScriptEvent event;
        event.line = line;
        if (parts[0] != "frame" || parts.size() < 3)
            return fail(line, "expected \"frame N down|move|up X Y\", got \"" + text + "\"");
        if (!ParseFrame(parts[1], event.frame))
            return fail(line, "the frame must be a number from 1, not \"" + parts[1] + "\"");
        if (event.frame < lastFrame)
            return fail(line, "frame " + parts[1] + " is out of order: it follows frame " + std::to_string(lastFrame));
        const std::string& verb = parts[2];
        if (verb == "down")
            event.phase = host::kHostTouchBegan;
        else if (verb == "move")
            event.phase = host::kHostTouchMoved;
        else if (verb == "up")
            event.phase = host::kHostTouchEnded;
        else
            return fail(line, "unknown verb \"" + verb + "\" (down, move or up)");
        const bool positionOptional = event.phase == host::kHostTouchEnded && parts.size() == 3;
        if (!positionOptional)
        {
            if (parts.size() != 5 || !ParseNumber(parts[3], event.x) || !ParseNumber(parts[4], event.y))
                return fail(line, "\"" + verb + "\" wants a position X Y in points");
            if (event.x < 0 || event.y < 0 || event.x > width || event.y > height)
                return fail(line, "position (" + parts[3] + ", " + parts[4] + ") lies outside the " + std::to_string(static_cast<int>(width)) +
                                      " x " + std::to_string(static_cast<int>(height)) + " view");
        }
        else if (!outEvents.empty())
        {
            event.x = outEvents.back().x;
            event.y = outEvents.back().y;
        }
        if (event.phase == host::kHostTouchBegan && down)
            return fail(line, "the finger is already down");
        if (event.phase != host::kHostTouchBegan && !down)
            return fail(line, "\"" + verb + "\" while the finger is not down");
        down = event.phase != host::kHostTouchEnded;
        lastFrame = event.frame;
        outEvents.push_back(event);
    }
    return true;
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
