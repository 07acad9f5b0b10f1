// The engine start-up slot table for the thread-sanitizer program, which has no player library: the job
// scheduler's start-up fills it as the program starts, as in the player.
#include "Runtime/Player/EngineStartupSlots.h"

EngineStartupSlots& GetEngineStartupSlots()
{
    static EngineStartupSlots slots = {};
    return slots;
}
