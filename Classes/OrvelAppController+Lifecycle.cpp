// The controller's application events: launch, first activation and the second start-up stage,
// resignation, background and foreground, memory warnings and termination.
#include <cstdio>

#include "Classes/Orvel/DisplayManager.h"
#include "Classes/Orvel/EngineHostEntries.h"
#include "Classes/Orvel/HostEngineEntries.h"
#include "Classes/Orvel/HostRenderingEntries.h"
#include "Classes/Orvel/MotionSensors.h"
#include "Classes/Orvel/MoviePlayer.h"
#include "Classes/Orvel/RenderingState.h"
#include "Classes/OrvelAppController.h"
#include "Classes/OrvelFrameDriver.h"
#include "Classes/UI/OrvelView.h"
#include "Classes/UI/OrvelViewController.h"
#include "Classes/UI/SplashScreen.h"
#include "Platform/Host/HostApplicationMain.h"
#include "Platform/Host/HostNotifications.h"
#include "Platform/Host/HostSettings.h"
#include "Platform/Host/HostViewController.h"
#include "Runtime/Input/KeyboardDelegate.h"
#include "Runtime/Input/TouchInput.h"
#include "Runtime/Platform/ScreenManager.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Utilities/Log.h"

bool OrvelAppController::didFinishLaunching()
{
    LogToConsole("-> applicationDidFinishLaunching()\n");
    // Notifications the launch brings go to the engine without a post.
    const host::LaunchOptions& options = host::GetLaunchOptions();
    if (options.localNotification)
        HostReceivedLocalNotification(*options.localNotification);
    if (options.remoteNotification)
        HostReceivedRemoteNotification(*options.remoteNotification);
    host::HostApplication& application = host::HostApplication::Shared();
    if (!application.IsGeneratingDeviceOrientationNotifications())
        application.BeginGeneratingDeviceOrientationNotifications();
    if (!HostInitEngine(host::BundlePath().c_str()))
        return false;
    // From here on the views and displays reach the engine itself, and the device draws into the displays.
    InstallEngineHostEntries();
    InstallEngineGLESContextHooks();
    // Application.targetFrameRate sets the display link's interval; a change of the allowed orientations
    // lets the view rotate to the device's.
    SetTargetFrameRateChangedCallback(&HostFramerateChangedCallback);
    SetAttemptRotationCallback(&AttemptRotationToDeviceOrientation);
    selectRenderingAPI();
    OrvelRenderingView::InitializeForAPI(OrvelSelectedRenderingAPI());
    DisplayManager* displays = DisplayManager::Initialize();
    if (displays != nullptr && displays->mainDisplay() != nullptr)
        mainDisplay = displays->mainDisplay()->createView(true, false);
    KeyboardDelegate::Initialize();
    createViewHierarchy();
    if (orvelView)
        SetTouchEngineView(&orvelView->touchView());
    preStartOrvel();
    return true;
}

void OrvelAppController::didBecomeActive()
{
    LogToConsole("-> applicationDidBecomeActive()\n");
    OrvelHostFlags& flags = GetOrvelHostFlags();
    if (flags.engineStarted)
    {
        if (flags.resignedActive)
            HostSetPaused(false);
        HostSetFocus(true);
    }
    else if (!flags.startScheduled)
    {
        flags.startScheduled = true;
        host::PerformOnNextTurn([this] { startOrvel(); });
    }
    flags.resignedActive = false;
}

void OrvelAppController::startOrvel()
{
    OrvelHostFlags& flags = GetOrvelHostFlags();
    if (!OrvelHostAssert(!flags.engineStarted, "[OrvelAppController startOrvel:] called after Orvel has been initialized"))
        return;
    if (!HostInitGraphics())
        return;
    if (DisplayManager* displays = DisplayManager::Instance())
        displays->updateDisplayListInOrvel();
    // The engine starts in the orientation the launch picture was shown in.
    updateOrientationFromController(SplashScreenController::Instance());
    HostLoadFirstScene();
    showGameUI();
    createDisplayLink();
    HostSetFocus(true);
}

void OrvelAppController::willResignActive()
{
    LogToConsole("-> applicationWillResignActive()\n");
    OrvelHostFlags& flags = GetOrvelHostFlags();
    if (flags.engineStarted)
    {
        HostSetFocus(false);
        HostSetPaused(true);
        HostStopMovie();
        RepaintFrame(true);
    }
    flags.resignedActive = true;
}

void OrvelAppController::didEnterBackground() { LogToConsole("-> applicationDidEnterBackground()\n"); }

void OrvelAppController::willEnterForeground()
{
    LogToConsole("-> applicationWillEnterForeground()\n");
    if (GetOrvelHostFlags().engineStarted && orvelView)
        orvelView->recreateGLESSurfaceIfNeeded();
}

void OrvelAppController::didReceiveMemoryWarning() { LogToConsole("WARNING -> applicationDidReceiveMemoryWarning()\n"); }

void OrvelAppController::willTerminate()
{
    LogToConsole("-> applicationWillTerminate()\n");
    if (displayLink)
    {
        host::RemoveDisplayLink(displayLink.get());
        displayLink.reset();
    }
    HostShutdown();
    // The application never releases its delegate here: the sensors stop with the application.
    StopMotionSensors();
}
