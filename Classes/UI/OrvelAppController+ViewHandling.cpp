// The application controller's view handling: the engine view, the view hierarchy under the main window,
// showing the game view, and carrying out orientation changes that scripts request.
#include "Classes/Orvel/DisplayManager.h"
#include "Classes/Orvel/HostRenderingEntries.h"
#include "Classes/Orvel/RenderingState.h"
#include "Classes/OrvelAppController.h"
#include "Classes/UI/ActivityIndicator.h"
#include "Classes/UI/OrvelView.h"
#include "Classes/UI/OrvelViewController.h"
#include "Classes/UI/SplashScreen.h"
#include "Platform/Host/HostViewController.h"
#include "Runtime/Input/KeyboardDelegate.h"

namespace
{
constexpr unsigned kFlexibleWidthAndHeight = 18;
}

host::HostView* OrvelAppController::initOrvelView()
{
    std::shared_ptr<host::HostView> view = initOrvelViewImpl();
    orvelView = view != nullptr && view->IsKindOf(OrvelView::StaticClass()) ? std::static_pointer_cast<OrvelView>(view) : nullptr;
    if (view)
    {
        view->SetContentScaleFactor(host::GetMainHostScreen()->GetNativeScale());
        view->SetAutoresizingMask(kFlexibleWidthAndHeight);
    }
    return view.get();
}

std::shared_ptr<host::HostView> OrvelAppController::initOrvelViewImpl() { return OrvelView::initFromMainScreen(); }

void OrvelAppController::createViewHierarchyImpl()
{
    rootView = orvelView;
    rootController = createRootViewController();
}

void OrvelAppController::createViewHierarchy()
{
    AddViewControllerAutorotationMethods(OrvelDefaultViewController::StaticClass());
    AddViewControllerStatusBarMethods(OrvelDefaultViewController::StaticClass());
    if (!OrvelHostAssert(orvelView != nullptr, "_orvelView should be inited at this point") ||
        !OrvelHostAssert(window() != nullptr, "_window should be inited at this point"))
        return;
    createViewHierarchyImpl();
    if (!OrvelHostAssert(rootView != nullptr, "createViewHierarchyImpl must assign _rootView") ||
        !OrvelHostAssert(rootController != nullptr, "createViewHierarchyImpl must assign _rootController"))
        return;
    rootView->SetContentScaleFactor(host::GetMainHostScreen()->GetNativeScale());
    rootView->SetAutoresizingMask(kFlexibleWidthAndHeight);
    rootController->SetWantsFullScreenLayout(true);
    rootController->SetView(rootView);
    if (rootController->IsKindOf(OrvelViewControllerBase::StaticClass()))
        static_cast<OrvelViewControllerBase*>(rootController.get())->assignOrvelView(orvelView);
    window()->MakeKeyAndVisible();
    host::HostApplication::Shared().SetAnimationsEnabled(false);
    // The launch picture (and the loading indicator when the bundle asks for one) until the game shows.
    ShowSplashScreen(window());
    ShowActivityIndicator(SplashScreen::Instance(), LoadingActivityIndicatorStyle());
}

std::shared_ptr<host::HostViewController> OrvelAppController::createRootViewController()
{
    const int requested = GetHostEntries().HostGetRequestedOrientation();
    if (!GetOrvelHostFlags().osAtLeast8_0 || requested == 5)
        return createAutorotatingOrvelViewController();
    return createOrvelViewControllerForOrientation(requested);
}

std::shared_ptr<host::HostViewController> OrvelAppController::createAutorotatingOrvelViewController()
{
    auto controller = std::make_shared<OrvelDefaultViewController>();
    controller->assignOrvelView(orvelView);
    return controller;
}

std::shared_ptr<host::HostViewController> OrvelAppController::createOrvelViewControllerForOrientation(int orientation)
{
    if (!GetOrvelHostFlags().osAtLeast8_0)
        return nullptr;
    std::shared_ptr<OrvelViewControllerBase> controller = MakeLockedViewController(orientation);
    if (!OrvelHostAssert(controller != nullptr, "bad ScreenOrientation provided"))
        return nullptr;
    controller->assignOrvelView(orvelView);
    return controller;
}

void OrvelAppController::releaseViewHierarchy()
{
    HideActivityIndicator();
    HideSplashScreen();
}

void OrvelAppController::showGameUI()
{
    HideActivityIndicator();
    HideSplashScreen();
    updateOrientationFromController(rootController.get());
    if (orvelView)
        orvelView->recreateGLESSurface();
    if (host::HostWindow* w = window())
    {
        w->AddSubview(rootView);
        w->SetRootViewController(rootController);
        w->BringSubviewToFront(rootView.get());
    }
    OrvelHostFlags& flags = GetOrvelHostFlags();
    flags.engineStarted = true;
    OrvelHostEntries& host = GetHostEntries();
    flags.skipPresent = true;
    if (!host.HostIsPaused())
        host.RepaintFrameNormal();
    flags.skipPresent = false;
    repaint();
    host::HostApplication::Shared().SetAnimationsEnabled(true);
}

void OrvelAppController::transitionToViewController(std::shared_ptr<host::HostViewController> controller)
{
    if (!controller)
        return;
    if (rootController)
        rootController->SetView(nullptr);
    controller->SetView(rootView);
    rootController = controller;
    if (host::HostWindow* w = window())
        w->SetRootViewController(controller);
    if (rootView)
        rootView->LayoutSubviews();
}

void OrvelAppController::checkOrientationRequest()
{
    const int requested = GetHostEntries().HostGetRequestedOrientation();
    if (requested == 5)
    {
        if (!m_AutorotationInForce)
        {
            transitionToViewController(createRootViewController());
            AttemptRotationToDeviceOrientation();
            m_AutorotationInForce = true;
        }
        return;
    }
    if (orvelView && requested != orvelView->contentOrientation())
        orientOrvel(requested);
    m_AutorotationInForce = false;
}

void OrvelAppController::orientOrvel(int orientation)
{
    if (GetOrvelHostFlags().engineStarted)
        GetHostEntries().HostFinishRendering();
    // The keyboard's editor hides for the turn and comes back once it is done.
    KeyboardDelegate::StartReorientation();
    onForcedOrientation(orientation);
    host::HostApplication::Shared().SetStatusBarOrientation(ConvertToIosScreenOrientation(orientation));
    KeyboardDelegate::FinishReorientation();
}

void OrvelAppController::onForcedOrientation(int orientation)
{
    if (orvelView)
        orvelView->willRotateTo(orientation);
    transitionToViewController(createRootViewController());
    if (orvelView)
        orvelView->didRotate();
}

void OrvelAppController::updateOrientationFromController(host::HostViewController* controller)
{
    if (controller == nullptr)
        return;
    const int orientation = ConvertToOrvelScreenOrientation(controller->GetInterfaceOrientation());
    CallRenderDelegateWithArg("onOrientationChange:", orientation);
    orientOrvel(orientation);
}
