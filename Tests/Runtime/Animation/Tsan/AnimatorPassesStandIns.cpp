// What the Animator and the script components call on the drawing side, in the player and for downloads, for the
// thread-sanitizer program that compiles them without those. The program registers no renderer class, so no
// Animator finds a renderer to cull by or a material to clear, and its scripts load no level and fetch nothing.
#include "Runtime/Networking/WWW.h"
#include "Runtime/Player/DelayedCallManager.h"
#include "Runtime/Player/FrameClasses.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Player/PreloadManager.h"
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

// The frame's classes of this program: the clock and the delayed calls the script behaviours schedule.
void RegisterFrameClasses()
{
    REGISTER_CLASS_CALLBACKS(TimeManager, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(DelayedCallManager, nullptr, nullptr, nullptr);
}

// No levels load and no downloads run: the scripts here never yield on one.
void DontDestroyOnLoad(Object*) {}
PreloadSlots& GetPreloadSlots()
{
    static PreloadSlots slots = {};
    return slots;
}
void WWW::CallWhenDone(WWW*, DoneFunction, Object*, void*, CleanupFunction) {}
WWW::DoneFunction WWW::GetCallWhenDonePoll() { return nullptr; }

void Renderer::ClearPropertyBlock() {}
