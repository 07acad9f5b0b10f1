#include "Classes/UI/OrvelViewController.h"

#include <optional>
#include <string>
#include <utility>

#include "Classes/Orvel/HostRenderingEntries.h"
#include "Classes/OrvelAppController.h"
#include "Classes/UI/OrvelView.h"
#include "Platform/Host/HostNotificationCenter.h"
#include "Platform/Host/HostSettings.h"
#include "Runtime/Input/KeyboardDelegate.h"

namespace
{
// Interface-orientation mask value of an engine orientation (2, 4, 8, 16 for 1 to 4; 2 for any other).
intptr_t OrientationMask(int orientation)
{
    return orientation >= 1 && orientation <= 4 ? intptr_t{1} << orientation : 2;
}

// The engine's orientation bit of an orientation (1, 2, 4, 8 for 1 to 4; 1 for any other).
unsigned OrientationBit(int orientation)
{
    return orientation >= 1 && orientation <= 4 ? 1u << (orientation - 1) : 1u;
}

std::optional<bool>& StatusBarHidden()
{
    static std::optional<bool> value;
    return value;
}

std::optional<int>& StatusBarStyle()
{
    static std::optional<int> value;
    return value;
}

void PostViewControllerNotification(const char* name)
{
    OrvelAppController* app = OrvelAppController::GetApplicationDelegate();
    host::HostNotificationCenter::DefaultCenter().PostNotification(name, app != nullptr ? app->rootViewController() : nullptr);
}

host::HostClass* RegisterLocked(const char* name, int orientation)
{
    host::HostClass* cls = host::RegisterHostClass(name, OrvelViewControllerBase::StaticClass());
    cls->AddMethod("supportedInterfaceOrientations", [orientation](host::HostObject*, intptr_t) { return OrientationMask(orientation); },
                   "I8@0:4");
    return cls;
}
} // namespace

host::HostClass* OrvelViewControllerBase::StaticClass()
{
    static host::HostClass* const cls = host::RegisterHostClass("OrvelViewControllerBase", host::HostViewController::StaticClass());
    return cls;
}

OrvelViewControllerBase::OrvelViewControllerBase(host::HostClass* hostClass)
    : host::HostViewController(hostClass != nullptr ? hostClass : StaticClass())
{
    AddViewControllerStatusBarMethods(StaticClass());
}

void OrvelViewControllerBase::WillRotateToInterfaceOrientation(int orientation, double duration)
{
    host::HostApplication::Shared().SetAnimationsEnabled(GetHostEntries().HostUseOSAutorotation());
    if (_orvelView)
        _orvelView->willRotateTo(ConvertToOrvelScreenOrientation(orientation));
    KeyboardDelegate::StartReorientation();
    host::HostViewController::WillRotateToInterfaceOrientation(orientation, duration);
}

void OrvelViewControllerBase::DidRotateFromInterfaceOrientation(int fromOrientation)
{
    if (GetView() != nullptr)
        GetView()->LayoutSubviews();
    if (_orvelView)
        _orvelView->didRotate();
    host::HostApplication::Shared().SetAnimationsEnabled(true);
    KeyboardDelegate::FinishReorientation();
    host::HostViewController::DidRotateFromInterfaceOrientation(fromOrientation);
}

void OrvelViewControllerBase::ViewWillAppear(bool animated)
{
    host::HostViewController::ViewWillAppear(animated);
    PostViewControllerNotification(kOrvelMainViewWillAppear);
}

void OrvelViewControllerBase::ViewDidAppear(bool animated)
{
    host::HostViewController::ViewDidAppear(animated);
    PostViewControllerNotification(kOrvelMainViewDidAppear);
}

void OrvelViewControllerBase::ViewWillDisappear(bool animated)
{
    host::HostViewController::ViewWillDisappear(animated);
    PostViewControllerNotification(kOrvelMainViewWillDisappear);
}

void OrvelViewControllerBase::ViewDidDisappear(bool animated)
{
    host::HostViewController::ViewDidDisappear(animated);
    PostViewControllerNotification(kOrvelMainViewDidDisappear);
}

host::HostClass* OrvelDefaultViewController::StaticClass()
{
    static host::HostClass* const cls = host::RegisterHostClass("OrvelDefaultViewController", OrvelViewControllerBase::StaticClass());
    return cls;
}

host::HostClass* LockedViewControllerClass(int orientation)
{
    static host::HostClass* const classes[4] = {
        RegisterLocked("OrvelPortraitOnlyViewController", 1),
        RegisterLocked("OrvelPortraitUpsideDownOnlyViewController", 2),
        RegisterLocked("OrvelLandscapeLeftOnlyViewController", 3),
        RegisterLocked("OrvelLandscapeRightOnlyViewController", 4),
    };
    return orientation >= 1 && orientation <= 4 ? classes[orientation - 1] : nullptr;
}

std::shared_ptr<OrvelViewControllerBase> MakeLockedViewController(int orientation)
{
    host::HostClass* cls = LockedViewControllerClass(orientation);
    return cls != nullptr ? std::make_shared<OrvelViewControllerBase>(cls) : nullptr;
}

void AddViewControllerAutorotationMethods(host::HostClass* controllerClass)
{
    if (!GetOrvelHostFlags().osAtLeast6_0)
    {
        controllerClass->AddMethod(
            "shouldAutorotateToInterfaceOrientation:",
            [](host::HostObject*, intptr_t asked) -> intptr_t {
                OrvelHostEntries& host = GetHostEntries();
                const int requested = host.HostGetRequestedOrientation();
                const int orientation = ConvertToOrvelScreenOrientation(static_cast<int>(asked));
                if (requested == 5)
                    return host.HostIsOrientationEnabled(OrientationBit(orientation));
                return orientation == requested;
            },
            "c12@0:4i8");
    }
    controllerClass->AddMethod(
        "supportedInterfaceOrientations",
        [](host::HostObject*, intptr_t) -> intptr_t {
            OrvelHostEntries& host = GetHostEntries();
            const int requested = host.HostGetRequestedOrientation();
            if (requested != 5)
                return OrientationMask(requested);
            intptr_t mask = 0;
            for (int orientation = 1; orientation <= 4; ++orientation)
                if (host.HostIsOrientationEnabled(OrientationBit(orientation)))
                    mask += OrientationMask(orientation);
            return mask;
        },
        "I8@0:4");
    controllerClass->AddMethod("shouldAutorotate", [](host::HostObject*, intptr_t) -> intptr_t { return 1; }, "c8@0:4");
}

void AddViewControllerStatusBarMethods(host::HostClass* controllerClass)
{
    controllerClass->AddMethod(
        "prefersStatusBarHidden",
        [](host::HostObject*, intptr_t) -> intptr_t {
            std::optional<bool>& cached = StatusBarHidden();
            if (!cached)
            {
                std::string value;
                cached = !host::GetInfoDictionaryValue("UIStatusBarHidden", value) ||
                         value == "YES" || value == "true" || value == "1" || value == "Y" || value == "y";
            }
            return *cached ? 1 : 0;
        },
        "c8@0:4");
    controllerClass->AddMethod(
        "preferredStatusBarStyle",
        [](host::HostObject*, intptr_t) -> intptr_t {
            std::optional<int>& cached = StatusBarStyle();
            if (!cached)
            {
                std::string value;
                host::GetInfoDictionaryValue("UIStatusBarStyle", value);
                cached = value == "UIStatusBarStyleBlackOpaque" || value == "UIStatusBarStyleBlackTranslucent" ? 1 : 0;
            }
            return *cached;
        },
        "i8@0:4");
}

void ResetStatusBarSettings()
{
    StatusBarHidden().reset();
    StatusBarStyle().reset();
}

void AttemptRotationToDeviceOrientation()
{
    host::HostApplication::Shared().AttemptRotationToDeviceOrientation();
}

void ObserveMainViewLifecycle(host::HostObject* object)
{
    if (object == nullptr)
        return;
    const std::pair<const char*, const char*> kObserved[] = {
        {kOrvelMainViewDidDisappear, "viewDidDisappear:"},
        {kOrvelMainViewWillDisappear, "viewWillDisappear:"},
        {kOrvelMainViewDidAppear, "viewDidAppear:"},
        {kOrvelMainViewWillAppear, "viewWillAppear:"},
    };
    host::HostNotificationCenter& center = host::HostNotificationCenter::DefaultCenter();
    for (const auto& [name, selector] : kObserved)
    {
        if (!object->RespondsTo(selector))
            continue;
        std::string method = selector;
        center.AddObserver(object, name, [object, method](const host::HostNotification& n) {
            object->Send(method, reinterpret_cast<intptr_t>(n.object), 0);
        });
    }
}

void StopObservingMainViewLifecycle(host::HostObject* object)
{
    host::HostNotificationCenter& center = host::HostNotificationCenter::DefaultCenter();
    for (const char* name : {kOrvelMainViewDidDisappear, kOrvelMainViewWillDisappear, kOrvelMainViewDidAppear, kOrvelMainViewWillAppear})
        center.RemoveObserver(object, name);
}
