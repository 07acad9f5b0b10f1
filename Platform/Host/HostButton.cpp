#include "Platform/Host/HostButton.h"

namespace host
{
HostClass* HostButton::StaticClass()
{
    static HostClass* const cls = RegisterHostClass("UIButton", HostView::StaticClass());
    return cls;
}

HostButton::HostButton(int buttonType, const HostRect& frame)
    : HostView({frame.width, frame.height}, StaticClass()), m_ButtonType(buttonType)
{
    SetFrame(frame);
}

std::string HostButton::GetTitle(unsigned state) const
{
    auto found = m_Titles.find(state);
    if (found == m_Titles.end())
        found = m_Titles.find(kHostControlStateNormal);
    return found != m_Titles.end() ? found->second : std::string();
}

void HostButton::AddTarget(std::function<void()> action, unsigned eventMask)
{
    if (action)
        m_Targets.push_back({std::move(action), eventMask});
}

void HostButton::SendActionsForControlEvents(unsigned events)
{
    // An action may remove the button or add targets: run the ones there were.
    const std::shared_ptr<HostObject> keep = weak_from_this().lock();
    const std::vector<Target> targets = m_Targets;
    for (const Target& target : targets)
        if ((target.events & events) != 0)
            target.action();
}
} // namespace host
