#pragma once
// The engine started in a benchmark program the way the player starts it: an empty-level bundle (or the sample or
// the boot bundle, drawn by its cameras), the application controller launched and activated, the second start-up
// stage run, at a screen of the given size in pixels (headless, or in a desktop window when one was opened first).
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "Classes/Orvel/HostEngineEntries.h"
#include "Classes/OrvelAppController.h"
#include "Classes/OrvelFrameDriver.h"
#include "Platform/Host/DeviceProfile.h"
#include "Platform/Host/HostApplicationMain.h"
#include "Platform/Host/HostScreen.h"
#include "Platform/Host/HostSettings.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Player/PlayerLoopHooks.h"
#include "Runtime/Rendering/RenderManagerConnection.h"

namespace playerbench
{
inline const float kBackground[4] = {0.2f, 0.4f, 0.6f, 1.0f};

enum class Bundle
{
    kEmptyLevel, // each frame only cleared
    kSampleLevel, // the sample bundle's first level, its cameras rendered as the player renders them
    kBoot         // the game's boot bundle (boot, sign-in, lobby and table levels), rendered as the sample bundle
};

// The controller, or null when the engine did not start. Starts once per process.
inline OrvelAppController* StartPlayer(const char* programName, int width, int height, float scale,
                                       Bundle kind = Bundle::kEmptyLevel)
{
    static bool started = false;
    static OrvelAppController* controller = nullptr;
    if (started)
        return controller;
    started = true;
    char folder[] = "/tmp/orvel-player-bench-XXXXXX";
    if (mkdtemp(folder) == nullptr)
        return nullptr;
    const std::string bundle = std::string(folder) + "/bundle";
    const std::string option = kind == Bundle::kEmptyLevel ? " --empty-level '" : kind == Bundle::kBoot ? " --boot '" : " '";
    const std::string command = std::string(ORVEL_SAMPLE_BUNDLE_PROGRAM) + option + bundle + "' > /dev/null";
    if (std::system(command.c_str()) != 0)
        return nullptr;
    const char* argv[] = {programName};
    HostInitProcess(1, argv);
    host::DeviceProfile profile = host::DefaultDeviceProfile();
    profile.screenWidth = static_cast<int32_t>(width / scale);
    profile.screenHeight = static_cast<int32_t>(height / scale);
    profile.screenScale = scale;
    host::SetDeviceProfile(profile);
    host::HostScreenDesc screen;
    screen.bounds = {static_cast<double>(profile.screenWidth), static_cast<double>(profile.screenHeight)};
    screen.scale = scale;
    host::SetHostScreens({std::make_shared<host::HostScreen>(screen)});
    host::SetBundlePath(bundle);
    host::SetContainerPath(std::string(folder) + "/home");
    SetDisplayRenderingCallback(HostInitDisplayRendering);
    if (kind == Bundle::kEmptyLevel)
        GetPlayerLoopSlots().renderCameras = [] { GetGfxDevice().Clear(kClearColor | kClearDepth, kBackground, 1.0f, 0); };
    else
        GetPlayerLoopSlots().renderCameras = RenderOnScreenCameraPass;
    GetPlayerLoopSlots().presentFrame = [] {
        GetGfxDevice().PresentFrame();
        HostPresentCallback();
    };
    auto* made = new OrvelAppController; // lives as long as the process, as the application's delegate does
    if (!made->didFinishLaunching())
        return nullptr;
    made->didBecomeActive();
    host::RunLoopTurn(); // the second start-up stage
    if (GetOrvelHostFlags().engineStarted && IsGfxDeviceCreated())
        controller = made;
    return controller;
}
} // namespace playerbench
