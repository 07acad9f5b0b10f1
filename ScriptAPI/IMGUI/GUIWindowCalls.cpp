// The GUI's windows: declarations go to the native window list, which calls each window's function back
// through CallWindowDelegate inside the window's own layout cache and skin.
#include "Platform/Managed/InternalCalls.h"
#include "Platform/Managed/Runtime.h"
#include "ScriptAPI/IMGUI/Event.h"
#include "ScriptAPI/IMGUI/GUI.h"
#include "ScriptAPI/IMGUI/GUILayout.h"
#include "ScriptAPI/IMGUI/GUIContent.h"
#include "ScriptAPI/IMGUI/GUILayoutUtility.h"
#include "ScriptAPI/IMGUI/GUISkin.h"
#include "ScriptAPI/IMGUI/GUIStyle.h"

namespace OrvelEngine
{
using managed::Ref;

Rect GUI::DoWindow(int32_t id, Rect clientRect, WindowFunction* function, GUIContent* title, GUIStyle* style,
                   GUISkin* skin, bool forceRectOnLayout)
{
    Rect result;
    ORVEL_ICALL(void (*)(int32_t, Rect*, WindowFunction*, GUIContent*, GUIStyle*, GUISkin*, bool, Rect*),
                "OrvelEngine.GUI::INTERNAL_CALL_DoWindow(System.Int32,OrvelEngine.Rect&,OrvelEngine.GUI/"
                "WindowFunction,OrvelEngine.GUIContent,OrvelEngine.GUIStyle,OrvelEngine.GUISkin,System.Boolean)")(
        id, &clientRect, function, title, style, skin, forceRectOnLayout, &result);
    return result;
}

Rect GUI::ShowWindow(int32_t id, Rect clientRect, WindowFunction* function, System::String* title)
{
    Ref<GUIContent> content = GUIContent::ScratchText(title);
    Ref<GUISkin> skin = get_skin();
    Ref<GUIStyle> style = managed::NullCheck(skin.Get())->get_window();
    return DoWindow(id, clientRect, function, content, style, skin, true);
}

Rect GUI::ShowWindow(int32_t id, Rect clientRect, WindowFunction* function, GUIContent* title, GUIStyle* style)
{
    Ref<GUISkin> skin = get_skin();
    return DoWindow(id, clientRect, function, title, style, skin, true);
}

void GUI::CallWindowDelegate(WindowFunction* function, int32_t id, GUISkin* skin, int32_t forceRect, float width,
                             float height, GUIStyle* style)
{
    Ref<WindowFunction> keepFunction(function);
    GUILayoutUtility::SelectCache(id, true);
    Ref<GUISkin> previous = get_skin();
    Ref<Event> current = Event::CurrentEvent();
    const bool layout = managed::NullCheck(current.Get())->get_type() == EventType::Layout;
    if (layout)
    {
        Ref<LayoutOptions> options;
        if (forceRect != 0)
        {
            options = LayoutOptions::New(2);
            (*options)[0] = GUILayout::Width(width);
            (*options)[1] = GUILayout::ExactHeight(height);
        }
        GUILayoutUtility::BeginWindowPass(id, style, options);
    }
    set_skin(skin);
    managed::NullCheck(function)->Invoke(id);
    if (layout)
        GUILayoutUtility::LayoutPass();
    set_skin(previous);
}
} // namespace OrvelEngine
