#pragma once
// Touches as the host delivers them to the engine: each touch knows the view it hit, its location and
// previous location in window points, its phase, tap count and timestamp. Views are seen through
// TouchView (frame in window points); a batch and the event's allTouches are plain sets of touch
// pointers, compared by identity. Tests inject touches directly.
#include <cstddef>
#include <cstdint>

namespace host
{
struct HostPoint
{
    double x, y;
};

struct HostRect
{
    double x, y, width, height;
};

// A view as touch intake sees it: the conversion of window points into its own coordinates and the
// size of its bounds in points.
class TouchView
{
public:
    TouchView(double x, double y, double width, double height) : m_X(x), m_Y(y), m_Width(width), m_Height(height) {}
    virtual ~TouchView() = default;

    virtual HostPoint ConvertFromWindow(HostPoint point) const { return {point.x - m_X, point.y - m_Y}; }
    virtual HostPoint BoundsSize() const { return {m_Width, m_Height}; }
    void SetFrame(double x, double y, double width, double height)
    {
        m_X = x;
        m_Y = y;
        m_Width = width;
        m_Height = height;
    }
    double X() const { return m_X; }
    double Y() const { return m_Y; }
    double Width() const { return m_Width; }
    double Height() const { return m_Height; }
    bool IsMultipleTouchEnabled() const { return m_MultipleTouch; }
    void SetMultipleTouchEnabled(bool enabled) { m_MultipleTouch = enabled; }

private:
    double m_X, m_Y, m_Width, m_Height;
    bool m_MultipleTouch = true;
};

// Touch phases in the host's numbering.
enum HostTouchPhase : int32_t
{
    kHostTouchBegan = 0,
    kHostTouchMoved = 1,
    kHostTouchStationary = 2,
    kHostTouchEnded = 3,
    kHostTouchCancelled = 4,
};

class HostTouch
{
public:
    HostPoint LocationInView(const TouchView& in) const { return in.ConvertFromWindow(windowLocation); }
    HostPoint PreviousLocationInView(const TouchView& in) const { return in.ConvertFromWindow(previousWindowLocation); }

    const TouchView* view = nullptr;
    HostPoint windowLocation = {0, 0};
    HostPoint previousWindowLocation = {0, 0};
    int32_t phase = kHostTouchBegan;
    int32_t tapCount = 1;
    double timestamp = 0.0;

    // Moves the touch in window points, keeping the previous location, with a new phase and time.
    void MoveTo(double x, double y, int32_t newPhase, double time)
    {
        previousWindowLocation = windowLocation;
        windowLocation = {x, y};
        phase = newPhase;
        timestamp = time;
    }
};

// A set of touches (a handler's batch or an event's allTouches); it does not own them.
struct HostTouchSet
{
    HostTouch* const* touches = nullptr;
    size_t count = 0;

    bool Contains(const HostTouch* touch) const
    {
        for (size_t i = 0; i < count; i++)
            if (touches[i] == touch)
                return true;
        return false;
    }
};
} // namespace host
