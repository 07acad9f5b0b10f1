#include "Runtime/Player/PlayerLoop.h"

#include <chrono>
#include <cmath>

#include "Runtime/Memory/MemoryManager.h"
#include "Runtime/Objects/GameManager.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Objects/SubsystemSlots.h"
#include "Runtime/Player/DelayedCallManager.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Scene/BehaviourManager.h"
#include "Runtime/Utilities/Log.h"

namespace
{
PlayerLoopHooks s_Hooks = {};
PlayerLoopSlots s_Slots = {};
FrameTimingCounters s_Counters = {};
uint32_t s_FrameNumber = 0;
bool s_InsideFrame = false;

uint64_t ReadTicks()
{
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}

// Adds the duration of its lifetime to one counter: one clock read before and one after the step.
class TimedStep
{
public:
    explicit TimedStep(uint64_t& counter) : m_Counter(counter), m_Start(ReadTicks()) {}
    ~TimedStep() { m_Counter += ReadTicks() - m_Start; }
    TimedStep(const TimedStep&) = delete;
    TimedStep& operator=(const TimedStep&) = delete;

private:
    uint64_t& m_Counter;
    uint64_t m_Start;
};

inline void Call(PlayerLoopCallback callback)
{
    if (callback != nullptr)
        callback();
}

bool IsDeviceValid() { return s_Slots.isDeviceValid == nullptr || s_Slots.isDeviceValid(); }
bool HandleInvalidDevice() { return s_Slots.handleInvalidDevice != nullptr && s_Slots.handleInvalidDevice(); }

void RunDelayedCalls(int32_t modeMask)
{
    if (DelayedCallManager* manager = GetDelayedCallManager())
    {
        TimedStep timed(s_Counters.delayedCallTime);
        manager->Update(modeMask);
    }
}

void NetworkUpdate(int32_t slot)
{
    if (GameManager* manager = FindGlobalManagerAsGameManager(slot))
        manager->NetworkUpdate();
}

// The fixed steps game time allows; the time manager bounds their number.
void RunFixedSteps(TimeManager* time)
{
    uint32_t steps = 0;
    while (time != nullptr && time->AdvanceFixedStep())
    {
        if (steps == 0)
            Call(s_Hooks.physicsResetInterpolation);
        Call(s_Slots.audioFixedUpdate);
        {
            TimedStep timed(s_Counters.fixedBehaviourTime);
            Orvel::GetFixedBehaviourManager().Update();
        }
        {
            TimedStep timed(s_Counters.animationTime);
            Call(s_Hooks.animatorPhysicsPrepare);
            Call(s_Hooks.legacyAnimationUpdate);
        }
        {
            TimedStep timed(s_Counters.physicsTime);
            Call(s_Hooks.physicsFixedUpdate);
            Call(s_Hooks.physics2DFixedUpdate);
        }
        Call(s_Hooks.animatorPhysicsFinish);
        RunDelayedCalls(kRunAfterFixedStep);
        steps++;
    }
    s_Counters.fixedStepCount = steps;
}

void RenderFrame()
{
    for (;;)
    {
        if (s_Slots.isDeviceInsideFrame == nullptr || !s_Slots.isDeviceInsideFrame())
            Call(s_Slots.beginDeviceFrame);
        if (IsDeviceValid())
            break;
        if (!HandleInvalidDevice())
        {
            LogString("Skipped rendering frame because GfxDevice is in invalid state (device lost)");
            return;
        }
    }
    Call(s_Slots.renderTextureCameras);
    Call(s_Slots.renderCameras);
    Call(s_Hooks.canvasRenderOverlays);
    Call(s_Slots.repaintGUI);
}

// Clears the recursion flag on every way out of the frame, an exception included.
struct FrameGuard
{
    FrameGuard() { s_InsideFrame = true; }
    ~FrameGuard() { s_InsideFrame = false; }
    FrameGuard(const FrameGuard&) = delete;
    FrameGuard& operator=(const FrameGuard&) = delete;
};
} // namespace

PlayerLoopHooks& GetPlayerLoopHooks() { return s_Hooks; }
PlayerLoopSlots& GetPlayerLoopSlots() { return s_Slots; }
const FrameTimingCounters& GetFrameTimingCounters() { return s_Counters; }
uint32_t GetPlayerLoopFrameNumber() { return s_FrameNumber; }

bool PlayerLoop()
{
    if (s_InsideFrame)
    {
        ErrorString("PlayerLoop called recursively!");
        return true;
    }
    FrameGuard guard;

    // A lost device skips the whole frame; time does not move.
    if (!IsDeviceValid() && !HandleInvalidDevice())
    {
        LogString("Skipped frame because GfxDevice is in invalid state (device lost)");
        return false;
    }

    Call(s_Slots.updateProceduralTextures);
    Call(s_Slots.updateScreenPointerState);
    TimeManager* time = GetTimeManager();
    if (time != nullptr)
        time->Update();
    Call(s_Slots.updateWebFileLoaders);
    Call(s_Slots.integrateBackgroundLoading);
    Call(s_Slots.sendBecameInvisible);
    Call(s_Slots.expireTempRenderTextures);
    Call(s_Slots.expireTextGenerators);
    Call(s_Hooks.canvasUpdate);
    Call(s_Slots.processInput);
    RunDelayedCalls(kRunEarlyInFrame);
    // While time stands still a zero-length physics step syncs moved transforms.
    if (time != nullptr && std::fabs(time->GetTimeScale()) < 1e-6f)
        Call(s_Hooks.physicsSmallStep);
    Call(s_Slots.deliverHostEvents);

    RunFixedSteps(time);
    Call(s_Hooks.physicsInterpolate);
    Call(s_Hooks.physics2DInterpolate);

    Call(s_Slots.dispatchGUIInput);
    if (s_Slots.usesOnMouseEvents != nullptr && s_Slots.usesOnMouseEvents())
        Call(s_Slots.sendMouseEvents);
    Call(s_Hooks.navMeshUpdate);

    {
        TimedStep timed(s_Counters.behaviourUpdateTime);
        Orvel::GetBehaviourManager().Update();
    }
    RunDelayedCalls(kRunAfterUpdate);
    {
        TimedStep timed(s_Counters.animationTime);
        Call(s_Hooks.animatorPrepare);
        Call(s_Hooks.legacyAnimationUpdate);
        Call(s_Hooks.animatorFinish);
    }
    NetworkUpdate(kNetworkManager);
    NetworkUpdate(kMasterServerInterface);
    Call(s_Slots.beginParticleUpdate);
    {
        TimedStep timed(s_Counters.behaviourUpdateTime);
        Orvel::GetLateBehaviourManager().Update();
    }
    RunDelayedCalls(kRunAfterUpdate);

    Call(s_Slots.audioUpdate);
    Call(s_Slots.updateLegacyParticles);
    if (IsDeviceValid())
        Call(s_Hooks.clothUpdate);
    Call(s_Slots.endParticleUpdate);
    Call(s_Slots.updateRenderers);
    if (IsDeviceValid())
    {
        TimedStep timed(s_Counters.skinningTime);
        Call(s_Slots.updateSkinnedMeshes);
    }
    Call(s_Slots.dispatchNativeMessages);
    if (IsDeviceValid())
        Call(s_Slots.updateVideoTextures);
    Call(s_Hooks.canvasUpdateCameraCanvases);
    Call(s_Hooks.canvasWillRender);
    Call(s_Hooks.canvasRenderWorld);
    Call(s_Hooks.canvasRenderCamera);

    // The render step; its duration is added after the present has read and reset the counters.
    const uint64_t renderStart = ReadTicks();
    RenderFrame();
    // End-of-frame calls see the finished frame, before it is presented.
    RunDelayedCalls(kRunAtEndOfFrame);
    Call(s_Slots.endDeviceFrame);
    Call(s_Slots.presentFrame);
    s_Counters = FrameTimingCounters{};
    s_Counters.renderTime += ReadTicks() - renderStart;

    Call(s_Slots.dropIntermediateRenderers);
    Call(s_Slots.applyScreenChanges);
    Call(s_Slots.inputEndOfFrame);
    s_FrameNumber++;
    Call(s_Slots.unloadPendingShaders);
    // Script objects whose last reference went on another thread are finalized here.
    CallScriptingRunPendingFinalizers();
    GetMemoryManager().FrameMaintenance(false);
    Call(s_Slots.deliverGameCenterCallback);
    Call(s_Slots.resetDeviceFrameStats);
    return true;
}
