#pragma once
// The native record of an immediate-mode GUI input event. The command name is owned: copies
// duplicate it.
#include <cstdint>

#include "Runtime/Math/Vector2.h"

class InputEvent
{
public:
    enum
    {
        kNewEventType = 11,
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
    uint16_t keycode;

private:
    char* commandName;
};
