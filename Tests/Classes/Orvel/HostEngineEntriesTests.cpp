// The host's start-up, frame, pause and quit entries on the engine started on the sample bundle's data (the
// managed runtime aside: its metadata belongs to the player program). Each step of the table checks what the
// engine side saw of the call. The steps build on each other, so they run as one test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "Classes/Orvel/AssetDeviceObjects.h"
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
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Threads/JobScheduler.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/InitializeAndCleanup.h"
#include "Tests/Classes/HostTestState.h"
#include "Tests/Support/SkinTestMesh.h"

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

// Threads of this process with the given name.
int ThreadsNamed(const char* name)
{
    int count = 0;
    if (DIR* tasks = opendir("/proc/self/task"))
    {
        while (dirent* entry = readdir(tasks))
        {
            if (entry->d_name[0] == '.')
                continue;
            std::ifstream comm(std::string("/proc/self/task/") + entry->d_name + "/comm");
            std::string line;
            std::getline(comm, line);
            count += line == name ? 1 : 0;
        }
        closedir(tasks);
    }
    return count;
}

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
    // As the player does: render texture surfaces, shader and mesh device objects go back before the device goes.
    SetHostShutdownCallback([] {
        RenderTexture::ReleaseAll();
        ReleaseAssetDeviceObjects();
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
             // The job scheduler started with the device, one worker per processor besides the main thread.
             ASSERT_NE(GetJobScheduler(), nullptr);
             EXPECT_EQ(GetJobScheduler()->GetWorkerCount(),
                       JobScheduler::WorkerCountForProcessors(JobScheduler::GetSystemProcessorCount()));
             EXPECT_EQ(ThreadsNamed("OrvelWorker"), GetJobScheduler()->GetWorkerCount());
             EXPECT_EQ(GetTouchFrameCounter(), 1u);
             UpdateTouchesForFrame();
             EXPECT_EQ(GetFrameTouchCount(), 0u);
         }},
        {"CPU skinning of a test mesh runs on the workers and matches the serial result",
         [] { SetSkinMeshJob(&NotingSkinJob); },
         [] {
             const int kMeshes = 24;
             std::vector<SkinTestMesh> meshes, serial;
             for (int i = 0; i < kMeshes; ++i)
             {
                 meshes.emplace_back(i);
                 serial.emplace_back(i);
             }
             GfxDevice& device = GetGfxDevice();
             device.BeginCpuSkinning(kMeshes);
             for (SkinTestMesh& mesh : meshes)
                 ASSERT_TRUE(device.QueueCpuSkin(mesh.Record(), nullptr));
             device.FinishCpuSkinning();
             SetSkinMeshJob(nullptr);
             for (int i = 0; i < kMeshes; ++i)
             {
                 SkinPositions(serial[i].Record());
                 EXPECT_EQ(meshes[i].output, serial[i].output) << "mesh " << i;
             }
         },
         [] {
             const size_t workers = skintest::WorkerThreadCount();
             if (GetJobScheduler()->GetWorkerCount() > 0)
                 EXPECT_GE(workers, 1u);
             EXPECT_LE(int(workers), GetJobScheduler()->GetWorkerCount());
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
             EXPECT_EQ(GetJobScheduler(), nullptr);
             EXPECT_EQ(ThreadsNamed("OrvelWorker"), 0); // the workers were joined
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
