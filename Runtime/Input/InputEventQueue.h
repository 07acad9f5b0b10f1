#pragma once
// The queue of GUI input events: the host posts pointer events during the frame, the GUI dispatch reads them
// by index and removes the ones a receiver used, scripts pop the rest, and the player loop empties it at the
// end of the frame. Records live in blocks of nine, so a push never moves the records already queued.
#include <cstdint>
#include <deque>

#include "Runtime/Utilities/InputEvent.h"

enum InputEventType
{
    kInputEventPointerDown = 0,
    kInputEventPointerUp = 1,
    kInputEventPointerMove = 2,  // never dispatched to GUI receivers; stays for scripts
    kInputEventPointerDrag = 3,
    kInputEventKeyPress = 4,
    kInputEventKeyRelease = 5,
    kInputEventScroll = 6,
    kInputEventRepaint = 7,
    kInputEventLayout = 8,
    kInputEventIgnored = 11,  // a new record's type; never queued
    kInputEventUsed = 12,
};

class InputEventQueue
{
public:
    // Appends a copy; an Ignored event is dropped.
    void Push(const InputEvent& event);
    // False with the out record untouched when empty; otherwise moves the front record into it.
    bool Pop(InputEvent& out);
    int32_t GetCount() const { return static_cast<int32_t>(m_Events.size()); }
    // Engine callers keep the index below the count (checked in debug builds).
    InputEvent& GetEvent(int32_t index);
    void RemoveEvent(int32_t index);
    void Clear()
    {
        m_Events.clear();
        m_Serials.clear();
    }
    // Every pushed record is numbered: a record keeps its number while records before it are popped.
    uint64_t GetSerial(int32_t index) const;
    // Removes the record with that number; false when it is gone already.
    bool RemoveBySerial(uint64_t serial);

private:
    // The standard library's double-ended queue keeps 512-byte blocks: nine 56-byte records each.
    std::deque<InputEvent> m_Events;
    std::deque<uint64_t> m_Serials;  // ascending, one per record
    uint64_t m_NextSerial = 1;
};

// The one queue, made and freed by the start-up registry (made on first use before start-up).
InputEventQueue& GetInputEventQueue();
