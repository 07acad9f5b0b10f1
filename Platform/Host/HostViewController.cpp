#include "Platform/Host/HostViewController.h"

#include "Platform/Host/HostNotificationCenter.h"
#include "Platform/Host/SystemLog.h"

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

bool HostViewController::PresentViewController(std::shared_ptr<HostViewController> controller, bool animated,
                                               std::function<void()> completion)
{
    if (!controller || controller.get() == this || controller->m_Presenting != nullptr)
        return false;
    if (m_Presented)
    {
        SystemLog("Attempt to present %s on %s which is already presenting %s\n", controller->GetClass()->GetName().c_str(),
                GetClass()->GetName().c_str(), m_Presented->GetClass()->GetName().c_str());
        return false;
    }
    m_Presented = std::move(controller);
    m_Presented->m_Presenting = this;
    m_LastTransitionAnimated = animated;
    m_Presented->ViewWillAppear(animated);
    m_Presented->ViewDidAppear(animated);
    if (completion)
        completion();
    return true;
}

void HostViewController::DismissViewControllerAnimated(bool animated, std::function<void()> completion)
{
    if (!m_Presented)
    {
        if (m_Presenting != nullptr)
            m_Presenting->DismissViewControllerAnimated(animated, std::move(completion));
        return;
    }
    // Kept until the callbacks are done: the dismissed controller may be released by its owner meanwhile.
    std::shared_ptr<HostViewController> dismissed = std::move(m_Presented);
    m_Presented.reset();
    m_LastTransitionAnimated = animated;
    dismissed->m_Presenting = nullptr;
    dismissed->ViewWillDisappear(animated);
    dismissed->ViewDidDisappear(animated);
    if (completion)
        completion();
}

HostViewController::~HostViewController()
{
    if (m_Presented)
        m_Presented->m_Presenting = nullptr;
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
