// The process-wide job scheduler in the engine's life: created at graphics start-up, before the shader
// system, and destroyed at shutdown. Built into the player library, which offers the start-up slots; the
// slots are filled as the program starts, so every program that links the player whole runs its jobs on
// the workers once graphics are up.
#include "Runtime/Player/EngineStartupSlots.h"
#include "Runtime/Threads/JobScheduler.h"

namespace
{
[[maybe_unused]] const bool s_JobSchedulerSlotsFilled = [] {
    EngineStartupSlots& slots = GetEngineStartupSlots();
    slots.startJobScheduler = &CreateJobScheduler;
    slots.stopJobScheduler = &DestroyJobScheduler;
    return true;
}();
} // namespace
