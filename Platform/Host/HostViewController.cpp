#include "Platform/Host/HostViewController.h"

#include "Platform/Host/HostNotificationCenter.h"

namespace host
{
HostClass* HostViewController::StaticClass()
{
    static HostClass* const cls = RegisterHostClass("UIViewController", nullptr);
    return cls;
}

HostViewController::HostViewController(HostClass* hostClass) : HostObject(hostClass != nullptr ? hostClass : StaticClass())
{
}

unsigned HostViewController::SupportedInterfaceOrientations()
{
    return static_cast<unsigned>(Send("supportedInterfaceOrientations", 0, kHostDefaultOrientationMask));
}

bool HostViewController::ShouldAutorotate()
{
    return Send("shouldAutorotate", 0, 1) != 0;
}

bool HostViewController::PrefersStatusBarHidden()
{
    return Send("prefersStatusBarHidden", 0, 0) != 0;
}

int HostViewController::PreferredStatusBarStyle()
{
    return static_cast<int>(Send("preferredStatusBarStyle", 0, 0));
}

HostApplication& HostApplication::Shared()
{
    static HostApplication application;
    return application;
}

void HostApplication::Reset()
{
    *this = HostApplication();
}

void HostApplication::RotateDevice(int orientation)
{
    m_DeviceOrientation = orientation;
    if (m_GeneratingOrientation)
        HostNotificationCenter::DefaultCenter().PostNotification(kHostDeviceOrientationDidChangeNotification, nullptr);
    AttemptRotationToDeviceOrientation();
}

void HostApplication::AttemptRotationToDeviceOrientation()
{
    HostViewController* controller = m_KeyWindow != nullptr ? m_KeyWindow->GetRootViewController() : nullptr;
    const int target = m_DeviceOrientation;
    if (controller == nullptr || target < 1 || target > 4 || controller->GetInterfaceOrientation() == target)
        return;
    if (!controller->ShouldAutorotate() || (controller->SupportedInterfaceOrientations() & InterfaceOrientationMaskBit(target)) == 0)
        return;
    const int from = controller->GetInterfaceOrientation();
    controller->WillRotateToInterfaceOrientation(target, 0.3);
    controller->SetInterfaceOrientation(target);
    m_StatusBarOrientation = target;
    controller->DidRotateFromInterfaceOrientation(from);
}

void HostApplication::AdoptSupportedOrientation(HostViewController& controller)
{
    const unsigned mask = controller.SupportedInterfaceOrientations();
    int orientation = m_StatusBarOrientation;
    if ((mask & InterfaceOrientationMaskBit(orientation)) == 0)
    {
        for (int candidate = 1; candidate <= 4; ++candidate)
            if (mask & InterfaceOrientationMaskBit(candidate))
            {
                orientation = candidate;
                break;
            }
    }
    controller.SetInterfaceOrientation(orientation);
    m_StatusBarOrientation = orientation;
}
} // namespace host
