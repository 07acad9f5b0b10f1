// The preload thread on the scripting runtime: reading script components there builds their instances and
// the records of their fields, so the thread is attached for its whole life. Its waits are safe regions, so
// that a collection on the main thread never waits for an idle loading thread.
#include "Platform/Managed/Threads.h"
#include "Runtime/Mono/ScriptingMethods.h"
#include "Runtime/Player/PreloadManager.h"

namespace
{
thread_local ScriptingThreadPtr t_LoadingThread = nullptr;

void* GetLoadingThreadDomain() { return ScriptingGetDomain(); }

// Nothing before the runtime has started (no domain).
void AttachLoadingThread(void* domain)
{
    if (domain != nullptr && t_LoadingThread == nullptr)
        t_LoadingThread = ScriptingThreadAttach(static_cast<ScriptingDomainPtr>(domain));
}

void DetachLoadingThread()
{
    if (t_LoadingThread != nullptr)
        ScriptingThreadDetach(t_LoadingThread);
    t_LoadingThread = nullptr;
}

void WaitAttached(Semaphore& semaphore)
{
    managed::SafeRegion region;
    semaphore.Wait();
}

[[maybe_unused]] const bool s_LoadingThreadSlotsFilled = [] {
    PreloadSlots& slots = GetPreloadSlots();
    slots.getScriptingDomain = &GetLoadingThreadDomain;
    slots.attachScriptingThread = &AttachLoadingThread;
    slots.waitAttached = &WaitAttached;
    slots.detachScriptingThread = &DetachLoadingThread;
    return true;
}();
} // namespace
