// What script behaviours' GUI passes reach: the clip stack for the current event and each behaviour's own
// control-ID list, made on its first pass and freed with it.
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Scene/ScriptCallbackSlots.h"
#include "Runtime/Utilities/InitializeAndCleanup.h"

namespace
{
void BeginScriptGUIClip()
{
    GUIState& state = GetGUIState();
    state.clip.BeginPass(*state.event);
}

void EndScriptGUIClip()
{
    GUIState& state = GetGUIState();
    state.clip.EndPass(*state.event);
}

void ResetScriptGUIClip() { GetGUIState().clip.Clear(); }

void* CreateScriptControlIdList() { return ORVEL_NEW(ControlIdList, kMemManager)(); }

void DeleteScriptControlIdList(void* list) { ORVEL_DELETE(static_cast<ControlIdList*>(list), kMemManager); }

void BeginScriptControlIdPass(void* list)
{
    if (list != nullptr)
        GetGUIState().BeginPass(*static_cast<ControlIdList*>(list));
}

void EndScriptControlIdPass() { GetGUIState().EndPass(); }

int32_t CurrentScriptGUIEventType() { return GetGUIState().event->type; }

const Orvel::ScriptGUISlots kScriptGUIStateSlots = {
    &BeginScriptGUIClip,        &EndScriptGUIClip,        &ResetScriptGUIClip,     &CreateScriptControlIdList,
    &DeleteScriptControlIdList, &BeginScriptControlIdPass, &EndScriptControlIdPass, &CurrentScriptGUIEventType,
};

// The GUI state is made here until the GUI manager's start-up makes it.
void InitializeScriptGUIState()
{
    GUIState::Create();
    Orvel::SetScriptGUISlots(&kScriptGUIStateSlots);
}

void CleanupScriptGUIState()
{
    if (Orvel::GetScriptGUISlots() == &kScriptGUIStateSlots)
        Orvel::SetScriptGUISlots(nullptr);
    GUIState::Destroy();
}
} // namespace

ORVEL_RUNTIME_INITIALIZE_AND_CLEANUP(InitializeScriptGUIState, CleanupScriptGUIState, 0);
