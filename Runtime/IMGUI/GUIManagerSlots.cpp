// Where the engine reaches the GUI manager: start-up makes it and picks the default font, the player loop
// dispatches the frame's events after input and repaints after the cameras (as does the screenshot capture),
// and shut-down frees it.
#include "Runtime/GfxDevice/RenderLoopState.h"
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/Mono/Serialization/GUIStyle.h"
#include "Runtime/Player/EngineStartupSlots.h"
#include "Runtime/Player/PlayerLoopHooks.h"
#include "Runtime/Utilities/InitializeAndCleanup.h"

namespace
{
void DispatchGUIInput()
{
    if (GUIManager* manager = GetGUIManager())
        manager->ProcessInputEvents();
}

void RepaintGUI()
{
    if (GUIManager* manager = GetGUIManager())
        manager->Repaint();
}

void ChooseBuiltinGUIFont() { GUIStyle::SetDefaultFont(nullptr); }

void InstallGUIManagerSlots()
{
    EngineStartupSlots& startup = GetEngineStartupSlots();
    startup.initializeGUIManager = &GUIManager::Initialize;
    startup.setDefaultGUIFont = &ChooseBuiltinGUIFont;
    startup.cleanupGUIManager = &GUIManager::Cleanup;
    GetPlayerLoopSlots().dispatchGUIInput = &DispatchGUIInput;
    GetPlayerLoopSlots().repaintGUI = &RepaintGUI;
    GetRenderManagerSlots().repaintGUI = &RepaintGUI;
}

void RemoveGUIManagerSlots()
{
    if (GetPlayerLoopSlots().dispatchGUIInput == &DispatchGUIInput)
        GetPlayerLoopSlots().dispatchGUIInput = nullptr;
    if (GetPlayerLoopSlots().repaintGUI == &RepaintGUI)
        GetPlayerLoopSlots().repaintGUI = nullptr;
    if (GetRenderManagerSlots().repaintGUI == &RepaintGUI)
        GetRenderManagerSlots().repaintGUI = nullptr;
    GUIManager::Cleanup();
}
} // namespace

ORVEL_RUNTIME_INITIALIZE_AND_CLEANUP(InstallGUIManagerSlots, RemoveGUIManagerSlots, 0);
