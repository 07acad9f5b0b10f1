#pragma once
// The native record of an immediate-mode GUI input event: a pointer press, move or drag, a key stroke, or one of
// the GUI's own passes (layout, repaint). The command name is owned: copies duplicate it. The record is 56
// bytes; the word after the type is reserved.
#include <cstdint>

#include "Runtime/Math/Vector2.h"

class InputEvent
{
public:
    enum
    {
        kNewEventType = 11,  // also what filtering hides an event as (Ignored)
    };

    InputEvent();
    InputEvent(const InputEvent& other);
    InputEvent& operator=(const InputEvent& other);
    ~InputEvent();

    const char* GetCommandName() const { return commandName; }
    // Stores a copy of the text (none for null).
    void SetCommandName(const char* name);

    int32_t type;
    int32_t reserved;
    Vector2f mousePosition;
    Vector2f delta;
    int32_t button;
    int32_t modifiers;
    float pressure;
    int32_t clickCount;
    uint16_t character;
    uint16_t keyCode;

private:
    char* commandName;
};
