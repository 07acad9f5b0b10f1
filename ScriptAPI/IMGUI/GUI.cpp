#include "ScriptAPI/IMGUI/GUI.h"

#include "Platform/Managed/InternalCalls.h"
#include "ScriptAPI/IMGUI/Event.h"
#include "ScriptAPI/IMGUI/GUIContent.h"
#include "ScriptAPI/IMGUI/GUISkin.h"
#include "ScriptAPI/IMGUI/GUIStyle.h"
#include "ScriptAPI/IMGUI/GUIUtility.h"
#include "ScriptAPI/IMGUI/SliderDriver.h"

namespace OrvelEngine
{
using managed::Ref;
using System::String;

ORVEL_DEFINE_CLASS(GUI, System::Object, "OrvelEngine.dll", "OrvelEngine", "GUI") {}

int32_t GUI::HintOf(const char16_t* word)
{
    uint32_t hash = 0;
    for (const char16_t* c = word; *c != 0; ++c)
        hash = hash * 31u + uint32_t(*c);
    return int32_t(hash);
}

void GUI::InitializeStatics()
{
    if (s_Initialized)
        return;
    s_Initialized = true;
    scrollerStep = 10.0f;
    repeatingScrollerId = 0;
    boxHint = HintOf(u"Box");
    holdButtonHint = HintOf(u"HoldButton");
    scrollerHint = HintOf(u"Scroller");
    clipAreaHint = HintOf(u"ClipArea");
    scrollViewHint = HintOf(u"ScrollView");
    scrollViewStack = managed::New<ScrollViewStack>();
    s_RepeatDeadline = System::DateTime::get_Now();
    s_PageStepSide = 0;
}

System::DateTime GUI::get_repeatDeadline()
{
    InitializeStatics();
    return s_RepeatDeadline;
}
void GUI::set_repeatDeadline(System::DateTime value)
{
    InitializeStatics();
    s_RepeatDeadline = value;
}
int32_t GUI::get_pageStepSide()
{
    InitializeStatics();
    return s_PageStepSide;
}
void GUI::set_pageStepSide(int32_t value)
{
    InitializeStatics();
    s_PageStepSide = value;
}

void GUI::set_backgroundColor(Color value)
{
    ORVEL_ICALL(void (*)(Color*), "OrvelEngine.GUI::INTERNAL_set_backgroundColor(OrvelEngine.Color&)")(&value);
}
void GUI::set_contentColor(Color value)
{
    ORVEL_ICALL(void (*)(Color*), "OrvelEngine.GUI::INTERNAL_set_contentColor(OrvelEngine.Color&)")(&value);
}
void GUI::set_changed(bool value)
{
    ORVEL_ICALL(void (*)(bool), "OrvelEngine.GUI::set_changed(System.Boolean)")(value);
}

Ref<GUISkin> GUI::get_skin()
{
    InitializeStatics();
    GUIUtility::RequireGUIPass();
    return s_Skin;
}

void GUI::set_skin(GUISkin* value)
{
    InitializeStatics();
    GUIUtility::RequireGUIPass();
    Ref<GUISkin> skin(value);
    if (OrvelEngine::Object::op_Equality(skin.Get(), nullptr))
        skin = GUIUtility::GetDefaultSkin();
    s_Skin = skin;
    // Without a built-in skin (a data folder that lacks it) the pass runs with none rather than failing.
    if (skin != nullptr)
        skin->Activate();
}

bool GUI::get_usePageScrollbars()
{
    return ORVEL_ICALL(bool (*)(), "OrvelEngine.GUI::get_usePageScrollbars()")();
}

void GUI::InternalRepaintEditorWindow()
{
    ORVEL_ICALL(void (*)(), "OrvelEngine.GUI::InternalRepaintEditorWindow()")();
}

void GUI::Label(Rect position, String* text)
{
    InitializeStatics();
    Ref<GUIContent> content = GUIContent::ScratchText(text);
    Ref<GUIStyle> style = managed::NullCheck(s_Skin.Get())->get_label();
    Label(position, content, style);
}

void GUI::Label(Rect position, GUIContent* content, GUIStyle* style)
{
    ORVEL_ICALL(void (*)(Rect*, GUIContent*, void*),
                "OrvelEngine.GUI::INTERNAL_CALL_DoLabel(OrvelEngine.Rect&,OrvelEngine.GUIContent,System.IntPtr)")(
        &position, content, managed::NullCheck(style)->m_Ptr);
}

void GUI::DrawBox(Rect position, GUIContent* content, GUIStyle* style)
{
    InitializeStatics();
    GUIUtility::RequireGUIPass();
    const int32_t id = GUIUtility::GetControlID(boxHint, FocusType::Passive);
    Ref<Event> current = Event::CurrentEvent();
    if (managed::NullCheck(current.Get())->get_type() == EventType::Repaint)
        managed::NullCheck(style)->Draw(position, content, id, false);
}

bool GUI::Button(Rect position, String* text)
{
    InitializeStatics();
    Ref<GUIContent> content = GUIContent::ScratchText(text);
    Ref<GUIStyle> style = managed::NullCheck(s_Skin.Get())->get_button();
    return Button(position, content, style);
}

bool GUI::Button(Rect position, GUIContent* content, GUIStyle* style)
{
    return ORVEL_ICALL(bool (*)(Rect*, GUIContent*, void*),
                       "OrvelEngine.GUI::INTERNAL_CALL_DoButton(OrvelEngine.Rect&,OrvelEngine.GUIContent,System.IntPtr)")(
        &position, content, managed::NullCheck(style)->m_Ptr);
}

bool GUI::HoldButton(Rect position, GUIContent* content, GUIStyle* style, FocusType focus)
{
    InitializeStatics();
    GUIUtility::RequireGUIPass();
    const int32_t id = GUIUtility::GetControlID(holdButtonHint, focus, position);
    Ref<Event> current = Event::CurrentEvent();
    Event* event = managed::NullCheck(current.Get());
    switch (event->GetTypeForControl(id))
    {
    case EventType::MouseDown:
        if (position.Contains(event->get_mousePosition()))
        {
            GUIUtility::set_hotControl(id);
            event->Use();
        }
        return false;
    case EventType::MouseUp:
        if (GUIUtility::get_hotControl() != id)
            return false;
        GUIUtility::set_hotControl(0);
        event->Use();
        return position.Contains(event->get_mousePosition());
    case EventType::Repaint:
        managed::NullCheck(style)->Draw(position, content, id, false);
        return GUIUtility::get_hotControl() == id && position.Contains(event->get_mousePosition());
    default:
        return false;
    }
}

float GUI::SliderBar(Rect position, float value, float size, float start, float end, GUIStyle* slider, GUIStyle* thumb,
                     bool horiz, int32_t id)
{
    InitializeStatics();
    GUIUtility::RequireGUIPass();
    Ref<SliderDriver> driver = managed::New<SliderDriver>(position, value, size, start, end, slider, thumb, horiz, id);
    return driver->Process();
}
} // namespace OrvelEngine
