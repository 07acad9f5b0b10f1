// The frame's order with a recording stand-in in every hook and slot, the fixed steps, time scale 0,
// recursion, a lost device, the timing counters and an empty frame's allocations.
#include <cstdint>
#include <memory>
#include <stdexcept>

#include "PlayerTestSupport.h"
#include "Runtime/Memory/AllocationCounter.h"
#include "Runtime/Memory/BaseAllocator.h"
#include "Runtime/Memory/MemoryManager.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Utilities/Log.h"

using namespace playertest;

namespace
{
// The frame's calls in order; reserved up front so that recording allocates nothing.
std::vector<const char*>& FrameLog()
{
    static std::vector<const char*> log = [] {
        std::vector<const char*> reserved;
        reserved.reserve(4096);
        return reserved;
    }();
    return log;
}
void (*s_AfterRecord)(const char* name) = nullptr;
bool s_DeviceValid = true;
bool s_DeviceRestored = false;
FrameTimingCounters s_CountersAtPresent = {};

void Record(const char* name)
{
    FrameLog().push_back(name);
    if (s_AfterRecord != nullptr)
        s_AfterRecord(name);
}

#define ORVEL_FRAME_HOOKS(X)                                                                                      \
    X(animatorPhysicsPrepare) X(animatorPhysicsFinish) X(animatorPrepare) X(animatorFinish) X(legacyAnimationUpdate) \
    X(physicsFixedUpdate) X(physicsInterpolate) X(physicsSmallStep) X(physicsResetInterpolation) X(clothUpdate)      \
    X(physics2DFixedUpdate) X(physics2DInterpolate) X(navMeshUpdate) X(canvasUpdate) X(canvasUpdateCameraCanvases)   \
    X(canvasWillRender) X(canvasRenderWorld) X(canvasRenderCamera) X(canvasRenderOverlays)
#define ORVEL_FRAME_SLOTS(X)                                                                                         \
    X(beginDeviceFrame) X(endDeviceFrame) X(resetDeviceFrameStats) X(updateProceduralTextures)                      \
    X(updateScreenPointerState) X(updateWebFileLoaders) X(integrateBackgroundLoading) X(sendBecameInvisible)         \
    X(expireTempRenderTextures) X(expireTextGenerators) X(processInput) X(deliverHostEvents) X(audioFixedUpdate)     \
    X(audioUpdate) X(updateVideoTextures) X(dispatchGUIInput) X(sendMouseEvents) X(beginParticleUpdate)              \
    X(updateLegacyParticles) X(endParticleUpdate) X(updateRenderers) X(updateSkinnedMeshes) X(dispatchNativeMessages) \
    X(renderTextureCameras) X(renderCameras) X(repaintGUI) X(dropIntermediateRenderers) X(applyScreenChanges)        \
    X(inputEndOfFrame) X(unloadPendingShaders) X(deliverGameCenterCallback)

#define ORVEL_DEFINE_RECORDER(name) \
    void name##Recorder() { Record(#name); }
ORVEL_FRAME_HOOKS(ORVEL_DEFINE_RECORDER)
ORVEL_FRAME_SLOTS(ORVEL_DEFINE_RECORDER)

void PresentRecorder()
{
    Record("presentFrame");
    s_CountersAtPresent = GetFrameTimingCounters();
}

void InstallStandIns()
{
    PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    PlayerLoopSlots& slots = GetPlayerLoopSlots();
#define ORVEL_INSTALL_HOOK(name) hooks.name = &name##Recorder;
#define ORVEL_INSTALL_SLOT(name) slots.name = &name##Recorder;
    ORVEL_FRAME_HOOKS(ORVEL_INSTALL_HOOK)
    ORVEL_FRAME_SLOTS(ORVEL_INSTALL_SLOT)
    slots.presentFrame = &PresentRecorder;
    slots.isDeviceValid = [] { return s_DeviceValid; };
    slots.handleInvalidDevice = [] {
        s_DeviceValid = s_DeviceRestored;
        return s_DeviceRestored;
    };
    slots.isDeviceInsideFrame = [] { return false; };
    slots.usesOnMouseEvents = [] { return true; };
}

typedef std::vector<std::string> Names;

// A delayed call that logs "dc<mask>" and schedules itself again, so it runs at every run point of its mask.
void RunAgain(Object* object, void* userData)
{
    static const char* const names[] = {"", "dc1", "dc2", "", "dc4"};
    const int32_t mask = static_cast<int32_t>(reinterpret_cast<intptr_t>(userData));
    Record(mask == 32 ? "dc32" : names[mask]);
    GetDelayedCallManager()->ScheduleCall(&RunAgain, object, userData, nullptr, mask, 0.0f, 0.0f);
}

class PlayerLoopTest : public FrameTest
{
public:
    void SetUp() override
    {
        FrameTest::SetUp();
        InstallStandIns();
        s_DeviceValid = true;
        s_DeviceRestored = false;
        s_AfterRecord = nullptr;
        // The two frames after a reset, which do not follow the clock.
        PlayerLoop();
        PlayerLoop();
        FrameLog().clear();
    }
    void TearDown() override
    {
        GetPlayerLoopHooks() = PlayerLoopHooks{};
        GetPlayerLoopSlots() = PlayerLoopSlots{};
        s_AfterRecord = nullptr;
        FrameTest::TearDown();
    }

    // A behaviour and a self-renewing delayed call per run point, all logging into the frame log.
    void AddFrameMembers()
    {
        scenetest::Halo* behaviour = NewUpdater("b");
        behaviour->record = false;
        behaviour->onCall = [](char operation) {
            Record(operation == 'U' ? "Update" : operation == 'F' ? "FixedUpdate" : "LateUpdate");
        };
        for (intptr_t mask : {1, 2, 4, 32})
            calls->ScheduleCall(&RunAgain, behaviour, reinterpret_cast<void*>(mask), nullptr,
                                static_cast<int32_t>(mask), 0.0f, 0.0f);
    }

    static Names Log() { return Names(FrameLog().begin(), FrameLog().end()); }

    static Names ExpectedFrame(int fixedSteps, bool standingStill)
    {
        Names names = {"updateProceduralTextures", "updateScreenPointerState", "updateWebFileLoaders",
                       "integrateBackgroundLoading", "sendBecameInvisible", "expireTempRenderTextures",
                       "expireTextGenerators", "canvasUpdate", "processInput", "dc4"};
        if (standingStill)
            names.push_back("physicsSmallStep");
        names.push_back("deliverHostEvents");
        for (int step = 0; step < fixedSteps; step++)
        {
            if (step == 0)
                names.push_back("physicsResetInterpolation");
            names.insert(names.end(), {"audioFixedUpdate", "FixedUpdate", "animatorPhysicsPrepare",
                                       "legacyAnimationUpdate", "physicsFixedUpdate", "physics2DFixedUpdate",
                                       "animatorPhysicsFinish", "dc1"});
        }
        names.insert(names.end(),
                     {"physicsInterpolate", "physics2DInterpolate", "dispatchGUIInput", "sendMouseEvents",
                      "navMeshUpdate", "Update", "dc2", "animatorPrepare", "legacyAnimationUpdate", "animatorFinish",
                      "beginParticleUpdate", "LateUpdate", "dc2", "audioUpdate", "updateLegacyParticles",
                      "clothUpdate", "endParticleUpdate", "updateRenderers", "updateSkinnedMeshes",
                      "dispatchNativeMessages", "updateVideoTextures", "canvasUpdateCameraCanvases",
                      "canvasWillRender", "canvasRenderWorld", "canvasRenderCamera", "beginDeviceFrame",
                      "renderTextureCameras", "renderCameras", "canvasRenderOverlays", "repaintGUI", "dc32",
                      "endDeviceFrame", "presentFrame", "dropIntermediateRenderers", "applyScreenChanges",
                      "inputEndOfFrame", "unloadPendingShaders", "deliverGameCenterCallback",
                      "resetDeviceFrameStats"});
        return names;
    }
};

TEST_F(PlayerLoopTest, AFrameWithThreeFixedStepsRunsEveryStepInOrder)
{
    AddFrameMembers();
    const uint32_t frameNumber = GetPlayerLoopFrameNumber();
    FakeNow() += 0.065;
    EXPECT_TRUE(PlayerLoop());
    EXPECT_EQ(Log(), ExpectedFrame(3, false));
    EXPECT_EQ(s_CountersAtPresent.fixedStepCount, 3u);
    EXPECT_GT(s_CountersAtPresent.fixedBehaviourTime, 0u);
    EXPECT_GT(s_CountersAtPresent.behaviourUpdateTime, 0u);
    EXPECT_GT(s_CountersAtPresent.delayedCallTime, 0u);
    // Reset at the present; only the render step's time is added afterwards.
    EXPECT_EQ(GetFrameTimingCounters().fixedStepCount, 0u);
    EXPECT_EQ(GetFrameTimingCounters().behaviourUpdateTime, 0u);
    EXPECT_GT(GetFrameTimingCounters().renderTime, 0u);
    EXPECT_EQ(GetPlayerLoopFrameNumber(), frameNumber + 1);
}

TEST_F(PlayerLoopTest, ShortFramesAndTimeScaleZeroRunNoFixedStep)
{
    AddFrameMembers();
    FakeNow() += 0.005;
    PlayerLoop();
    EXPECT_EQ(Log(), ExpectedFrame(0, false));
    EXPECT_EQ(s_CountersAtPresent.fixedStepCount, 0u);

    time->SetTimeScale(0.0f);
    const double stopped = time->GetCurTime();
    for (int frame = 0; frame < 3; frame++)
    {
        FrameLog().clear();
        FakeNow() += 0.2;
        PlayerLoop();
        EXPECT_EQ(Log(), ExpectedFrame(0, true));
    }
    EXPECT_EQ(time->GetCurTime(), stopped);
}

TEST_F(PlayerLoopTest, ACallFromInsideAFrameIsRefusedAndTheFrameGoesOn)
{
    AddFrameMembers();
    static bool s_NestedResult = false;
    s_AfterRecord = [](const char* name) {
        if (std::string(name) == "processInput")
            s_NestedResult = PlayerLoop();
    };
    LogRecorder logs;
    FakeNow() += 0.065;
    EXPECT_TRUE(PlayerLoop());
    EXPECT_TRUE(s_NestedResult);
    EXPECT_EQ(Log(), ExpectedFrame(3, false));
    ASSERT_EQ(logs.messages, Names{"PlayerLoop called recursively!"});
    EXPECT_TRUE(logs.modes[0] & LogModeError);
}

TEST_F(PlayerLoopTest, ALostDeviceSkipsTheFrameAndLeavesTimeAlone)
{
    const double before = time->GetCurTime();
    const int32_t frames = time->GetFrameCount();
    const uint32_t frameNumber = GetPlayerLoopFrameNumber();
    s_DeviceValid = false;
    {
        LogRecorder logs;
        FakeNow() += 0.5;
        EXPECT_FALSE(PlayerLoop());
        ASSERT_EQ(logs.messages, Names{"Skipped frame because GfxDevice is in invalid state (device lost)"});
        EXPECT_EQ(logs.modes[0] & LogModeError, 0u);
    }
    EXPECT_TRUE(FrameLog().empty());
    EXPECT_EQ(time->GetCurTime(), before);
    EXPECT_EQ(time->GetFrameCount(), frames);
    EXPECT_EQ(GetPlayerLoopFrameNumber(), frameNumber);

    // A device that can be restored runs the frame.
    s_DeviceRestored = true;
    EXPECT_TRUE(PlayerLoop());
    EXPECT_EQ(time->GetFrameCount(), frames + 1);
}

TEST_F(PlayerLoopTest, ADeviceLostBeforeRenderingSkipsOnlyTheRendering)
{
    s_AfterRecord = [](const char* name) {
        if (std::string(name) == "canvasRenderCamera")
            s_DeviceValid = false;
    };
    LogRecorder logs;
    FakeNow() += 0.005;
    EXPECT_TRUE(PlayerLoop());
    const Names log = Log();
    ASSERT_GE(log.size(), 10u);
    EXPECT_EQ(Names(log.end() - 10, log.end()),
              (Names{"canvasRenderCamera", "beginDeviceFrame", "endDeviceFrame", "presentFrame",
                     "dropIntermediateRenderers", "applyScreenChanges", "inputEndOfFrame", "unloadPendingShaders",
                     "deliverGameCenterCallback", "resetDeviceFrameStats"}));
    EXPECT_EQ(logs.messages, Names{"Skipped rendering frame because GfxDevice is in invalid state (device lost)"});
}

TEST_F(PlayerLoopTest, AnExceptionEndsTheFrameAndTheNextFrameRuns)
{
    s_AfterRecord = [](const char* name) {
        if (std::string(name) == "navMeshUpdate")
            throw std::runtime_error("module failed");
    };
    FakeNow() += 0.005;
    EXPECT_THROW(PlayerLoop(), std::runtime_error);
    EXPECT_EQ(FrameLog().back(), std::string("navMeshUpdate"));

    s_AfterRecord = nullptr;
    FrameLog().clear();
    LogRecorder logs;
    FakeNow() += 0.005;
    EXPECT_TRUE(PlayerLoop());
    EXPECT_TRUE(logs.messages.empty());
    EXPECT_EQ(FrameLog().back(), std::string("resetDeviceFrameStats"));
}

// Live blocks and bytes over every allocator of the memory manager.
std::pair<uint64_t, uint64_t> LiveAllocations()
{
    MemoryManager& manager = GetMemoryManager();
    uint64_t blocks = 0, bytes = 0;
    for (int i = 0; i < manager.GetAllocatorCount(); i++)
    {
        blocks += manager.GetAllocatorAt(i)->GetAllocationCount();
        bytes += manager.GetAllocatorAt(i)->GetUsedBytes();
    }
    return {blocks, bytes};
}

TEST_F(PlayerLoopTest, AnEmptyFrameAllocatesNothing)
{
    FakeNow() += 0.05;
    PlayerLoop();
    const auto before = LiveAllocations();
    const uint64_t requests = GetThreadAllocationRequestCount();
    for (int frame = 0; frame < 20; frame++)
    {
        FakeNow() += 0.05;
        PlayerLoop();
    }
    EXPECT_EQ(GetThreadAllocationRequestCount(), requests);
    EXPECT_EQ(LiveAllocations(), before);

    // The counter does see what a frame member allocates, even when it is freed within the frame.
    s_AfterRecord = [](const char* name) {
        if (std::string(name) == "processInput")
            std::vector<int>(16).swap(*std::make_unique<std::vector<int>>());
    };
    PlayerLoop();
    EXPECT_GT(GetThreadAllocationRequestCount(), requests);
    EXPECT_EQ(LiveAllocations(), before);
}
} // namespace
