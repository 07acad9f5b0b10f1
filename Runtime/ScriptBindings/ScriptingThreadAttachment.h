#pragma once
// Foreign threads (audio mixer callbacks, platform completion handlers) attach to the scripting runtime
// before they call a script. Attachments are counted per thread, so nested pairs talk to the runtime
// only once, and at most four foreign threads are attached at a time.
#include <cstdint>
#include <mutex>

#include "Runtime/Mono/ScriptingTypes.h"
#include "Runtime/Threads/Thread.h"

class ScriptingThreadAttachments
{
public:
    static constexpr int kSlotCount = 4;
    typedef ScriptingThreadPtr (*RuntimeAttach)(ScriptingDomainPtr domain);
    typedef void (*RuntimeDetach)(ScriptingThreadPtr thread);

    ScriptingThreadAttachments(RuntimeAttach attach, RuntimeDetach detach) : m_Attach(attach), m_Detach(detach) {}
    ScriptingThreadAttachments(const ScriptingThreadAttachments&) = delete;
    ScriptingThreadAttachments& operator=(const ScriptingThreadAttachments&) = delete;

    // Counts one attachment of the calling thread: its identifier, or null when every slot holds
    // another thread (the thread is then not attached).
    void* Attach(ScriptingDomainPtr domain);
    // Ends one attachment of the calling thread; false when it holds no slot.
    bool Detach();

    // The slot the calling thread holds (-1: none) and a slot's count, for checks.
    int32_t FindCurrentSlot();
    int32_t GetCount(int32_t slot);

private:
    struct Slot
    {
        bool used = false;
        ThreadId thread{};
        ScriptingThreadPtr runtimeThread = nullptr;
        int32_t count = 0;
    };
    int32_t FindSlotLocked(ThreadId thread) const;

    RuntimeAttach m_Attach;
    RuntimeDetach m_Detach;
    // Short sections only: the runtime attach and detach run outside it, so a thread waiting here never
    // holds up a collection that waits for the attaching thread.
    std::mutex m_Lock;
    Slot m_Slots[kSlotCount];
};

// The process-wide table over the runtime's own attach and detach.
void* AttachScriptingThread(ScriptingDomainPtr domain);
bool DetachScriptingThread();
// Null on the main thread, else AttachScriptingThread (domain); the caller detaches at its end exactly
// when it got a non-null handle.
void AttachIfNotMainThread(void** handle, ScriptingDomainPtr domain);
