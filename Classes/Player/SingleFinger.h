#pragma once
// One finger on the engine view, driven by the player (a touch script or a window's pointer): each change is a
// batch of one touch handed to the view's touch handlers, as the system hands its touches in.
#include "Platform/Host/HostTouch.h"

class OrvelView;

class SingleFinger
{
public:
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
