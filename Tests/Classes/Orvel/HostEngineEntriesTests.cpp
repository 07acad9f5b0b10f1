// The host's start-up, frame, pause and quit entries on the engine started on the sample bundle's data (the
// managed runtime aside: its metadata belongs to the player program). Each step of the table checks what the
// engine side saw of the call. The steps build on each other, so they run as one test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "Classes/Orvel/HostEngineEntries.h"
#include "Classes/Orvel/RenderingState.h"
#include "Platform/Host/HostApplicationMain.h"
#include "Platform/Host/HostSettings.h"
#include "Platform/Host/HostTouch.h"
#include "Runtime/GfxDevice/GLES/HostSurfaceEntries.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GfxDeviceStats.h"
#include "Runtime/Input/TouchInput.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Utilities/InitializeAndCleanup.h"
#include "Tests/Classes/HostTestState.h"

namespace
{
int s_ExitCode = -1;

std::string MakeSampleData()
{
    char pattern[] = "/tmp/orvel-host-entries-XXXXXX";
    if (mkdtemp(pattern) == nullptr)
        return std::string();
    const std::string root = pattern;
    const std::string command = std::string(ORVEL_SAMPLE_BUNDLE_PROGRAM) + " '" + root + "/bundle' > /dev/null";
    if (std::system(command.c_str()) != 0)
        return std::string();
    host::SetContainerPath(root + "/home");
    return root;
}

int32_t FrameCount() { return GetTimeManager() != nullptr ? GetTimeManager()->GetFrameCount() : -1; }

// One finger that goes down on the engine view.
struct Finger
{
    host::TouchView view{0, 0, 320, 480};
    host::HostTouch touch;
    host::HostTouch* list[1] = {&touch};
    host::HostTouchSet set{list, 1};

    Finger()
    {
        touch.view = &view;
        touch.windowLocation = touch.previousWindowLocation = {10, 20};
        SetTouchEngineView(&view);
    }
};
} // namespace

TEST(HostEngineEntries, EachEntryReachesItsEngineSide)
{
    const std::string root = MakeSampleData();
    ASSERT_FALSE(root.empty());
    ResetHostLayerState(apiOpenGLES2);
    ResetHostGLESEntries();
    host::SetExitHook([](int code) { s_ExitCode = code; });
    // What HostInitProcess does, without the process clean-up at exit (it would run under the test
    // framework's statics).
    RunInitializeCallbacks();
    ASSERT_TRUE(PlayerInitEngineNoGraphics(root + "/bundle/Data", root + "/bundle"));
    // As the player does: shader and mesh device objects go back before the device goes.
    SetHostShutdownCallback([] {
        ReleaseAllShaderGpuResources();
        Mesh::ReleaseAllDeviceBuffers();
        DestroyGfxDevice();
    });
    Finger finger;

    struct Step
    {
        const char* name;
        std::function<void()> before; // sets up what the entry should change
        std::function<void()> entry;
        std::function<void()> check;  // what the engine saw
    };
    int32_t frames = 0;
    uint32_t touchFrame = 0;
    const Step steps[] = {
        {"graphics init resets the touches",
         [&] {
             InitTouchInput();
             HostTouchesBegan(finger.set, finger.set);
             UpdateTouchesForFrame();
             ASSERT_EQ(GetLiveTouchCount(), 1u);
         },
         [] { ASSERT_TRUE(HostInitGraphics()); },
         [] {
             EXPECT_TRUE(IsGfxDeviceCreated());
             EXPECT_EQ(GetTouchFrameCounter(), 1u);
             UpdateTouchesForFrame();
             EXPECT_EQ(GetFrameTouchCount(), 0u);
         }},
        {"the first scene restarts the frame timing",
         [] { EXPECT_FALSE(GetGfxDevice().RestoreFrameStats().timing); },
         [] { HostLoadFirstScene(); },
         [] {
             const GfxDeviceStats& live = GetGfxDevice().RestoreFrameStats();
             EXPECT_TRUE(live.timing);
             EXPECT_GT(live.frameStartTime, 0.0);
         }},
        {"a frame takes the touches of the view and steps the player",
         [&] {
             frames = FrameCount();
             finger.touch.phase = host::kHostTouchBegan;
             HostTouchesBegan(finger.set, finger.set);
         },
         [] {
             HostUpdateInput();
             HostRunFrame();
         },
         [&] {
             EXPECT_EQ(FrameCount(), frames + 1);
             ASSERT_EQ(GetFrameTouchCount(), 1u);
             Touch touch{};
             ASSERT_TRUE(GetFrameTouch(0, touch));
             EXPECT_EQ(touch.phase, host::kHostTouchBegan);
         }},
        {"paused, neither input nor frames run; the resigning frame still does",
         [&] {
             frames = FrameCount();
             touchFrame = GetTouchFrameCounter();
         },
         [] {
             HostSetPaused(true);
             HostUpdateInput();
             HostRunFrame();
         },
         [&] {
             EXPECT_TRUE(HostIsPaused());
             EXPECT_EQ(GetPlayerPause(), 2);
             EXPECT_EQ(FrameCount(), frames);
             EXPECT_EQ(GetTouchFrameCounter(), touchFrame);
             HostRunFrameNoQuit();
             EXPECT_GT(FrameCount(), frames);
         }},
        {"resumed, input and frames run again",
         [&] { touchFrame = GetTouchFrameCounter(); },
         [] {
             HostSetPaused(false);
             HostUpdateInput();
         },
         [&] {
             EXPECT_FALSE(HostIsPaused());
             EXPECT_EQ(GetTouchFrameCounter(), touchFrame + 1);
             EXPECT_EQ(GetFrameTouchCount(), 1u); // the finger is still down: stationary
         }},
        {"a quit request ends the process with 0 after the frame",
         [] { EXPECT_TRUE(RequestApplicationQuit()); },
         [] { HostRunFrame(); },
         [] {
             EXPECT_EQ(s_ExitCode, 0);
             EXPECT_FALSE(IsGfxDeviceCreated()); // the player shut down first
         }},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        step.before();
        step.entry();
        step.check();
        if (HasFatalFailure())
            break;
    }
    host::SetExitHook(nullptr);
    SetHostShutdownCallback(nullptr);
    SetTouchEngineView(nullptr);
    ResetHostLayerState();
    std::system(("rm -rf '" + root + "'").c_str());
}
