#include "Classes/Player/SingleFinger.h"

#include <algorithm>
#include <vector>

#include "Classes/UI/OrvelView.h"

namespace
{
// The touches of every finger down now, in the order they went down (main thread only, as touches are). Never
// destroyed: fingers held by other statics (the touch script, the taps) let go of it as the process exits.
std::vector<host::HostTouch*>& FingersDown()
{
    static std::vector<host::HostTouch*>* const down = new std::vector<host::HostTouch*>();
    return *down;
}

host::HostTouchSet AllFingersDown()
{
    const std::vector<host::HostTouch*>& down = FingersDown();
    return host::HostTouchSet{down.data(), down.size()};
}

void ForgetFinger(host::HostTouch* touch)
{
    std::vector<host::HostTouch*>& down = FingersDown();
    down.erase(std::remove(down.begin(), down.end(), touch), down.end());
}
} // namespace

SingleFinger::~SingleFinger()
{
    ForgetFinger(&m_Touch);
}

void SingleFinger::Down(OrvelView& view, double x, double y, double time)
{
    if (m_Down)
        return;
    host::HostTouch* touch = &m_Touch;
    const host::HostTouchSet set{&touch, 1};
    m_Touch.view = &view.touchView();
    m_Touch.windowLocation = m_Touch.previousWindowLocation = {x, y};
    m_Touch.phase = host::kHostTouchBegan;
    m_Touch.timestamp = time;
    m_Down = true;
    FingersDown().push_back(touch);
    view.touchesBegan(set, AllFingersDown());
}

void SingleFinger::Move(OrvelView& view, double x, double y, double time)
{
    if (!m_Down)
        return;
    host::HostTouch* touch = &m_Touch;
    const host::HostTouchSet set{&touch, 1};
    m_Touch.MoveTo(x, y, host::kHostTouchMoved, time);
    view.touchesMoved(set, AllFingersDown());
}

void SingleFinger::Up(OrvelView& view, double x, double y, double time)
{
    if (!m_Down)
        return;
    host::HostTouch* touch = &m_Touch;
    const host::HostTouchSet set{&touch, 1};
    m_Touch.MoveTo(x, y, host::kHostTouchEnded, time);
    m_Down = false;
    // The ending touch is still among the view's touches in its own batch, as the system lists it.
    view.touchesEnded(set, AllFingersDown());
    ForgetFinger(touch);
}
