#pragma once
// OrvelEngine.GUIStyle: how a control looks, a script object over a native style record it owns (made when
// constructed, freed when finalized). Its states and offsets are wrappers made on first request and cached, so
// one style always answers with the same wrapper. Drawing and measuring are the engine's.
#include <cstdint>

#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "Platform/Managed/String.h"
#include "ScriptAPI/Math/Rect.h"
#include "ScriptAPI/Math/Vector2.h"

namespace OrvelEngine
{
class Font;
class GUIContent;
class GUIStyleState;
class RectOffset;

// The drawing arguments handed to the engine by address; both sides lay it out alike.
struct Internal_DrawArguments
{
    ORVEL_STRUCT(Internal_DrawArguments)
    ORVEL_DECLARE_FIELD(target, void*);
    ORVEL_DECLARE_FIELD(position, Rect);
    ORVEL_DECLARE_FIELD(isHover, int32_t);
    ORVEL_DECLARE_FIELD(isActive, int32_t);
    ORVEL_DECLARE_FIELD(on, int32_t);
    ORVEL_DECLARE_FIELD(hasKeyboardFocus, int32_t);
};

class GUIStyle : public System::Object
{
    ORVEL_CLASS(GUIStyle)
public:
    // The native style; the engine reads the first field as it.
    ORVEL_DECLARE_FIELD_WITH(m_Ptr, (.Private()), void*);
    ORVEL_DECLARE_FIELD_WITH(m_Normal, (.Private().NotSerialized()), managed::Ref<GUIStyleState>);
    ORVEL_DECLARE_FIELD_WITH(m_Hover, (.Private().NotSerialized()), managed::Ref<GUIStyleState>);
    ORVEL_DECLARE_FIELD_WITH(m_Active, (.Private().NotSerialized()), managed::Ref<GUIStyleState>);
    ORVEL_DECLARE_FIELD_WITH(m_Focused, (.Private().NotSerialized()), managed::Ref<GUIStyleState>);
    ORVEL_DECLARE_FIELD_WITH(m_OnNormal, (.Private().NotSerialized()), managed::Ref<GUIStyleState>);
    ORVEL_DECLARE_FIELD_WITH(m_OnHover, (.Private().NotSerialized()), managed::Ref<GUIStyleState>);
    ORVEL_DECLARE_FIELD_WITH(m_OnActive, (.Private().NotSerialized()), managed::Ref<GUIStyleState>);
    ORVEL_DECLARE_FIELD_WITH(m_OnFocused, (.Private().NotSerialized()), managed::Ref<GUIStyleState>);
    ORVEL_DECLARE_FIELD_WITH(m_Border, (.Private().NotSerialized()), managed::Ref<RectOffset>);
    ORVEL_DECLARE_FIELD_WITH(m_Padding, (.Private().NotSerialized()), managed::Ref<RectOffset>);
    ORVEL_DECLARE_FIELD_WITH(m_Margin, (.Private().NotSerialized()), managed::Ref<RectOffset>);
    ORVEL_DECLARE_FIELD_WITH(m_Overflow, (.Private().NotSerialized()), managed::Ref<RectOffset>);
    ORVEL_DECLARE_FIELD_WITH(m_FontInternal, (.Private().NotSerialized()), managed::Ref<Font>);

    ORVEL_DECLARE_STATIC_FIELD_WITH(s_Blank, (.Private()), managed::Ref<GUIStyle>);
    ORVEL_DECLARE_STATIC_FIELD(showKeyboardFocus, bool);

    void Ctor();
    void Finalize();

    // The eight states, in the native record's order.
    ORVEL_DECLARE_METHOD(StateNormal, managed::Ref<GUIStyleState>());
    ORVEL_DECLARE_METHOD(StateHover, managed::Ref<GUIStyleState>());
    ORVEL_DECLARE_METHOD(StateActive, managed::Ref<GUIStyleState>());
    ORVEL_DECLARE_METHOD(StateFocused, managed::Ref<GUIStyleState>());
    ORVEL_DECLARE_METHOD(StateOnNormal, managed::Ref<GUIStyleState>());
    ORVEL_DECLARE_METHOD(StateOnHover, managed::Ref<GUIStyleState>());
    ORVEL_DECLARE_METHOD(StateOnActive, managed::Ref<GUIStyleState>());
    ORVEL_DECLARE_METHOD(StateOnFocused, managed::Ref<GUIStyleState>());
    ORVEL_DECLARE_METHOD(Border, managed::Ref<RectOffset>());
    ORVEL_DECLARE_METHOD(Margin, managed::Ref<RectOffset>());
    // Copies the offset's values into the style's margin; later changes to the offset do not reach it.
    ORVEL_DECLARE_METHOD(set_Margin, void(RectOffset* value));
    ORVEL_DECLARE_METHOD(Padding, managed::Ref<RectOffset>());
    // The shared blank style, made on first use.
    static managed::Ref<GUIStyle> Blank();
    ORVEL_EXPOSE(Blank);

    ORVEL_DECLARE_METHOD(get_name, managed::Ref<System::String>());
    ORVEL_DECLARE_METHOD(set_name, void(System::String* value));
    ORVEL_DECLARE_METHOD(get_imagePosition, int32_t());
    ORVEL_DECLARE_METHOD(set_alignment, void(int32_t value));
    ORVEL_DECLARE_METHOD(get_wordWrap, bool());
    ORVEL_DECLARE_METHOD(set_wordWrap, void(bool value));
    ORVEL_DECLARE_METHOD(set_contentOffset, void(Vector2 value));
    ORVEL_DECLARE_METHOD(get_fixedWidth, float());
    ORVEL_DECLARE_METHOD(get_fixedHeight, float());
    ORVEL_DECLARE_METHOD(set_fixedHeight, void(float value));
    ORVEL_DECLARE_METHOD(get_stretchWidth, bool());
    ORVEL_DECLARE_METHOD(set_stretchWidth, void(bool value));
    ORVEL_DECLARE_METHOD(get_stretchHeight, bool());
    ORVEL_DECLARE_METHOD(set_stretchHeight, void(bool value));
    ORVEL_DECLARE_METHOD(set_fontSize, void(int32_t value));
    ORVEL_DECLARE_METHOD(set_fontStyle, void(int32_t value));
    ORVEL_DECLARE_METHOD(get_font, managed::Ref<Font>());

    // The native line height rounded to the nearest whole number, halves to the even one.
    ORVEL_DECLARE_METHOD(LineHeight, float());
    void Draw(Rect position, bool isHover, bool isActive, bool on, bool hasKeyboardFocus);
    ORVEL_EXPOSE_AS(Draw, void (GUIStyle::*)(Rect, bool, bool, bool, bool));
    void Draw(Rect position, GUIContent* content, int32_t controlID);
    ORVEL_EXPOSE_AS(Draw, void (GUIStyle::*)(Rect, GUIContent*, int32_t));
    // A null content logs an error and draws nothing.
    void Draw(Rect position, GUIContent* content, int32_t controlID, bool on);
    ORVEL_EXPOSE_AS(Draw, void (GUIStyle::*)(Rect, GUIContent*, int32_t, bool));
    ORVEL_DECLARE_METHOD(GetCursorPixelPosition, Vector2(Rect position, GUIContent* content, int32_t cursorStringIndex));
    ORVEL_DECLARE_METHOD(CalcSize, Vector2(GUIContent* content));
    ORVEL_DECLARE_METHOD(CalcHeight, float(GUIContent* content, float width));
    // The smallest and largest widths through references.
    void CalcMinMaxWidth(GUIContent* content, float& minWidth, float& maxWidth);
    ORVEL_DECLARE_METHOD(HeightDependsOnWidth, bool());
    static void SetDefaultFont(Font* font);
    ORVEL_EXPOSE(SetDefaultFont);
    // The cached font and every state's background read again from the native record.
    ORVEL_DECLARE_METHOD(ReloadFromNative, void());
    // The script-field reader calls this by name once it has filled a style.
    ORVEL_DECLARE_METHOD(InternalOnAfterDeserialize, void());
    // The current skin's style of that name (the error style, logged, when none).
    static managed::Ref<GUIStyle> FromStyleName(System::String* styleName);
    ORVEL_EXPOSE(FromStyleName);
    managed::Ref<System::String> ToString_Impl();
    ORVEL_EXPOSE_TOSTRING();

    // Half-to-even rounding of the line height, on its own for the table of cases.
    static float RoundHalfToEven(float value);

private:
    void Init();
    void Cleanup();
    managed::Ref<GUIStyleState> StateAt(managed::Ref<GUIStyleState>& cached, int32_t index);
    managed::Ref<RectOffset> OffsetAt(managed::Ref<RectOffset>& cached, int32_t index);
    managed::Ref<Font> GetFontInternal();
};
} // namespace OrvelEngine
