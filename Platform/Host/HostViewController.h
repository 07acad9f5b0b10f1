#pragma once
// View controllers and the application object of the host's user-interface layer. A controller manages
// one view and an interface orientation (1 portrait, 2 portrait upside down, 3 and 4 the landscapes); the
// orientations it supports and whether it rotates are answered by methods of its class
// ("supportedInterfaceOrientations", "shouldAutorotate"), which may be added at run time. Rotating the
// device (tests drive it) rotates the key window's root controller when it allows it, with the
// will-rotate and did-rotate callbacks around the change.
#include <cstdint>
#include <functional>
#include <memory>

#include "Platform/Host/HostClasses.h"
#include "Platform/Host/HostView.h"

namespace host
{
// Orientation-mask bit of an interface orientation (1 << orientation).
inline unsigned InterfaceOrientationMaskBit(int orientation) { return orientation >= 1 && orientation <= 4 ? 1u << orientation : 0u; }
// All orientations but upside down: what a controller supports when its class says nothing.
constexpr unsigned kHostDefaultOrientationMask = 2u | 8u | 16u;

class HostViewController : public HostObject
{
public:
    // Registered as "UIViewController".
    static HostClass* StaticClass();
    explicit HostViewController(HostClass* hostClass = nullptr);
    ~HostViewController() override;

    HostView* GetView() const { return m_View.get(); }
    const std::shared_ptr<HostView>& GetViewPtr() const { return m_View; }
    void SetView(std::shared_ptr<HostView> view) { m_View = std::move(view); }
    int GetInterfaceOrientation() const { return m_Orientation; }
    void SetInterfaceOrientation(int orientation) { m_Orientation = orientation; }
    void SetWantsFullScreenLayout(bool wants) { m_WantsFullScreenLayout = wants; }
    bool GetWantsFullScreenLayout() const { return m_WantsFullScreenLayout; }

    // Answered through the class's methods, with the system defaults when it has none.
    unsigned SupportedInterfaceOrientations();
    bool ShouldAutorotate();
    bool PrefersStatusBarHidden();
    int PreferredStatusBarStyle();

    virtual void WillRotateToInterfaceOrientation(int /*orientation*/, double /*duration*/) {}
    virtual void DidRotateFromInterfaceOrientation(int /*fromOrientation*/) {}
    virtual void ViewWillAppear(bool /*animated*/) {}
    virtual void ViewDidAppear(bool /*animated*/) {}
    virtual void ViewWillDisappear(bool /*animated*/) {}
    virtual void ViewDidDisappear(bool /*animated*/) {}

    // Modal presentation: the controller shows another over itself, which it keeps until dismissed. One
    // at a time: presenting while one is shown is refused (logged, false) and the completion does not run.
    bool PresentViewController(std::shared_ptr<HostViewController> controller, bool animated, std::function<void()> completion);
    // Dismisses what this controller presents or, when it presents nothing, itself from its presenter.
    void DismissViewControllerAnimated(bool animated, std::function<void()> completion);
    HostViewController* GetPresentedViewController() const { return m_Presented.get(); }
    HostViewController* GetPresentingViewController() const { return m_Presenting; }
    // Whether the last presentation or dismissal here was animated (tests).
    bool LastTransitionAnimated() const { return m_LastTransitionAnimated; }

private:
    std::shared_ptr<HostViewController> m_Presented;
    HostViewController* m_Presenting = nullptr; // the presenter keeps this controller, not the other way
    bool m_LastTransitionAnimated = false;
    std::shared_ptr<HostView> m_View;
    int m_Orientation = 1;
    bool m_WantsFullScreenLayout = false;
};

// The application: key window, status bar, device orientation and the views' animation switch.
class HostApplication
{
public:
    static HostApplication& Shared();
    // Back to launch state (tests).
    void Reset();

    HostWindow* GetKeyWindow() const { return m_KeyWindow; }
    void SetKeyWindow(HostWindow* window) { m_KeyWindow = window; }
    int GetStatusBarOrientation() const { return m_StatusBarOrientation; }
    void SetStatusBarOrientation(int orientation) { m_StatusBarOrientation = orientation; }
    bool IsStatusBarHidden() const { return m_StatusBarHidden; }
    void SetStatusBarHidden(bool hidden) { m_StatusBarHidden = hidden; }
    // UIView's animation switch.
    bool AreAnimationsEnabled() const { return m_AnimationsEnabled; }
    void SetAnimationsEnabled(bool enabled) { m_AnimationsEnabled = enabled; }

    bool IsGeneratingDeviceOrientationNotifications() const { return m_GeneratingOrientation; }
    void BeginGeneratingDeviceOrientationNotifications() { m_GeneratingOrientation = true; }
    int GetDeviceOrientation() const { return m_DeviceOrientation; }
    // The device turns: the orientation notification is posted (while generating) and the key window's
    // root controller rotates when it autorotates to that orientation.
    void RotateDevice(int orientation);
    // Rotates the key window's root controller to the device orientation when it now allows it.
    void AttemptRotationToDeviceOrientation();

    // Called when a controller becomes a window's root: it takes the status-bar orientation when it
    // supports it, else the first orientation it supports (which the status bar follows).
    void AdoptSupportedOrientation(HostViewController& controller);

private:
    HostWindow* m_KeyWindow = nullptr;
    int m_StatusBarOrientation = 1;
    int m_DeviceOrientation = 1;
    bool m_AnimationsEnabled = true;
    bool m_StatusBarHidden = false;
    bool m_GeneratingOrientation = false;
};
} // namespace host
