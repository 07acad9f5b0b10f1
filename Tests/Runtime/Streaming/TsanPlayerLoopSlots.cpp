// The frame's slot table for the thread-sanitizer program, which has no player loop: the loaders install
// their per-frame update here.
#include "Runtime/Player/PlayerLoopHooks.h"

PlayerLoopSlots& GetPlayerLoopSlots()
{
    static PlayerLoopSlots slots;
    return slots;
}
