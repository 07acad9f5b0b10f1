#pragma once
// OrvelEngine.GUILayout: the automatically laid-out controls scripts call inside a GUI pass: labels, buttons,
// gaps, rows, columns, areas, scroll views and windows, and the options that constrain them. Each control
// records a cell in the layout event and takes its rectangle back in the later events of the frame.
#include <cstdint>

#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "Platform/Managed/String.h"
#include "ScriptAPI/IMGUI/GUI.h"
#include "ScriptAPI/IMGUI/LayoutCell.h"
#include "ScriptAPI/Math/Rect.h"
#include "ScriptAPI/Math/Vector2.h"

namespace OrvelEngine
{
class GUIContent;
class GUIStyle;
class Texture;

class GUILayout : public System::Object
{
    ORVEL_CLASS(GUILayout)
public:
    static void Label(Texture* image, LayoutOptions* options);
    ORVEL_EXPOSE_AS(Label, void (*)(Texture*, LayoutOptions*));
    static void Label(System::String* text, LayoutOptions* options);
    ORVEL_EXPOSE_AS(Label, void (*)(System::String*, LayoutOptions*));
    static bool Button(System::String* text, LayoutOptions* options);
    ORVEL_EXPOSE(Button);
    // A fixed space along the open group that neither grows nor takes margins.
    static void Space(float pixels);
    ORVEL_EXPOSE(Space);
    // A space that takes 10000 shares of the extra room against 1 of an ordinary growing cell.
    static void StretchGap();
    ORVEL_EXPOSE(StretchGap);
    static void BeginHorizontal(LayoutOptions* options);
    ORVEL_EXPOSE_AS(BeginHorizontal, void (*)(LayoutOptions*));
    static void BeginHorizontal(GUIStyle* style, LayoutOptions* options);
    ORVEL_EXPOSE_AS(BeginHorizontal, void (*)(GUIStyle*, LayoutOptions*));
    static void BeginHorizontal(GUIContent* content, GUIStyle* style, LayoutOptions* options);
    ORVEL_EXPOSE_AS(BeginHorizontal, void (*)(GUIContent*, GUIStyle*, LayoutOptions*));
    static void EndHorizontal();
    ORVEL_EXPOSE(EndHorizontal);
    static void BeginVertical(LayoutOptions* options);
    ORVEL_EXPOSE_AS(BeginVertical, void (*)(LayoutOptions*));
    static void BeginVertical(GUIStyle* style, LayoutOptions* options);
    ORVEL_EXPOSE_AS(BeginVertical, void (*)(GUIStyle*, LayoutOptions*));
    static void BeginVertical(GUIContent* content, GUIStyle* style, LayoutOptions* options);
    ORVEL_EXPOSE_AS(BeginVertical, void (*)(GUIContent*, GUIStyle*, LayoutOptions*));
    static void EndVertical();
    ORVEL_EXPOSE(EndVertical);
    static void OpenArea(Rect screenRect);
    ORVEL_EXPOSE_AS(OpenArea, void (*)(Rect));
    static void OpenArea(Rect screenRect, GUIContent* content, GUIStyle* style);
    ORVEL_EXPOSE_AS(OpenArea, void (*)(Rect, GUIContent*, GUIStyle*));
    static void CloseArea();
    ORVEL_EXPOSE(CloseArea);
    static Vector2 OpenScrollView(Vector2 scrollPosition, LayoutOptions* options);
    ORVEL_EXPOSE_AS(OpenScrollView, Vector2 (*)(Vector2, LayoutOptions*));
    static Vector2 OpenScrollView(Vector2 scrollPosition, bool alwaysShowHorizontal, bool alwaysShowVertical,
                                  GUIStyle* horizontalBar, GUIStyle* verticalBar, GUIStyle* background,
                                  LayoutOptions* options);
    ORVEL_EXPOSE_AS(OpenScrollView, Vector2 (*)(Vector2, bool, bool, GUIStyle*, GUIStyle*, GUIStyle*, LayoutOptions*));
    static void CloseScrollView();
    ORVEL_EXPOSE_AS(CloseScrollView, void (*)());
    static void CloseScrollView(bool handleWheel);
    ORVEL_EXPOSE_AS(CloseScrollView, void (*)(bool));
    // A window whose content is laid out inside the declared rectangle.
    static Rect ShowWindow(int32_t id, Rect screenRect, GUI::WindowFunction* function, System::String* title,
                           LayoutOptions* options);
    ORVEL_EXPOSE(ShowWindow);

    static managed::Ref<LayoutOption> Width(float width);
    ORVEL_EXPOSE(Width);
    static managed::Ref<LayoutOption> ExactHeight(float height);
    ORVEL_EXPOSE(ExactHeight);
    static managed::Ref<LayoutOption> WidthAtMost(float width);
    ORVEL_EXPOSE(WidthAtMost);
    static managed::Ref<LayoutOption> GrowWidth(bool grow);
    ORVEL_EXPOSE(GrowWidth);
    static managed::Ref<LayoutOption> GrowHeight(bool grow);
    ORVEL_EXPOSE(GrowHeight);

private:
    static void OpenStack(GUIContent* content, GUIStyle* style, LayoutOptions* options, bool vertical);
};

// The object behind one laid-out window declaration: its function, rectangle, options and style.
class AutoLayoutWindow : public System::Object
{
    ORVEL_CLASS(AutoLayoutWindow)
public:
    ORVEL_DECLARE_FIELD(windowFunction, managed::Ref<GUI::WindowFunction>);
    ORVEL_DECLARE_FIELD(windowRect, Rect);
    ORVEL_DECLARE_FIELD(windowOptions, managed::Ref<LayoutOptions>);
    ORVEL_DECLARE_FIELD(windowStyle, managed::Ref<GUIStyle>);

    void Ctor(GUI::WindowFunction* function, Rect rect, LayoutOptions* options, GUIStyle* style);
    ORVEL_EXPOSE_CONSTRUCTOR(GUI::WindowFunction*, Rect, LayoutOptions*, GUIStyle*);
    // The window function the native list calls: the window's top group, then the script's function.
    ORVEL_DECLARE_METHOD(RunWindow, void(int32_t windowID));
};
} // namespace OrvelEngine
