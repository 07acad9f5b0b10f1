#pragma once
// The queue of GUI input events the host posts between frames and the GUI reads. Events of the new
// event's type (11) are dropped. The event types the mouse emulation posts are also the pointer
// events of the UI: one enumeration, values 0 to 3.
#include <cstddef>
#include <vector>

#include "Runtime/Utilities/InputEvent.h"

enum InputEventType
{
    kInputEventMouseDown = 0, // also the UI's pointer down
    kInputEventMouseUp = 1,   // pointer up
    kInputEventMouseMove = 2, // pointer move
    kInputEventMouseDrag = 3, // pointer drag
};

class InputEventQueue
{
public:
    InputEventQueue();
    void Push(const InputEvent& event);
    size_t GetCount() const { return m_Events.size(); }
    const InputEvent& Get(size_t index) const { return m_Events[index]; }
    // Empties the queue and keeps its storage.
    void Clear() { m_Events.clear(); }

private:
    std::vector<InputEvent> m_Events;
};

InputEventQueue& GetInputEventQueue();
