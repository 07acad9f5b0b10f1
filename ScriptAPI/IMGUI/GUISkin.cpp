#include "ScriptAPI/IMGUI/GUISkin.h"

#include <atomic>
#include <iterator>

#include "Platform/Managed/EnumNames.h"
#include "Platform/Managed/Exception.h"
#include "Platform/Managed/MakeOnce.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/IMGUI/Event.h"
#include "ScriptAPI/IMGUI/GUIStyle.h"
#include "ScriptAPI/IMGUI/GUIStyleState.h"
#include "ScriptAPI/Text/Font.h"

namespace OrvelEngine
{
using managed::Ref;
using System::String;

namespace
{
// The slots' registry names, slot 1 first.
const char* const kSlotNames[GUISkin::kSlotCount] = {
    "box",
    "button",
    "toggle",
    "label",
    "textfield",
    "textarea",
    "window",
    "horizontalslider",
    "horizontalsliderthumb",
    "verticalslider",
    "verticalsliderthumb",
    "horizontalscrollbar",
    "horizontalscrollbarthumb",
    "horizontalscrollbarleftbutton",
    "horizontalscrollbarrightbutton",
    "verticalscrollbar",
    "verticalscrollbarthumb",
    "verticalscrollbarupbutton",
    "verticalscrollbardownbutton",
    "scrollview",
};

// The window slot registers before the two slots ahead of it.
const int32_t kRegistrationOrder[GUISkin::kSlotCount] = {1, 2, 3, 4, 7, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};

// Names compare ordinally ignoring case: the registry keys on the upper-cased name.
Ref<String> RegistryKey(String* name)
{
    return managed::NullCheck(name)->ToUpperInvariant();
}

bool IsPresent(Object* object) { return !Object::op_Equality(object, nullptr); }
} // namespace

ORVEL_DEFINE_CLASS(SkinSettings, System::Object, "OrvelEngine.dll", "OrvelEngine", "SkinSettings")
{
    c.Serializable();
}

void SkinSettings::Ctor()
{
    m_DoubleClickSelectsWord = true;
    m_TripleClickSelectsLine = true;
    m_CursorColor = Color(1.0f, 1.0f, 1.0f, 1.0f);
    m_CursorFlashSpeed = -1.0f;
    m_SelectionColor = Color(0.5f, 0.5f, 1.0f, 1.0f);
}

ORVEL_DEFINE_CLASS(GUISkin, ScriptableObject, "OrvelEngine.dll", "OrvelEngine", "GUISkin")
{
    c.Serializable();
}

void GUISkin::Ctor()
{
    m_Settings = managed::New<SkinSettings>();
    m_CustomStyles = StyleArray::New(1);
}

const char* GUISkin::SlotName(int32_t slot)
{
    return slot >= 1 && slot <= kSlotCount ? kSlotNames[slot - 1] : "";
}

Ref<GUIStyle>& GUISkin::SlotField(int32_t slot)
{
    Ref<GUIStyle>* const fields[kSlotCount] = {
        &m_Box,
        &m_Button,
        &m_Toggle,
        &m_Label,
        &m_TextField,
        &m_TextArea,
        &m_Window,
        &m_HorizontalSlider,
        &m_HorizontalSliderThumb,
        &m_VerticalSlider,
        &m_VerticalSliderThumb,
        &m_HorizontalScrollbar,
        &m_HorizontalScrollbarThumb,
        &m_HorizontalScrollbarLeftButton,
        &m_HorizontalScrollbarRightButton,
        &m_VerticalScrollbar,
        &m_VerticalScrollbarThumb,
        &m_VerticalScrollbarUpButton,
        &m_VerticalScrollbarDownButton,
        &m_ScrollView,
    };
    if (slot < 1 || slot > kSlotCount)
        managed::RaiseArgumentOutOfRange("slot");
    return *fields[slot - 1];
}

Ref<GUIStyle> GUISkin::Slot(int32_t slot) { return SlotField(slot); }

void GUISkin::SetSlot(int32_t slot, GUIStyle* value)
{
    SlotField(slot) = value;
    Rebuild();
}

Ref<GUIStyle> GUISkin::get_box() { return Slot(1); }
void GUISkin::set_box(GUIStyle* value) { SetSlot(1, value); }
Ref<GUIStyle> GUISkin::get_button() { return Slot(2); }
void GUISkin::set_button(GUIStyle* value) { SetSlot(2, value); }
Ref<GUIStyle> GUISkin::get_label() { return Slot(4); }
void GUISkin::set_label(GUIStyle* value) { SetSlot(4, value); }
Ref<GUIStyle> GUISkin::get_window() { return Slot(7); }
void GUISkin::set_window(GUIStyle* value) { SetSlot(7, value); }
Ref<GUIStyle> GUISkin::get_horizontalScrollbar() { return Slot(12); }
Ref<GUIStyle> GUISkin::get_verticalScrollbar() { return Slot(16); }
Ref<GUIStyle> GUISkin::get_scrollView() { return Slot(20); }

Ref<Font> GUISkin::get_font() { return m_Font; }

void GUISkin::set_font(Font* value)
{
    m_Font = value;
    if (s_Current.Get() == this)
        GUIStyle::SetDefaultFont(value);
    Rebuild();
}

Ref<GUISkin::StyleArray> GUISkin::get_customStyles() { return m_CustomStyles; }

void GUISkin::set_customStyles(StyleArray* value)
{
    m_CustomStyles = value;
    Rebuild();
}

Ref<SkinSettings> GUISkin::get_settings() { return m_Settings; }

Ref<GUIStyle> GUISkin::MakeBlankStyle() { return managed::New<GUIStyle>(); }

// Kept for the process, so its record is never released while the program exits.
Ref<GUIStyle> GUISkin::ErrorStyle()
{
    static std::atomic<GUIStyle*> s_ErrorStyleSlot{nullptr};
    if (s_ErrorStyle == nullptr)
        s_ErrorStyle = managed::MakeOnce(s_ErrorStyleSlot, [] { return MakeBlankStyle(); });
    return s_ErrorStyle;
}

void GUISkin::Rebuild()
{
    if (m_CustomStyles == nullptr)
        Debug::Log(ORVEL_STR("The skin's custom styles are null: only its built-in styles are registered."));
    BuildStyleCache();
}

void GUISkin::BuildStyleCache()
{
    for (int32_t slot : kRegistrationOrder)
        if (SlotField(slot) == nullptr)
            SlotField(slot) = MakeBlankStyle();
    Ref<StyleRegistry> styles = managed::New<StyleRegistry>();
    m_Styles = styles;
    for (int32_t slot : kRegistrationOrder)
    {
        Ref<String> name = String::New(SlotName(slot));
        Ref<GUIStyle> style = SlotField(slot);
        styles->set_Item(RegistryKey(name), style);
        style->set_name(name);
    }
    if (Ref<StyleArray> custom = m_CustomStyles)
        for (int32_t i = 0; i < custom->get_Length(); ++i)
        {
            Ref<GUIStyle> style = (*custom)[i];
            if (style == nullptr)
                continue;
            Ref<String> name = style->get_name();
            styles->set_Item(RegistryKey(name), style);
        }
    Ref<GUIStyle> error = ErrorStyle();
    error->set_stretchHeight(true);
    Ref<GUIStyleState> normal = error->StateNormal();
    normal->set_textColor(Color(1.0f, 0.0f, 0.0f, 1.0f));
}

Ref<GUIStyle> GUISkin::FindStyleOrNull(String* styleName)
{
    if (!IsPresent(this))
    {
        Debug::LogError(ORVEL_STR("The GUI skin has been destroyed: it has no styles to look up."));
        return nullptr;
    }
    if (m_Styles == nullptr)
        BuildStyleCache();
    Ref<GUIStyle> style;
    m_Styles->TryGetValue(RegistryKey(styleName), style);
    return style;
}

Ref<GUIStyle> GUISkin::StyleByName(String* styleName)
{
    if (Ref<GUIStyle> style = FindStyleOrNull(styleName))
        return style;
    Ref<Event> current = Event::CurrentEvent();
    Ref<String> type = managed::EnumName(managed::NullCheck(current.Get())->get_type());
    Ref<String> skinName = get_name();
    Ref<String> head = String::Concat(ORVEL_STR("Unable to find style '"), styleName, ORVEL_STR("' in skin '"));
    Ref<String> middle = String::Concat(head, skinName, ORVEL_STR("' "));
    Debug::LogWarning(String::Concat(middle, type).Borrow());
    return ErrorStyle();
}

void GUISkin::Activate()
{
    Ref<GUISkin> keep(this);
    s_Current = this;
    GUIStyle::SetDefaultFont(m_Font);
    m_SkinChanged.Raise();
}

Ref<GUISkin::StyleList> GUISkin::RegisteredStyles()
{
    if (m_Styles == nullptr)
        BuildStyleCache();
    Ref<StyleList> list = managed::New<StyleList>();
    Ref<StyleRegistry> styles = m_Styles;
    for (auto entry : *styles)
        list->Add(entry.value);
    return list;
}

void GUISkin::OnEnable()
{
    Rebuild();
    Ref<StyleList> styles = RegisteredStyles();
    for (Ref<GUIStyle> style : *styles)
        style->ReloadFromNative();
}
} // namespace OrvelEngine
