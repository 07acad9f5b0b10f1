#include "ScriptAPI/IMGUI/GUIUtility.h"

#include "Platform/Managed/InternalCalls.h"
#include "ScriptAPI/GUIStateObjects.h"
#include "ScriptAPI/IMGUI/Event.h"
#include "ScriptAPI/IMGUI/GUI.h"
#include "ScriptAPI/IMGUI/GUIContent.h"
#include "ScriptAPI/IMGUI/GUILayoutUtility.h"
#include "ScriptAPI/IMGUI/GUISkin.h"

namespace OrvelEngine
{
using managed::Ref;

namespace
{
bool IsPassExit(System::Exception* error)
{
    return error != nullptr && error->GetClass() == GUIPassExit::Class();
}
} // namespace

ORVEL_DEFINE_CLASS(GUIPassExit, System::Exception, "OrvelEngine.dll", "OrvelEngine", "GUIPassExit")
{
    c.Sealed();
}

void GUIPassExit::Ctor() {}

ORVEL_DEFINE_CLASS(GUIUtility, System::Object, "OrvelEngine.dll", "OrvelEngine", "GUIUtility") {}

void GUIUtility::StartGUIPass(int32_t mode, int32_t instanceID, int32_t useGUILayout)
{
    skinMode = mode;
    passOwnerId = instanceID;
    GUI::set_skin(nullptr);
    if (useGUILayout != 0)
    {
        GUILayoutUtility::SelectCache(instanceID, false);
        GUILayoutUtility::BeginPass(instanceID);
    }
    GUI::set_changed(false);
}

// The layout event ends with the layout of the pass's tree; the exit call runs last whatever happens before it.
void GUIUtility::EndGUI(int32_t layoutType)
{
    try
    {
        Ref<Event> current = Event::CurrentEvent();
        if (current != nullptr && current->get_type() == EventType::Layout)
        {
            if (layoutType == 1)
                GUILayoutUtility::LayoutPass();
            else if (layoutType == 2)
                GUILayoutUtility::LayoutToScreen();
        }
        GUILayoutUtility::SelectCache(passOwnerId, false);
        GUIContent::ClearStaticCache();
    }
    catch (...)
    {
        Internal_ExitGUI();
        throw;
    }
    Internal_ExitGUI();
}

bool GUIUtility::EndGUIFromException(System::Exception* exception)
{
    if (exception == nullptr)
        return false;
    if (!IsPassExit(exception) && !IsPassExit(exception->get_InnerException()))
        return false;
    Internal_ExitGUI();
    return true;
}

void GUIUtility::RequireGUIPass()
{
    if (Internal_GetGUIDepth() <= 0)
        managed::RaiseArgument("You can only call GUI functions from inside OnGUI.");
}

int32_t GUIUtility::GetControlID(int32_t hint, FocusType focus)
{
    return ORVEL_ICALL(int32_t (*)(int32_t, int32_t), "OrvelEngine.GUIUtility::GetControlID(System.Int32,OrvelEngine.FocusType)")(
        hint, int32_t(focus));
}

int32_t GUIUtility::GetControlID(int32_t hint, FocusType focus, Rect position)
{
    return ORVEL_ICALL(int32_t (*)(int32_t, int32_t, Rect*),
                       "OrvelEngine.GUIUtility::INTERNAL_CALL_Internal_GetNextControlID2(System.Int32,"
                       "OrvelEngine.FocusType,OrvelEngine.Rect&)")(hint, int32_t(focus), &position);
}

Ref<System::Object> GUIUtility::StateObjectFor(System::Type* t, int32_t controlID)
{
    return GUIStateObjects::GetStateObject(t, controlID);
}

int32_t GUIUtility::get_hotControl()
{
    return ORVEL_ICALL(int32_t (*)(), "OrvelEngine.GUIUtility::Internal_GetHotControl()")();
}

void GUIUtility::set_hotControl(int32_t value)
{
    ORVEL_ICALL(void (*)(int32_t), "OrvelEngine.GUIUtility::Internal_SetHotControl(System.Int32)")(value);
}

int32_t GUIUtility::get_keyboardControl()
{
    return ORVEL_ICALL(int32_t (*)(), "OrvelEngine.GUIUtility::Internal_GetKeyboardControl()")();
}

void GUIUtility::set_keyboardControl(int32_t value)
{
    ORVEL_ICALL(void (*)(int32_t), "OrvelEngine.GUIUtility::Internal_SetKeyboardControl(System.Int32)")(value);
}

Ref<System::String> GUIUtility::get_systemCopyBuffer()
{
    return ORVEL_ICALL(Ref<System::String> (*)(), "OrvelEngine.GUIUtility::get_systemCopyBuffer()")();
}

void GUIUtility::set_systemCopyBuffer(System::String* value)
{
    ORVEL_ICALL(void (*)(System::String*), "OrvelEngine.GUIUtility::set_systemCopyBuffer(System.String)")(value);
}

Ref<GUISkin> GUIUtility::GetDefaultSkin()
{
    return Ref<GUISkin>(
        ORVEL_ICALL(GUISkin* (*)(int32_t), "OrvelEngine.GUIUtility::Internal_GetDefaultSkin(System.Int32)")(skinMode));
}

void GUIUtility::set_mouseUsed(bool value)
{
    ORVEL_ICALL(void (*)(bool), "OrvelEngine.GUIUtility::set_mouseUsed(System.Boolean)")(value);
}

int32_t GUIUtility::Internal_GetGUIDepth()
{
    return ORVEL_ICALL(int32_t (*)(), "OrvelEngine.GUIUtility::Internal_GetGUIDepth()")();
}

void GUIUtility::Internal_ExitGUI()
{
    ORVEL_ICALL(void (*)(), "OrvelEngine.GUIUtility::Internal_ExitGUI()")();
}

ORVEL_DEFINE_CLASS(GUIClip, System::Object, "OrvelEngine.dll", "OrvelEngine", "GUIClip") {}

void GUIClip::Push(Rect screenRect, Vector2 scrollOffset, Vector2 renderOffset, bool resetOffset)
{
    ORVEL_ICALL(void (*)(Rect*, Vector2*, Vector2*, bool),
                "OrvelEngine.GUIClip::INTERNAL_CALL_Push(OrvelEngine.Rect&,OrvelEngine.Vector2&,OrvelEngine.Vector2&,"
                "System.Boolean)")(&screenRect, &scrollOffset, &renderOffset, resetOffset);
}

void GUIClip::Pop()
{
    ORVEL_ICALL(void (*)(), "OrvelEngine.GUIClip::Pop()")();
}
} // namespace OrvelEngine
