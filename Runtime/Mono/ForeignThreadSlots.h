#pragma once
// How engine code below the script bindings attaches a foreign thread (an audio mixer callback) to the
// scripting runtime: the bindings fill these with their counted attachment table at start-up. Empty
// slots attach nothing, and callers then leave the script alone.
#include "Runtime/Mono/ScriptingTypes.h"

struct ForeignThreadSlots
{
    // Null on the main thread or when no slot is left, else a handle to pass back to detach.
    void (*attachIfNotMainThread)(void** handle, ScriptingDomainPtr domain) = nullptr;
    bool (*detach)() = nullptr;
};

ForeignThreadSlots& GetForeignThreadSlots();
