// The frame's script mouse events: the player loop asks the build settings whether scripts use
// them and calls SendMouseEvents.DoSendMouseEvents with the GUI's mouse-used flag and 1 (cameras
// that render into a texture are skipped). The slots are filled when scripting starts.
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/Player/BuildSettings.h"
#include "Runtime/Player/PlayerLoopHooks.h"

PlayerLoopSlots& GetPlayerLoopSlots();

namespace
{
constexpr int32_t kMouseEventsSkipTextureCameras = 1;

// Whether the immediate-mode GUI used the pointer this frame (it never has before its manager starts).
int32_t GUIUsedMouse()
{
    const GUIManager* manager = GetGUIManager();
    return manager != nullptr && manager->GetMouseUsed() ? 1 : 0;
}

bool UsesOnMouseEvents()
{
    const BuildSettings* settings = FindBuildSettings();
    return settings != nullptr && settings->usesOnMouseEvents;
}

void SendMouseEventsToScripts()
{
    ScriptingManager* manager = GetScriptingManager();
    if (manager == nullptr)
        return;
    const ScriptingMethodRef method = manager->GetCommonClasses().doSendMouseEvents;
    if (method.IsNull())
        return;
    ScriptingInvocation invocation(method);
    invocation.Arguments().AddInt(GUIUsedMouse());
    invocation.Arguments().AddInt(kMouseEventsSkipTextureCameras);
    invocation.Invoke();  // what a handler raises is logged; the frame goes on
}

void InstallMouseEventSlots()
{
    PlayerLoopSlots& slots = GetPlayerLoopSlots();
    slots.usesOnMouseEvents = &UsesOnMouseEvents;
    slots.sendMouseEvents = &SendMouseEventsToScripts;
}

const bool s_MouseEventSlotsAdded = [] {
    AddInternalCallRegistration(&InstallMouseEventSlots);
    return true;
}();
} // namespace
