#pragma once
// One finger on the engine view, driven by the player (a touch script, a tap after a log line or a window's
// pointer): each change is a batch of one touch handed to the view's touch handlers, as the system hands its
// touches in. Every batch lists all the fingers down at the time among the view's touches, whichever source holds
// them: a finger one source left out would be taken by the engine for a stale touch and cancelled.
#include "Platform/Host/HostTouch.h"

class OrvelView;

class SingleFinger
{
public:
    SingleFinger() = default;
    SingleFinger(const SingleFinger&) = delete;
    SingleFinger& operator=(const SingleFinger&) = delete;
    ~SingleFinger();

    // Positions are in points from the view's top-left corner, times in seconds. A finger already down
    // ignores Down; one that is not down ignores Move and Up.
    void Down(OrvelView& view, double x, double y, double time);
    void Move(OrvelView& view, double x, double y, double time);
    void Up(OrvelView& view, double x, double y, double time);
    bool IsDown() const { return m_Down; }

private:
    host::HostTouch m_Touch;
    bool m_Down = false;
};
