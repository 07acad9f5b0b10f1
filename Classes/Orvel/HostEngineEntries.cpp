#include "Classes/Orvel/HostEngineEntries.h"

#include <string>

#include "Classes/Orvel/GameCenterBindings.h"
#include "Classes/Orvel/MotionSensors.h"
#include "Classes/Orvel/RenderingState.h"
#include "Platform/Host/DeviceProfile.h"
#include "Platform/Host/HostApplicationMain.h"
#include "Platform/Host/PlayerPrefs.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Input/TouchInput.h"
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/Platform/HardwareStatistics/HardwareStatistics.h"
#include "Runtime/Platform/NotificationIntake.h"
#include "Runtime/Platform/ScreenManager.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Utilities/CommandLine.h"
#include "Runtime/Utilities/Log.h"

void HostGfxInitedCallback();

namespace
{
bool Fail(const char* text)
{
    LogToConsole("   %s\n", text);
    host::ExitProcess(1);
    return false;
}

std::string JoinPath(const std::string& left, const char* right)
{
    if (left.empty())
        return right;
    return left.back() == '/' ? left + right : left + "/" + right;
}

// Player setting defaultScreenOrientation to the screen manager's orientation; 0 requests nothing.
int32_t OrientationForSetting(int32_t setting)
{
    switch (setting)
    {
    case 0: return 1;
    case 1: return 2;
    case 2: return 4;
    case 3: return 3;
    case 4: return 5;
    default: return 0;
    }
}
} // namespace

bool HostInitProcess(int argc, const char* const* argv)
{
    PlayerProcessStartup();
    StoreCommandLine(argc, argv);
    InstallHardwareStatistics();
    AddGameCenterBindings();
    InitializeCalendarTables();
    return true;
}

bool HostInitEngine(const char* bundlePath)
{
    const std::string bundle = bundlePath != nullptr ? bundlePath : "";
    const std::string dataPath = JoinPath(bundle, "Data");
    const std::string managedPath = JoinPath(dataPath, "Managed");
    const char* scriptArgs[] = {""};
    if (!StartScripting(managedPath.c_str(), managedPath.c_str(), 1, scriptArgs))
        return Fail("VELMAR intialization failed");
    if (!PlayerInitEngineNoGraphics(dataPath, bundle))
        return Fail("engine intialization failed");
    if (ScreenManager* screen = GetScreenManagerPtr())
    {
        screen->InitAllowedOrientations();
        if (PlayerSettings* settings = FindPlayerSettings())
        {
            const int32_t orientation = OrientationForSetting(settings->defaultScreenOrientation);
            if (orientation != 0)
                screen->SetRequestedOrientation(orientation);
        }
    }
    return true;
}

bool HostInitGraphics()
{
    if (!StartGraphicsDevice(OrvelSelectedRenderingAPI()))
        return Fail("gfx device intialization failed");
    HostGfxInitedCallback();
    if (!PlayerInitEngineGraphics())
        return Fail("gfx intialization failed");
    StartMotionSensors();
    InitTouchInput();
    return true;
}

namespace
{
int32_t (*s_FirstSceneChooser)() = nullptr;
} // namespace

void SetFirstSceneChooser(int32_t (*chooser)()) { s_FirstSceneChooser = chooser; }

// The first level's loading time does not count as a frame.
void HostLoadFirstScene()
{
    LoadFirstLevel(s_FirstSceneChooser != nullptr ? s_FirstSceneChooser() : 0);
    if (IsGfxDeviceCreated())
        GetGfxDevice().BeginFrameStats();
}

// The static clean-up (memory manager included) is left to the at-exit registration of the process
// start-up: run here, it would drop the frees libraries (the OpenGL ES driver) still make while the process
// ends.
void HostShutdown() { ShutdownPlayer(1, true); }

void HostUpdateInput()
{
    if (HostIsPaused())
        return;
    UpdateMotionSensors();
    UpdateTouchesForFrame();
}

void HostTouchesBegan(const host::HostTouchSet& touches, const host::HostTouchSet& allTouches)
{
    ProcessTouchEvents(touches, allTouches);
}
void HostTouchesMoved(const host::HostTouchSet& touches, const host::HostTouchSet& allTouches)
{
    ProcessTouchEvents(touches, allTouches);
}
void HostTouchesEnded(const host::HostTouchSet& touches, const host::HostTouchSet& allTouches)
{
    ProcessTouchEvents(touches, allTouches);
}
void HostTouchesCancelled(const host::HostTouchSet& touches, const host::HostTouchSet& allTouches)
{
    ProcessTouchEvents(touches, allTouches);
}

void HostRunFrame()
{
    if (HostIsPaused())
        return;
    PlayerLoop();
    if (IsQuitRequested())
    {
        ShutdownPlayer(1, true);
        StopMotionSensors();
        host::ExitProcess(0);
    }
}

void HostRunFrameNoQuit() { PlayerLoop(); }

void HostSetPaused(bool paused)
{
    SetPlayerPause(paused ? 2 : 0);
    PlayerPrefs::Sync();
}

bool HostIsPaused() { return GetPlayerPause() == 2; }
void HostSetFocus(bool focused) { SetPlayerFocus(focused); }

int HostGetTargetFrameRate()
{
    const int32_t rate = GetTargetFrameRate();
    if (rate <= 0)
        return 30;
    return rate > 60 ? 60 : rate;
}

bool HostIsRenderingAPIAllowed(int api)
{
    // The device profile may hold the OpenGL ES version down (OpenGL ES 2.0 is api 2, 3.0 is api 3).
    const int32_t maxGLES = host::GetDeviceProfile().maxGLESVersion;
    if ((api == apiOpenGLES2 || api == apiOpenGLES3) && maxGLES > 0 && api > maxGLES)
        return false;
    const PlayerSettings* settings = FindPlayerSettings();
    const int32_t target = settings != nullptr ? settings->targetIOSGraphics : -1;
    return target == -1 || target >= api;
}

void HostReceivedLocalNotification(const host::LocalNotification& notification) { AddLocalNotification(notification); }
void HostReceivedRemoteNotification(const host::PropertyValue& payload) { AddRemoteNotification(payload); }
void HostSetDeviceToken(const std::vector<uint8_t>& token) { SetRemoteNotificationDeviceToken(token); }
void HostSetRemoteRegistrationError(const host::HostError& error) { SetRemoteNotificationError(error); }
