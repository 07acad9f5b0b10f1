#include "Runtime/Input/InputEventQueue.h"

namespace
{
// Room for a few frames of events before the queue first grows.
constexpr size_t kInitialEventCapacity = 64;
} // namespace

InputEventQueue::InputEventQueue() { m_Events.reserve(kInitialEventCapacity); }

void InputEventQueue::Push(const InputEvent& event)
{
    if (event.type == InputEvent::kNewEventType)
        return;
    m_Events.push_back(event);
}

InputEventQueue& GetInputEventQueue()
{
    static InputEventQueue* queue = new InputEventQueue();
    return *queue;
}
