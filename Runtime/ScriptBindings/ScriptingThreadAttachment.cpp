#include "Runtime/ScriptBindings/ScriptingThreadAttachment.h"

int32_t ScriptingThreadAttachments::FindSlotLocked(ThreadId thread) const
{
    for (int32_t i = 0; i < kSlotCount; ++i)
        if (m_Slots[i].used && pthread_equal(m_Slots[i].thread, thread))
            return i;
    return -1;
}

void* ScriptingThreadAttachments::Attach(ScriptingDomainPtr domain)
{
    const ThreadId self = Thread::GetCurrentThreadID();
    int32_t reserved = -1;
    {
        std::lock_guard<std::mutex> guard(m_Lock);
        const int32_t own = FindSlotLocked(self);
        if (own >= 0)
        {
            ++m_Slots[own].count;
            return reinterpret_cast<void*>(self);
        }
        for (int32_t i = 0; i < kSlotCount && reserved < 0; ++i)
            if (!m_Slots[i].used)
                reserved = i;
        if (reserved < 0)
            return nullptr;
        // Reserved for this thread before the runtime attach: no other thread takes it meanwhile, and
        // only this thread touches its own slot.
        m_Slots[reserved].used = true;
        m_Slots[reserved].thread = self;
        m_Slots[reserved].count = 1;
        m_Slots[reserved].runtimeThread = nullptr;
    }
    ScriptingThreadPtr runtimeThread = m_Attach(domain);
    std::lock_guard<std::mutex> guard(m_Lock);
    m_Slots[reserved].runtimeThread = runtimeThread;
    return reinterpret_cast<void*>(self);
}

bool ScriptingThreadAttachments::Detach()
{
    ScriptingThreadPtr release = nullptr;
    {
        std::lock_guard<std::mutex> guard(m_Lock);
        const int32_t own = FindSlotLocked(Thread::GetCurrentThreadID());
        if (own < 0)
            return false;
        Slot& slot = m_Slots[own];
        if (--slot.count > 0)
            return true;
        release = slot.runtimeThread;
        slot = Slot();
    }
    m_Detach(release);
    return true;
}

int32_t ScriptingThreadAttachments::FindCurrentSlot()
{
    std::lock_guard<std::mutex> guard(m_Lock);
    return FindSlotLocked(Thread::GetCurrentThreadID());
}

int32_t ScriptingThreadAttachments::GetCount(int32_t slot)
{
    std::lock_guard<std::mutex> guard(m_Lock);
    return slot >= 0 && slot < kSlotCount ? m_Slots[slot].count : 0;
}
