#pragma once
// The system's button: a view of a button type with a title per control state, and actions sent for the
// control events they were added for. Nothing is drawn; a test (or the player) taps it by sending its events.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Platform/Host/HostView.h"

namespace host
{
// Control states and events in the system's numbering.
enum : unsigned
{
    kHostControlStateNormal = 0,
    kHostControlEventTouchUpInside = 1u << 6,
};

// Button types in the system's numbering.
enum : int
{
    kHostButtonTypeCustom = 0,
    kHostButtonTypeRoundedRect = 1,
};

class HostButton : public HostView
{
public:
    // Registered as "UIButton".
    static HostClass* StaticClass();
    HostButton(int buttonType, const HostRect& frame);

    int GetButtonType() const { return m_ButtonType; }
    HostRect GetFrame() const { return GetHostViewFrame(*this); }
    void SetFrame(const HostRect& frame) { SetHostViewFrame(*this, frame); }
    void SetTitle(const std::string& title, unsigned state) { m_Titles[state] = title; }
    // The title for the state, falling back on the normal state's.
    std::string GetTitle(unsigned state) const;
    float backgroundColor[4] = {0, 0, 0, 0};

    // The action runs for any of the events in the mask.
    void AddTarget(std::function<void()> action, unsigned eventMask);
    void RemoveAllTargets() { m_Targets.clear(); }
    void SendActionsForControlEvents(unsigned events);

private:
    struct Target
    {
        std::function<void()> action;
        unsigned events;
    };
    int m_ButtonType;
    std::map<unsigned, std::string> m_Titles;
    std::vector<Target> m_Targets;
};
} // namespace host
