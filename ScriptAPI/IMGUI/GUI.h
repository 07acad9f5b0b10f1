#pragma once
// OrvelEngine.GUI: the immediate-mode controls scripts call in OnGUI, each drawing on the repaint event and
// handling input on the others, and the state they share: the pass's skin, the colours, the changed flag, the
// control-ID hints and the repeat timing of held scrollers and page steps.
#include <cstdint>

#include "Platform/Bcl/Collections/QueueStack.h"
#include "Platform/Bcl/DateTime.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Delegate.h"
#include "Platform/Managed/Declarations.h"
#include "Platform/Managed/String.h"
#include "ScriptAPI/IMGUI/EventEnums.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Math/Rect.h"
#include "ScriptAPI/Math/Vector2.h"

namespace OrvelEngine
{
class GUIContent;
class GUISkin;
class GUIStyle;

class GUI : public System::Object
{
    ORVEL_CLASS(GUI)
public:
    using ScrollViewStack = System::Collections::Generic::Stack<System::Object>;
    // A window's content function, given the window's ID.
    using WindowFunction = managed::Delegate<void(int32_t)>;

    ORVEL_DECLARE_STATIC_FIELD(scrollerStep, float);
    ORVEL_DECLARE_STATIC_FIELD(repeatingScrollerId, int32_t);
    ORVEL_DECLARE_STATIC_FIELD(boxHint, int32_t);
    ORVEL_DECLARE_STATIC_FIELD(holdButtonHint, int32_t);
    ORVEL_DECLARE_STATIC_FIELD(scrollerHint, int32_t);
    ORVEL_DECLARE_STATIC_FIELD(clipAreaHint, int32_t);
    ORVEL_DECLARE_STATIC_FIELD(scrollViewHint, int32_t);
    ORVEL_DECLARE_STATIC_FIELD(scrollViewStack, managed::Ref<ScrollViewStack>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(s_RepeatDeadline, (.Private()), System::DateTime);
    ORVEL_DECLARE_STATIC_FIELD_WITH(s_PageStepSide, (.Private()), int32_t);
    ORVEL_DECLARE_STATIC_FIELD_WITH(s_Skin, (.Private()), managed::Ref<GUISkin>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(s_Initialized, (.Private()), bool);

    // The text hash of a hint word: h * 31 + each UTF-16 unit, wrapping at 32 bits.
    static int32_t HintOf(const char16_t* word);
    // The class's static set-up, once, on first use.
    static void InitializeStatics();

    static System::DateTime get_repeatDeadline();
    ORVEL_EXPOSE(get_repeatDeadline);
    static void set_repeatDeadline(System::DateTime value);
    ORVEL_EXPOSE(set_repeatDeadline);
    static int32_t get_pageStepSide();
    ORVEL_EXPOSE(get_pageStepSide);
    static void set_pageStepSide(int32_t value);
    ORVEL_EXPOSE(set_pageStepSide);

    static void set_backgroundColor(Color value);
    ORVEL_EXPOSE(set_backgroundColor);
    static void set_contentColor(Color value);
    ORVEL_EXPOSE(set_contentColor);
    static void set_changed(bool value);
    ORVEL_EXPOSE(set_changed);
    static managed::Ref<GUISkin> get_skin();
    ORVEL_EXPOSE(get_skin);
    // Null or a destroyed skin installs the default skin.
    static void set_skin(GUISkin* value);
    ORVEL_EXPOSE(set_skin);
    static bool get_usePageScrollbars();
    ORVEL_EXPOSE(get_usePageScrollbars);
    static void InternalRepaintEditorWindow();
    ORVEL_EXPOSE(InternalRepaintEditorWindow);

    static void Label(Rect position, System::String* text);
    ORVEL_EXPOSE_AS(Label, void (*)(Rect, System::String*));
    static void Label(Rect position, GUIContent* content, GUIStyle* style);
    ORVEL_EXPOSE_AS(Label, void (*)(Rect, GUIContent*, GUIStyle*));
    static void DrawBox(Rect position, GUIContent* content, GUIStyle* style);
    ORVEL_EXPOSE(DrawBox);
    static bool Button(Rect position, System::String* text);
    ORVEL_EXPOSE_AS(Button, bool (*)(Rect, System::String*));
    static bool Button(Rect position, GUIContent* content, GUIStyle* style);
    ORVEL_EXPOSE_AS(Button, bool (*)(Rect, GUIContent*, GUIStyle*));
    // True while held with the pointer over it, and on a release over it.
    static bool HoldButton(Rect position, GUIContent* content, GUIStyle* style, FocusType focus);
    ORVEL_EXPOSE(HoldButton);
    static float SliderBar(Rect position, float value, float size, float start, float end, GUIStyle* slider,
                           GUIStyle* thumb, bool horiz, int32_t id);
    ORVEL_EXPOSE(SliderBar);

    // Scrollbars: a slider between two arrow buttons that repeat while held. The part styles are the bar
    // style's name with "thumb" and "leftbutton"/"rightbutton" (horizontal) or "upbutton"/"downbutton".
    static float ScrollBarH(Rect position, float value, float size, float leftValue, float rightValue, GUIStyle* style);
    ORVEL_EXPOSE(ScrollBarH);
    static float ScrollBarV(Rect position, float value, float size, float topValue, float bottomValue, GUIStyle* style);
    ORVEL_EXPOSE(ScrollBarV);
    static float ScrollBarCore(Rect position, float value, float size, float leftValue, float rightValue,
                               GUIStyle* slider, GUIStyle* thumb, GUIStyle* leftButton, GUIStyle* rightButton,
                               bool horizontal);
    ORVEL_EXPOSE(ScrollBarCore);
    // True when the held arrow should step now: at once, after 250 ms, then every 30 ms.
    static bool ScrollArrow(int32_t scrollerID, Rect position, GUIStyle* style);
    ORVEL_EXPOSE(ScrollArrow);
    static void OpenClipArea(Rect position, GUIContent* content, GUIStyle* style);
    ORVEL_EXPOSE(OpenClipArea);
    static void CloseClipArea();
    ORVEL_EXPOSE(CloseClipArea);
    static Vector2 OpenScrollView(Rect position, Vector2 scrollPosition, Rect viewRect, bool alwaysShowHorizontal,
                                  bool alwaysShowVertical, GUIStyle* horizontalBar, GUIStyle* verticalBar,
                                  GUIStyle* background);
    ORVEL_EXPOSE(OpenScrollView);
    // InvalidOperationException without an open scroll view.
    static void CloseScrollView(bool handleWheel);
    ORVEL_EXPOSE(CloseScrollView);

    // Windows live in the native window list; the declaration returns the window's current rectangle.
    static Rect ShowWindow(int32_t id, Rect clientRect, WindowFunction* function, System::String* title);
    ORVEL_EXPOSE_AS(ShowWindow, Rect (*)(int32_t, Rect, WindowFunction*, System::String*));
    static Rect ShowWindow(int32_t id, Rect clientRect, WindowFunction* function, GUIContent* title, GUIStyle* style);
    ORVEL_EXPOSE_AS(ShowWindow, Rect (*)(int32_t, Rect, WindowFunction*, GUIContent*, GUIStyle*));
    // The engine calls this by name for each declared window: the window's layout cache and skin around its
    // function.
    static void CallWindowDelegate(WindowFunction* function, int32_t id, GUISkin* skin, int32_t forceRect,
                                   float width, float height, GUIStyle* style);
    ORVEL_EXPOSE(CallWindowDelegate);

private:
    static Rect DoWindow(int32_t id, Rect clientRect, WindowFunction* function, GUIContent* title, GUIStyle* style,
                         GUISkin* skin, bool forceRectOnLayout);
};
} // namespace OrvelEngine
