#include "Runtime/Input/InputEventQueue.h"

#include <cassert>

#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Utilities/InitializeAndCleanup.h"

namespace
{
InputEventQueue* s_InputEventQueue = nullptr;

void CreateInputEventQueue()
{
    if (s_InputEventQueue == nullptr)
        s_InputEventQueue = ORVEL_NEW(InputEventQueue, kMemInput)();
}

void DestroyInputEventQueue()
{
    ORVEL_DELETE(s_InputEventQueue, kMemInput);
    s_InputEventQueue = nullptr;
}
} // namespace

ORVEL_RUNTIME_INITIALIZE_AND_CLEANUP(CreateInputEventQueue, DestroyInputEventQueue, 0);

void InputEventQueue::Push(const InputEvent& event)
{
    if (event.type == kInputEventIgnored)
        return;
    m_Events.push_back(event);
}

bool InputEventQueue::Pop(InputEvent& out)
{
    if (m_Events.empty())
        return false;
    out = m_Events.front();
    m_Events.pop_front();
    return true;
}

InputEvent& InputEventQueue::GetEvent(int32_t index)
{
    assert(index >= 0 && index < GetCount());
    return m_Events[static_cast<size_t>(index)];
}

void InputEventQueue::RemoveEvent(int32_t index)
{
    assert(index >= 0 && index < GetCount());
    // The double-ended queue shifts whichever side of the index is shorter.
    m_Events.erase(m_Events.begin() + index);
}

InputEventQueue& GetInputEventQueue()
{
    CreateInputEventQueue();
    return *s_InputEventQueue;
}
