#include "Runtime/Input/InputEventQueue.h"

#include <algorithm>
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
    m_Serials.push_back(m_NextSerial++);
}

bool InputEventQueue::Pop(InputEvent& out)
{
    if (m_Events.empty())
        return false;
    out = m_Events.front();
    m_Events.pop_front();
    m_Serials.pop_front();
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
    m_Serials.erase(m_Serials.begin() + index);
}

uint64_t InputEventQueue::GetSerial(int32_t index) const
{
    assert(index >= 0 && index < GetCount());
    return m_Serials[static_cast<size_t>(index)];
}

bool InputEventQueue::RemoveBySerial(uint64_t serial)
{
    const auto at = std::lower_bound(m_Serials.begin(), m_Serials.end(), serial);
    if (at == m_Serials.end() || *at != serial)
        return false;
    RemoveEvent(static_cast<int32_t>(at - m_Serials.begin()));
    return true;
}

InputEventQueue& GetInputEventQueue()
{
    CreateInputEventQueue();
    return *s_InputEventQueue;
}
