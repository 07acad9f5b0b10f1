#pragma once
// A tap the player makes once a log line holding a text has been printed: the finger goes down N frames after the
// line and up the frame after, at a point of the engine view; a drag goes down there, moves to its end point over
// kDragFrames frames and goes up there the frame after. It lets a run tap a control once when a screen has
// come up, however long the screens before it took. Log lines come from any thread; the frames are counted on
// the main thread.
#include <atomic>
#include <string>

#include "Classes/Player/SingleFinger.h"

class OrvelView;

class LogTap
{
public:
    static constexpr long long kDragFrames = 20;

    LogTap(std::string text, long long frames, double x, double y)
        : m_Text(std::move(text)), m_Frames(frames), m_X(x), m_Y(y), m_EndX(x), m_EndY(y)
    {
    }
    LogTap(std::string text, long long frames, double x, double y, double endX, double endY)
        : m_Text(std::move(text)), m_Frames(frames), m_X(x), m_Y(y), m_EndX(endX), m_EndY(endY), m_Drag(true)
    {
    }
    // Called for each log line.
    void See(const char* line);
    // Called each frame before its input update; the tap waits while the other finger is down.
    void DeliverFrame(OrvelView& view, bool otherFingerDown);
    bool Done() const { return m_Stage == Stage::kDone; }
    bool Inside(double width, double height) const
    {
        return m_X >= 0 && m_Y >= 0 && m_X <= width && m_Y <= height && m_EndX >= 0 && m_EndY >= 0 && m_EndX <= width &&
               m_EndY <= height;
    }

private:
    enum class Stage
    {
        kWaiting,
        kCounting,
        kDown,
        kDone
    };
    std::string m_Text;
    long long m_Frames;
    double m_X, m_Y, m_EndX, m_EndY;
    bool m_Drag = false;
    std::atomic<bool> m_Seen{false};
    Stage m_Stage = Stage::kWaiting;
    long long m_Frame = 0;
    long long m_DownAt = 0;
    SingleFinger m_Finger;
};
