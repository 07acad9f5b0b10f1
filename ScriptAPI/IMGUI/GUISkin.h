#pragma once
// OrvelEngine.GUISkin: a named, serialized set of styles (a font, twenty built-in slots, custom styles and a
// settings record) with a case-insensitive registry of its styles by name, rebuilt whenever a slot changes. One
// skin is current at a time; a missing style falls back to the shared error style, with a warning.
#include <cstdint>

#include "Platform/Bcl/Collections/Dictionary.h"
#include "Platform/Bcl/Collections/List.h"
#include "Platform/Managed/Array.h"
#include "Platform/Managed/Delegate.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/SerializationAttributes.h"

namespace OrvelEngine
{
class Font;
class GUIStyle;

// Serialized with the skin; nothing here reads them.
class SkinSettings : public System::Object
{
    ORVEL_CLASS(SkinSettings)
public:
    ORVEL_DECLARE_FIELD_WITH(m_DoubleClickSelectsWord, (.Private().template Attribute<SerializeField>()), bool);
    ORVEL_DECLARE_FIELD_WITH(m_TripleClickSelectsLine, (.Private().template Attribute<SerializeField>()), bool);
    ORVEL_DECLARE_FIELD_WITH(m_CursorColor, (.Private().template Attribute<SerializeField>()), Color);
    ORVEL_DECLARE_FIELD_WITH(m_CursorFlashSpeed, (.Private().template Attribute<SerializeField>()), float);
    ORVEL_DECLARE_FIELD_WITH(m_SelectionColor, (.Private().template Attribute<SerializeField>()), Color);

    void Ctor();
};

class GUISkin : public ScriptableObject
{
    ORVEL_CLASS(GUISkin)
public:
    using StyleArray = managed::Array<GUIStyle>;
    using StyleRegistry = System::Collections::Generic::Dictionary<System::String, GUIStyle>;
    using StyleList = System::Collections::Generic::List<GUIStyle>;
    using SkinChanged = managed::Delegate<void()>;
    static constexpr int32_t kSlotCount = 20;

    ORVEL_DECLARE_FIELD_WITH(m_Font, (.Private().template Attribute<SerializeField>()), managed::Ref<Font>);
    ORVEL_DECLARE_FIELD_WITH(m_Box, (.Private().template Attribute<SerializeField>()), managed::Ref<GUIStyle>);
    ORVEL_DECLARE_FIELD_WITH(m_Button, (.Private().template Attribute<SerializeField>()), managed::Ref<GUIStyle>);
    ORVEL_DECLARE_FIELD_WITH(m_Toggle, (.Private().template Attribute<SerializeField>()), managed::Ref<GUIStyle>);
    ORVEL_DECLARE_FIELD_WITH(m_Label, (.Private().template Attribute<SerializeField>()), managed::Ref<GUIStyle>);
    ORVEL_DECLARE_FIELD_WITH(m_TextField, (.Private().template Attribute<SerializeField>()), managed::Ref<GUIStyle>);
    ORVEL_DECLARE_FIELD_WITH(m_TextArea, (.Private().template Attribute<SerializeField>()), managed::Ref<GUIStyle>);
    ORVEL_DECLARE_FIELD_WITH(m_Window, (.Private().template Attribute<SerializeField>()), managed::Ref<GUIStyle>);
    ORVEL_DECLARE_FIELD_WITH(m_HorizontalSlider, (.Private().template Attribute<SerializeField>()), managed::Ref<GUIStyle>);
    ORVEL_DECLARE_FIELD_WITH(m_HorizontalSliderThumb, (.Private().template Attribute<SerializeField>()), managed::Ref<GUIStyle>);
    ORVEL_DECLARE_FIELD_WITH(m_VerticalSlider, (.Private().template Attribute<SerializeField>()), managed::Ref<GUIStyle>);
    ORVEL_DECLARE_FIELD_WITH(m_VerticalSliderThumb, (.Private().template Attribute<SerializeField>()), managed::Ref<GUIStyle>);
    ORVEL_DECLARE_FIELD_WITH(m_HorizontalScrollbar, (.Private().template Attribute<SerializeField>()), managed::Ref<GUIStyle>);
    ORVEL_DECLARE_FIELD_WITH(m_HorizontalScrollbarThumb, (.Private().template Attribute<SerializeField>()), managed::Ref<GUIStyle>);
    ORVEL_DECLARE_FIELD_WITH(m_HorizontalScrollbarLeftButton, (.Private().template Attribute<SerializeField>()), managed::Ref<GUIStyle>);
    ORVEL_DECLARE_FIELD_WITH(m_HorizontalScrollbarRightButton, (.Private().template Attribute<SerializeField>()), managed::Ref<GUIStyle>);
    ORVEL_DECLARE_FIELD_WITH(m_VerticalScrollbar, (.Private().template Attribute<SerializeField>()), managed::Ref<GUIStyle>);
    ORVEL_DECLARE_FIELD_WITH(m_VerticalScrollbarThumb, (.Private().template Attribute<SerializeField>()), managed::Ref<GUIStyle>);
    ORVEL_DECLARE_FIELD_WITH(m_VerticalScrollbarUpButton, (.Private().template Attribute<SerializeField>()), managed::Ref<GUIStyle>);
    ORVEL_DECLARE_FIELD_WITH(m_VerticalScrollbarDownButton, (.Private().template Attribute<SerializeField>()), managed::Ref<GUIStyle>);
    ORVEL_DECLARE_FIELD_WITH(m_ScrollView, (.Private().template Attribute<SerializeField>()), managed::Ref<GUIStyle>);
    ORVEL_DECLARE_FIELD_WITH(m_CustomStyles, (.Private().template Attribute<SerializeField>()), managed::Ref<StyleArray>);
    ORVEL_DECLARE_FIELD_WITH(m_Settings, (.Private().template Attribute<SerializeField>()), managed::Ref<SkinSettings>);
    ORVEL_DECLARE_FIELD_WITH(m_Styles, (.Private().NotSerialized()), managed::Ref<StyleRegistry>);

    ORVEL_DECLARE_STATIC_FIELD_WITH(s_ErrorStyle, (.Private()), managed::Ref<GUIStyle>);
    ORVEL_DECLARE_STATIC_FIELD(s_Current, managed::Ref<GUISkin>);
    ORVEL_DECLARE_STATIC_FIELD(m_SkinChanged, managed::Event<void()>);

    void Ctor();

    ORVEL_DECLARE_METHOD(get_font, managed::Ref<Font>());
    // Passed on as the default font when this skin is current.
    ORVEL_DECLARE_METHOD(set_font, void(Font* value));
    // Slots by number, 1 to 20 (the registry's names and order are in the source).
    managed::Ref<GUIStyle> Slot(int32_t slot);
    void SetSlot(int32_t slot, GUIStyle* value);
    ORVEL_DECLARE_METHOD(get_box, managed::Ref<GUIStyle>());
    ORVEL_DECLARE_METHOD(set_box, void(GUIStyle* value));
    ORVEL_DECLARE_METHOD(get_button, managed::Ref<GUIStyle>());
    ORVEL_DECLARE_METHOD(set_button, void(GUIStyle* value));
    ORVEL_DECLARE_METHOD(get_label, managed::Ref<GUIStyle>());
    ORVEL_DECLARE_METHOD(set_label, void(GUIStyle* value));
    ORVEL_DECLARE_METHOD(get_window, managed::Ref<GUIStyle>());
    ORVEL_DECLARE_METHOD(set_window, void(GUIStyle* value));
    ORVEL_DECLARE_METHOD(get_horizontalScrollbar, managed::Ref<GUIStyle>());
    ORVEL_DECLARE_METHOD(get_verticalScrollbar, managed::Ref<GUIStyle>());
    ORVEL_DECLARE_METHOD(get_scrollView, managed::Ref<GUIStyle>());
    ORVEL_DECLARE_METHOD(get_customStyles, managed::Ref<StyleArray>());
    ORVEL_DECLARE_METHOD(set_customStyles, void(StyleArray* value));
    ORVEL_DECLARE_METHOD(get_settings, managed::Ref<SkinSettings>());

    ORVEL_DECLARE_METHOD(Rebuild, void());
    // Null for a missing name; a destroyed skin logs an error and answers null.
    ORVEL_DECLARE_METHOD(FindStyleOrNull, managed::Ref<GUIStyle>(System::String* styleName));
    // The error style, with a warning each time, for a missing name.
    ORVEL_DECLARE_METHOD(StyleByName, managed::Ref<GUIStyle>(System::String* styleName));
    ORVEL_DECLARE_METHOD(Activate, void());
    // The registered styles in registration order.
    ORVEL_DECLARE_METHOD(RegisteredStyles, managed::Ref<StyleList>());
    ORVEL_DECLARE_METHOD(OnEnable, void());
    static managed::Ref<GUIStyle> ErrorStyle();
    ORVEL_EXPOSE(ErrorStyle);
    static managed::Ref<GUIStyle> MakeBlankStyle();

    // The registry's name of a slot (1 to 20).
    static const char* SlotName(int32_t slot);

private:
    managed::Ref<GUIStyle>& SlotField(int32_t slot);
    void BuildStyleCache();
};
} // namespace OrvelEngine
