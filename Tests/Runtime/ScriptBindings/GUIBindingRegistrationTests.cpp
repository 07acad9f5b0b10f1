// Every body of the GUI's script classes is registered and binds by its full signature, and nothing else is
// registered under those classes (but the members the toolkits keep: a picture's texture getter and a text's
// material setter).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Platform/Managed/InternalCallNames.h"
#include "Platform/Managed/InternalCalls.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"

namespace
{
struct ClassCalls
{
    const char* scriptClass;
    std::vector<const char*> signatures;  // after "OrvelEngine.<class>::"
};

const std::vector<ClassCalls>& GUIClassCalls()
{
    static const std::vector<ClassCalls> calls = {
        {"Event",
         {"Init()", "Cleanup()", "InitCopy(OrvelEngine.Event)", "InitPtr(System.IntPtr)", "get_rawType()", "get_type()",
          "set_type(OrvelEngine.EventType)", "GetTypeForControl(System.Int32)",
          "INTERNAL_CALL_Internal_SetMousePosition(OrvelEngine.Event,OrvelEngine.Vector2&)",
          "Internal_GetMousePosition(OrvelEngine.Vector2&)",
          "INTERNAL_CALL_Internal_SetMouseDelta(OrvelEngine.Event,OrvelEngine.Vector2&)",
          "Internal_GetMouseDelta(OrvelEngine.Vector2&)", "get_button()", "set_button(System.Int32)", "get_modifiers()",
          "set_modifiers(OrvelEngine.EventModifiers)", "get_pressure()", "set_pressure(System.Single)", "get_clickCount()",
          "set_clickCount(System.Int32)", "get_character()", "set_character(System.Char)", "get_keyCode()",
          "set_keyCode(OrvelEngine.KeyCode)", "get_commandName()", "set_commandName(System.String)",
          "Internal_SetNativeEvent(System.IntPtr)", "Use()", "PopEvent(OrvelEngine.Event)", "GetEventCount()"}},
        {"GUI",
         {"INTERNAL_set_backgroundColor(OrvelEngine.Color&)", "INTERNAL_set_contentColor(OrvelEngine.Color&)",
          "set_changed(System.Boolean)",
          "INTERNAL_CALL_DoLabel(OrvelEngine.Rect&,OrvelEngine.GUIContent,System.IntPtr)",
          "INTERNAL_CALL_DoButton(OrvelEngine.Rect&,OrvelEngine.GUIContent,System.IntPtr)", "get_usePageScrollbars()",
          "InternalRepaintEditorWindow()",
          "INTERNAL_CALL_DoWindow(System.Int32,OrvelEngine.Rect&,OrvelEngine.GUI/WindowFunction,OrvelEngine.GUIContent,"
          "OrvelEngine.GUIStyle,OrvelEngine.GUISkin,System.Boolean)"}},
        {"GUILayoutUtility",
         {"Internal_GetWindowRect(System.Int32)", "INTERNAL_CALL_Internal_MoveWindow(System.Int32,OrvelEngine.Rect&)"}},
        {"GUIUtility",
         {"GetControlID(System.Int32,OrvelEngine.FocusType)",
          "INTERNAL_CALL_Internal_GetNextControlID2(System.Int32,OrvelEngine.FocusType,OrvelEngine.Rect&)",
          "Internal_GetHotControl()", "Internal_SetHotControl(System.Int32)", "Internal_GetKeyboardControl()",
          "Internal_SetKeyboardControl(System.Int32)", "get_systemCopyBuffer()",
          "set_systemCopyBuffer(System.String)", "Internal_GetDefaultSkin(System.Int32)", "Internal_ExitGUI()",
          "Internal_GetGUIDepth()", "set_mouseUsed(System.Boolean)"}},
        {"GUIClip",
         {"INTERNAL_CALL_Push(OrvelEngine.Rect&,OrvelEngine.Vector2&,OrvelEngine.Vector2&,System.Boolean)", "Pop()"}},
        {"GUIStyleState",
         {"Init()", "Cleanup()", "SetBackgroundInternal(OrvelEngine.Texture2D)", "GetBackgroundInternal()",
          "INTERNAL_set_textColor(OrvelEngine.Color&)"}},
        {"RectOffset",
         {"Init()", "Cleanup()", "get_left()", "set_left(System.Int32)", "get_right()", "set_right(System.Int32)",
          "get_top()", "set_top(System.Int32)", "get_bottom()", "set_bottom(System.Int32)", "get_horizontal()",
          "get_vertical()", "INTERNAL_CALL_Remove(OrvelEngine.RectOffset,OrvelEngine.Rect&)"}},
        {"GUIStyle",
         {"Init()", "Cleanup()", "get_name()", "set_name(System.String)", "GetStyleStatePtr(System.Int32)",
          "GetRectOffsetPtr(System.Int32)", "AssignRectOffset(System.Int32,System.IntPtr)", "get_imagePosition()",
          "set_alignment(OrvelEngine.TextAnchor)", "get_wordWrap()", "set_wordWrap(System.Boolean)",
          "INTERNAL_set_contentOffset(OrvelEngine.Vector2&)", "get_fixedWidth()", "get_fixedHeight()",
          "set_fixedHeight(System.Single)", "get_stretchWidth()", "set_stretchWidth(System.Boolean)",
          "get_stretchHeight()", "set_stretchHeight(System.Boolean)", "set_fontSize(System.Int32)",
          "set_fontStyle(OrvelEngine.FontStyle)", "GetFontInternal()", "Internal_GetLineHeight(System.IntPtr)",
          "Internal_Draw(OrvelEngine.GUIContent,OrvelEngine.Internal_DrawArguments&)",
          "INTERNAL_CALL_Internal_Draw2(System.IntPtr,OrvelEngine.Rect&,OrvelEngine.GUIContent,System.Int32,System.Boolean)",
          "SetDefaultFont(OrvelEngine.Font)",
          "INTERNAL_CALL_Internal_GetCursorPixelPosition(System.IntPtr,OrvelEngine.Rect&,OrvelEngine.GUIContent,"
          "System.Int32,OrvelEngine.Vector2&)",
          "Internal_CalcSize(System.IntPtr,OrvelEngine.GUIContent,OrvelEngine.Vector2&)",
          "Internal_CalcHeight(System.IntPtr,OrvelEngine.GUIContent,System.Single)",
          "Internal_CalcMinMaxWidth(System.IntPtr,OrvelEngine.GUIContent,System.Single&,System.Single&)"}},
        {"GUITexture",
         {"INTERNAL_get_color(OrvelEngine.Color&)", "INTERNAL_set_color(OrvelEngine.Color&)",
          "set_texture(OrvelEngine.Texture)", "INTERNAL_get_pixelInset(OrvelEngine.Rect&)",
          "INTERNAL_set_pixelInset(OrvelEngine.Rect&)", "get_texture()"}},
        {"GUIText", {"set_text(System.String)", "get_material()", "set_material(OrvelEngine.Material)"}},
        {"GUILayer", {"INTERNAL_CALL_HitTest(OrvelEngine.GUILayer,OrvelEngine.Vector3&)"}},
    };
    return calls;
}

using GUIBindingRegistrationTest = scripttest::ScriptComponentTest;

TEST_F(GUIBindingRegistrationTest, EveryGUIBodyBindsByItsSignatureAndNothingElseIsRegisteredUnderItsClasses)
{
    for (const ClassCalls& entry : GUIClassCalls())
    {
        const std::string prefix = std::string("OrvelEngine.") + entry.scriptClass + "::";
        std::set<std::string> expected;
        for (const char* signature : entry.signatures)
        {
            const std::string request = prefix + signature;
            EXPECT_NE(managed::ResolveInternalCall(request.c_str()), nullptr) << request;
            expected.insert(request.substr(0, request.find('(')));
        }
        EXPECT_EQ(expected.size(), entry.signatures.size()) << prefix << " lists a name twice";
        const std::vector<std::string> registered = managed::InternalCallNamesStartingWith(prefix.c_str());
        EXPECT_EQ(std::set<std::string>(registered.begin(), registered.end()), expected) << prefix;
    }
    // The copy buffer's text-editing stand-ins gave way to the utility pair.
    EXPECT_TRUE(managed::InternalCallNamesStartingWith("OrvelEngine.TextEditState::").empty());
}
} // namespace
