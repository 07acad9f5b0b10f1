// The native bodies behind the script-side immediate-mode GUI's static classes: the pass colours and changed
// flag, the native button, label and windows, control IDs, the hot control and the keyboard focus, the copy
// buffer, the built-in skin, the GUI depth, the mouse-used flag and the clip stack. Every content argument goes
// through the one shared temporary, so each body is done with it before it converts another.
#include "Platform/Host/HostCopyBuffer.h"
#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIStyleResources.h"
#include "Runtime/Image/ColorRGBAf.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/ScriptBindings/BindingConversions.h"

namespace
{
void GUI_Set_BackgroundColor(const ColorRGBAf* value) { GetGUIState().backgroundColor = *value; }
void GUI_Set_ContentColor(const ColorRGBAf* value) { GetGUIState().contentColor = *value; }
void GUI_Set_Changed(bool value) { GetGUIState().changed = value; }

void GUI_DoLabel(const Rectf* position, ScriptingObjectPtr content, void* style)
{
    GetGUIState().DoLabel(*position, &GUIContent::FromManagedTemp(content), static_cast<GUIStyle*>(style));
}

bool GUI_DoButton(const Rectf* position, ScriptingObjectPtr content, void* style)
{
    return GetGUIState().DoButton(*position, &GUIContent::FromManagedTemp(content), static_cast<GUIStyle*>(style));
}

bool GUI_Get_UsePageScrollbars() { return true; }
void GUI_InternalRepaintEditorWindow() {}

// The window's rectangle comes back through the last argument, as the script side's struct results do.
void GUI_DoWindow(int32_t id, const Rectf* clientRect, ScriptingObjectPtr function, ScriptingObjectPtr title,
                  ScriptingObjectPtr style, ScriptingObjectPtr skin, bool forceRectOnLayout, Rectf* result)
{
    *result = GetGUIState().DoWindow(id, *clientRect, function, GUIContent::FromManagedTemp(title), style, skin,
                                     forceRectOnLayout);
}

void GUILayoutUtility_GetWindowRect(int32_t windowID, Rectf* result) { *result = GetGUIState().GetWindowRect(windowID); }
void GUILayoutUtility_MoveWindow(int32_t windowID, const Rectf* rect) { GetGUIState().MoveWindow(windowID, *rect); }

int32_t GUIUtility_GetControlID(int32_t hint, int32_t focus) { return GetGUIState().GetControlID(hint, focus); }
int32_t GUIUtility_GetNextControlID2(int32_t hint, int32_t focus, const Rectf* position)
{
    return GetGUIState().GetControlIDWithRect(hint, focus, *position);
}
int32_t GUIUtility_GetHotControl() { return GetGUIState().persistent->hotControl; }
void GUIUtility_SetHotControl(int32_t id) { GetGUIState().persistent->hotControl = id; }
// Inside a dispatch the state holds the manager's keyboard focus, which takes the value back afterwards.
int32_t GUIUtility_GetKeyboardControl() { return GetGUIState().keyboardFocus; }
void GUIUtility_SetKeyboardControl(int32_t id) { GetGUIState().keyboardFocus = id; }

// The process's own copy buffer: the device clipboard is never touched.
ScriptingStringRef GUIUtility_Get_SystemCopyBuffer() { return ScriptingStringFromCpp(host::GetCopyBufferText()); }
void GUIUtility_Set_SystemCopyBuffer(ScriptingStringPtr value)
{
    host::SetCopyBufferText(ScriptingStringToCpp(value));
}

// Every skin mode gets the built-in skin; while it is missing the answer is null and the next call looks again.
ScriptingObjectPtr GUIUtility_GetDefaultSkin(int32_t /*skinMode*/) { return ScriptingWrapperFor(GetBuiltinSkin(0)); }
void GUIUtility_ExitGUI() {}
int32_t GUIUtility_GetGUIDepth() { return GetGUIState().guiDepth; }
void GUIUtility_Set_MouseUsed(bool value) { GetGUIState().mouseUsed = value ? 1 : 0; }

void GUIClip_Push(const Rectf* screenRect, const Vector2f* scrollOffset, const Vector2f* renderOffset,
                  bool resetOffset)
{
    GUIState& state = GetGUIState();
    state.clip.Push(*state.event, *screenRect, *scrollOffset, *renderOffset, resetOffset);
}

void GUIClip_Pop()
{
    GUIState& state = GetGUIState();
    state.clip.Pop(*state.event);
}

void RegisterIMGUIBindings()
{
    RegisterInternalCall("OrvelEngine.GUI::INTERNAL_set_backgroundColor", &GUI_Set_BackgroundColor);
    RegisterInternalCall("OrvelEngine.GUI::INTERNAL_set_contentColor", &GUI_Set_ContentColor);
    RegisterInternalCall("OrvelEngine.GUI::set_changed", &GUI_Set_Changed);
    RegisterInternalCall("OrvelEngine.GUI::INTERNAL_CALL_DoLabel", &GUI_DoLabel);
    RegisterInternalCall("OrvelEngine.GUI::INTERNAL_CALL_DoButton", &GUI_DoButton);
    RegisterInternalCall("OrvelEngine.GUI::get_usePageScrollbars", &GUI_Get_UsePageScrollbars);
    RegisterInternalCall("OrvelEngine.GUI::InternalRepaintEditorWindow", &GUI_InternalRepaintEditorWindow);
    RegisterInternalCall("OrvelEngine.GUI::INTERNAL_CALL_DoWindow", &GUI_DoWindow);
    RegisterInternalCall("OrvelEngine.GUILayoutUtility::Internal_GetWindowRect", &GUILayoutUtility_GetWindowRect);
    RegisterInternalCall("OrvelEngine.GUILayoutUtility::INTERNAL_CALL_Internal_MoveWindow", &GUILayoutUtility_MoveWindow);
    RegisterInternalCall("OrvelEngine.GUIUtility::GetControlID", &GUIUtility_GetControlID);
    RegisterInternalCall("OrvelEngine.GUIUtility::INTERNAL_CALL_Internal_GetNextControlID2",
                         &GUIUtility_GetNextControlID2);
    RegisterInternalCall("OrvelEngine.GUIUtility::Internal_GetHotControl", &GUIUtility_GetHotControl);
    RegisterInternalCall("OrvelEngine.GUIUtility::Internal_SetHotControl", &GUIUtility_SetHotControl);
    RegisterInternalCall("OrvelEngine.GUIUtility::Internal_GetKeyboardControl", &GUIUtility_GetKeyboardControl);
    RegisterInternalCall("OrvelEngine.GUIUtility::Internal_SetKeyboardControl", &GUIUtility_SetKeyboardControl);
    RegisterInternalCall("OrvelEngine.GUIUtility::get_systemCopyBuffer", &GUIUtility_Get_SystemCopyBuffer);
    RegisterInternalCall("OrvelEngine.GUIUtility::set_systemCopyBuffer", &GUIUtility_Set_SystemCopyBuffer);
    RegisterInternalCall("OrvelEngine.GUIUtility::Internal_GetDefaultSkin", &GUIUtility_GetDefaultSkin);
    RegisterInternalCall("OrvelEngine.GUIUtility::Internal_ExitGUI", &GUIUtility_ExitGUI);
    RegisterInternalCall("OrvelEngine.GUIUtility::Internal_GetGUIDepth", &GUIUtility_GetGUIDepth);
    RegisterInternalCall("OrvelEngine.GUIUtility::set_mouseUsed", &GUIUtility_Set_MouseUsed);
    RegisterInternalCall("OrvelEngine.GUIClip::INTERNAL_CALL_Push", &GUIClip_Push);
    RegisterInternalCall("OrvelEngine.GUIClip::Pop", &GUIClip_Pop);
}

const bool s_IMGUIBindingsAdded = [] {
    AddInternalCallRegistration(&RegisterIMGUIBindings);
    return true;
}();
} // namespace
