// What the Animator calls on the drawing side and in the player, for the thread-sanitizer program that compiles
// the Animator without them. The program registers no renderer class, so no Animator finds a renderer to cull
// by or a material to clear.
#include "Runtime/Player/FrameClasses.h"
#include "Runtime/Player/PlayerLoopHooks.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Rendering/Renderer.h"

// The player loop's hook and slot tables, which the animator manager fills as it starts; this program runs
// the passes itself.
PlayerLoopHooks& GetPlayerLoopHooks()
{
    static PlayerLoopHooks hooks = {};
    return hooks;
}
PlayerLoopSlots& GetPlayerLoopSlots()
{
    static PlayerLoopSlots slots = {};
    return slots;
}

// The frame's classes of this program: the clock only.
void RegisterFrameClasses() { REGISTER_CLASS_CALLBACKS(TimeManager, nullptr, nullptr, nullptr); }

void Renderer::ClearPropertyBlock() {}
