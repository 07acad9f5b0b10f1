#pragma once
// A script of timed touches for the player: one command a line, "frame N down X Y", "frame N move X Y",
// "frame N up X Y" (X and Y in points of the engine view, origin at its top-left corner; the position of
// "up" may be left out), each optionally ending in "finger K" (K from 0, the default, to 4) for several fingers
// at once. Blank lines and lines starting with '#' are skipped. The events of frame N reach the engine just
// before that frame's input update, through the same host entries a window's touches take, every finger that is
// down listed among the view's current touches.
#include <cstdint>
#include <string>
#include <vector>

#include "Classes/Player/SingleFinger.h"

struct TouchScriptEvent
{
    long long frame = 0;
    int32_t phase = 0; // host touch phase: began, moved or ended
    double x = 0, y = 0;
    int line = 0;
    int finger = 0;
};

constexpr int kTouchScriptFingers = 5;

// Reads and checks the script against a view of width x height points. False with one error line ("FILE:LINE:
// what is wrong") in outError for an unreadable file, an unknown verb, a bad number, a position outside the
// view, frames out of order, or a finger moved or lifted while it is not down (or put down twice).
bool ParseTouchScript(const std::string& path, double width, double height, std::vector<TouchScriptEvent>& outEvents,
                      std::string& outError);

class OrvelView;

// Feeds the parsed events to the view frame by frame; the frame count starts at 1 with the first frame.
class TouchScriptPlayer
{
public:
    explicit TouchScriptPlayer(std::vector<TouchScriptEvent> events) : m_Events(std::move(events)) {}
    // Delivers the events of the next frame to the view.
    void DeliverNextFrame(OrvelView& view);
    bool Finished() const { return m_Next >= m_Events.size(); }
    // Some finger is down.
    bool FingerDown() const;

private:
    void Deliver(OrvelView& view, const TouchScriptEvent& event, double time);

    std::vector<TouchScriptEvent> m_Events;
    size_t m_Next = 0;
    long long m_Frame = 0;
    SingleFinger m_Fingers[kTouchScriptFingers];
};
