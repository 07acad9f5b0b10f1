#pragma once
// OrvelEngine.GUIUtility: frames every GUI pass (the engine calls StartGUIPass, EndGUI and EndGUIFromException by
// name) and hands out the GUI's shared services: control IDs, the hot control, per-control state objects, the copy
// buffer and the default skin. GUIPassExit leaves a pass early; GUIClip pushes and pops clip rectangles.
#include <cstdint>

#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "Platform/Managed/Exception.h"
#include "Platform/Managed/String.h"
#include "Platform/Managed/Type.h"
#include "ScriptAPI/IMGUI/EventEnums.h"
#include "ScriptAPI/Math/Rect.h"
#include "ScriptAPI/Math/Vector2.h"

namespace OrvelEngine
{
class GUISkin;

class GUIPassExit : public System::Exception
{
    ORVEL_CLASS(GUIPassExit)
public:
    void Ctor();
};

class GUIUtility : public System::Object
{
    ORVEL_CLASS(GUIUtility)
public:
    ORVEL_DECLARE_STATIC_FIELD(skinMode, int32_t);
    ORVEL_DECLARE_STATIC_FIELD(passOwnerId, int32_t);

    static void StartGUIPass(int32_t skinMode, int32_t instanceID, int32_t useGUILayout);
    ORVEL_EXPOSE(StartGUIPass);
    static void EndGUI(int32_t layoutType);
    ORVEL_EXPOSE(EndGUI);
    // True when the error (or its inner error) is a GUIPassExit: the pass then ends as if it had returned.
    static bool EndGUIFromException(System::Exception* exception);
    ORVEL_EXPOSE(EndGUIFromException);
    // ArgumentException outside a GUI pass.
    static void RequireGUIPass();
    ORVEL_EXPOSE(RequireGUIPass);

    static int32_t GetControlID(int32_t hint, FocusType focus);
    ORVEL_EXPOSE_AS(GetControlID, int32_t (*)(int32_t, FocusType));
    static int32_t GetControlID(int32_t hint, FocusType focus, Rect position);
    ORVEL_EXPOSE_AS(GetControlID, int32_t (*)(int32_t, FocusType, Rect));
    static managed::Ref<System::Object> StateObjectFor(System::Type* t, int32_t controlID);
    ORVEL_EXPOSE(StateObjectFor);
    static int32_t get_hotControl();
    ORVEL_EXPOSE(get_hotControl);
    static void set_hotControl(int32_t value);
    ORVEL_EXPOSE(set_hotControl);
    // The control that takes the key presses (0 for none): tab cycling sets it, and a control that is clicked
    // sets it to itself.
    static int32_t get_keyboardControl();
    ORVEL_EXPOSE(get_keyboardControl);
    static void set_keyboardControl(int32_t value);
    ORVEL_EXPOSE(set_keyboardControl);
    static managed::Ref<System::String> get_systemCopyBuffer();
    ORVEL_EXPOSE(get_systemCopyBuffer);
    static void set_systemCopyBuffer(System::String* value);
    ORVEL_EXPOSE(set_systemCopyBuffer);
    static managed::Ref<GUISkin> GetDefaultSkin();
    ORVEL_EXPOSE(GetDefaultSkin);
    static void set_mouseUsed(bool value);
    ORVEL_EXPOSE(set_mouseUsed);

private:
    static int32_t Internal_GetGUIDepth();
    static void Internal_ExitGUI();
};

class GUIClip : public System::Object
{
    ORVEL_CLASS(GUIClip)
public:
    static void Push(Rect screenRect, Vector2 scrollOffset, Vector2 renderOffset, bool resetOffset);
    ORVEL_EXPOSE(Push);
    static void Pop();
    ORVEL_EXPOSE(Pop);
};
} // namespace OrvelEngine
