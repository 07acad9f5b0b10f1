#include "Classes/Player/SingleFinger.h"

#include "Classes/UI/OrvelView.h"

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
    view.touchesBegan(set, set);
}

void SingleFinger::Move(OrvelView& view, double x, double y, double time)
{
    if (!m_Down)
        return;
    host::HostTouch* touch = &m_Touch;
    const host::HostTouchSet set{&touch, 1};
    m_Touch.MoveTo(x, y, host::kHostTouchMoved, time);
    view.touchesMoved(set, set);
}

void SingleFinger::Up(OrvelView& view, double x, double y, double time)
{
    if (!m_Down)
        return;
    host::HostTouch* touch = &m_Touch;
    const host::HostTouchSet set{&touch, 1};
    m_Touch.MoveTo(x, y, host::kHostTouchEnded, time);
    m_Down = false;
    view.touchesEnded(set, set);
}
