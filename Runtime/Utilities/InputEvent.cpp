#include "Runtime/Utilities/InputEvent.h"

#include <cstring>

#include "Runtime/Memory/MemoryMacros.h"

namespace
{
char* DuplicateText(const char* text)
{
    if (text == nullptr)
        return nullptr;
    const size_t length = strlen(text) + 1;
    char* copy = static_cast<char*>(ORVEL_MALLOC(kMemNewDelete, length));
    memcpy(copy, text, length);
    return copy;
}
} // namespace

InputEvent::InputEvent()
    : type(kNewEventType), reserved(0), button(0), modifiers(0), pressure(0.0F), clickCount(0), character(0),
      keyCode(0), commandName(nullptr)
{
}

InputEvent::InputEvent(const InputEvent& other)
    : type(other.type), reserved(other.reserved), mousePosition(other.mousePosition), delta(other.delta),
      button(other.button), modifiers(other.modifiers), pressure(other.pressure), clickCount(other.clickCount),
      character(other.character), keyCode(other.keyCode), commandName(DuplicateText(other.commandName))
{
}

InputEvent& InputEvent::operator=(const InputEvent& other)
{
    // Assigning an event to itself keeps its text (it is not freed before being copied).
    if (this == &other)
        return *this;
    char* copy = DuplicateText(other.commandName);
    if (commandName != nullptr)
        FreeWithLabel(commandName, kMemNewDelete);
    type = other.type;
    reserved = other.reserved;
    mousePosition = other.mousePosition;
    delta = other.delta;
    button = other.button;
    modifiers = other.modifiers;
    pressure = other.pressure;
    clickCount = other.clickCount;
    character = other.character;
    keyCode = other.keyCode;
    commandName = copy;
    return *this;
}

InputEvent::~InputEvent()
{
    if (commandName != nullptr)
        FreeWithLabel(commandName, kMemNewDelete);
}

void InputEvent::SetCommandName(const char* name)
{
    char* copy = DuplicateText(name);
    if (commandName != nullptr)
        FreeWithLabel(commandName, kMemNewDelete);
    commandName = copy;
}

static_assert(sizeof(InputEvent) == 56, "the event record keeps its 56-byte layout");
