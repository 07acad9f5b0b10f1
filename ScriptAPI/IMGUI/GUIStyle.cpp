#include "ScriptAPI/IMGUI/GUIStyle.h"

#include <atomic>
#include <cmath>

#include "Platform/Bcl/Formatting.h"
#include "Platform/Managed/Exception.h"
#include "Platform/Managed/InternalCalls.h"
#include "Platform/Managed/MakeOnce.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/IMGUI/GUIContent.h"
#include "ScriptAPI/IMGUI/GUISkin.h"
#include "ScriptAPI/IMGUI/GUIStyleState.h"
#include "ScriptAPI/Text/Font.h"

namespace OrvelEngine
{
using managed::Ref;
using System::String;

namespace
{
constexpr int32_t kStateNormal = 0, kStateHover = 1, kStateActive = 2, kStateFocused = 3;
constexpr int32_t kStateOnNormal = 4, kStateOnHover = 5, kStateOnActive = 6, kStateOnFocused = 7;
constexpr int32_t kOffsetBorder = 0, kOffsetMargin = 1, kOffsetPadding = 2;
constexpr int32_t kImageOnly = 2;
} // namespace

ORVEL_DEFINE_STRUCT(Internal_DrawArguments, "OrvelEngine.dll", "OrvelEngine", "Internal_DrawArguments") {}

// Freeing the native style is engine work: the finalizer runs on the main thread.
ORVEL_DEFINE_CLASS(GUIStyle, System::Object, "OrvelEngine.dll", "OrvelEngine", "GUIStyle")
{
    c.Serializable();
    c.Finalizer<&GUIStyle::Finalize>(true);
}

void GUIStyle::Ctor()
{
    showKeyboardFocus = true;
    Init();
}

void GUIStyle::Init()
{
    ORVEL_ICALL(void (*)(GUIStyle*), "OrvelEngine.GUIStyle::Init()")(this);
}

void GUIStyle::Cleanup()
{
    ORVEL_ICALL(void (*)(GUIStyle*), "OrvelEngine.GUIStyle::Cleanup()")(this);
}

void GUIStyle::Finalize()
{
    Cleanup();
}

Ref<GUIStyleState> GUIStyle::StateAt(Ref<GUIStyleState>& cached, int32_t index)
{
    if (cached == nullptr)
    {
        void* state = ORVEL_ICALL(void* (*)(GUIStyle*, int32_t), "OrvelEngine.GUIStyle::GetStyleStatePtr(System.Int32)")(
            this, index);
        cached = managed::New<GUIStyleState>(this, state);
    }
    return cached;
}

Ref<RectOffset> GUIStyle::OffsetAt(Ref<RectOffset>& cached, int32_t index)
{
    if (cached == nullptr)
    {
        void* offset = ORVEL_ICALL(void* (*)(GUIStyle*, int32_t), "OrvelEngine.GUIStyle::GetRectOffsetPtr(System.Int32)")(
            this, index);
        cached = managed::New<RectOffset>(this, offset);
    }
    return cached;
}

Ref<GUIStyleState> GUIStyle::StateNormal() { return StateAt(m_Normal, kStateNormal); }
Ref<GUIStyleState> GUIStyle::StateHover() { return StateAt(m_Hover, kStateHover); }
Ref<GUIStyleState> GUIStyle::StateActive() { return StateAt(m_Active, kStateActive); }
Ref<GUIStyleState> GUIStyle::StateFocused() { return StateAt(m_Focused, kStateFocused); }
Ref<GUIStyleState> GUIStyle::StateOnNormal() { return StateAt(m_OnNormal, kStateOnNormal); }
Ref<GUIStyleState> GUIStyle::StateOnHover() { return StateAt(m_OnHover, kStateOnHover); }
Ref<GUIStyleState> GUIStyle::StateOnActive() { return StateAt(m_OnActive, kStateOnActive); }
Ref<GUIStyleState> GUIStyle::StateOnFocused() { return StateAt(m_OnFocused, kStateOnFocused); }
Ref<RectOffset> GUIStyle::Border() { return OffsetAt(m_Border, kOffsetBorder); }
Ref<RectOffset> GUIStyle::Margin() { return OffsetAt(m_Margin, kOffsetMargin); }
Ref<RectOffset> GUIStyle::Padding() { return OffsetAt(m_Padding, kOffsetPadding); }

void GUIStyle::set_Margin(RectOffset* value)
{
    managed::NullCheck(value);
    ORVEL_ICALL(void (*)(GUIStyle*, int32_t, void*), "OrvelEngine.GUIStyle::AssignRectOffset(System.Int32,System.IntPtr)")(
        this, kOffsetMargin, value->m_Ptr);
}

// Kept for the process, so its record is never released while the program exits.
Ref<GUIStyle> GUIStyle::Blank()
{
    static std::atomic<GUIStyle*> s_BlankSlot{nullptr};
    if (s_Blank == nullptr)
        s_Blank = managed::MakeOnce(s_BlankSlot, [] { return managed::New<GUIStyle>(); });
    return s_Blank;
}

Ref<String> GUIStyle::get_name()
{
    return ORVEL_ICALL(Ref<String> (*)(GUIStyle*), "OrvelEngine.GUIStyle::get_name()")(this);
}
void GUIStyle::set_name(String* value)
{
    ORVEL_ICALL(void (*)(GUIStyle*, String*), "OrvelEngine.GUIStyle::set_name(System.String)")(this, value);
}
int32_t GUIStyle::get_imagePosition()
{
    return ORVEL_ICALL(int32_t (*)(GUIStyle*), "OrvelEngine.GUIStyle::get_imagePosition()")(this);
}
void GUIStyle::set_alignment(int32_t value)
{
    ORVEL_ICALL(void (*)(GUIStyle*, int32_t), "OrvelEngine.GUIStyle::set_alignment(OrvelEngine.TextAnchor)")(this, value);
}
bool GUIStyle::get_wordWrap() { return ORVEL_ICALL(bool (*)(GUIStyle*), "OrvelEngine.GUIStyle::get_wordWrap()")(this); }
void GUIStyle::set_wordWrap(bool value)
{
    ORVEL_ICALL(void (*)(GUIStyle*, bool), "OrvelEngine.GUIStyle::set_wordWrap(System.Boolean)")(this, value);
}
void GUIStyle::set_contentOffset(Vector2 value)
{
    ORVEL_ICALL(void (*)(GUIStyle*, Vector2*), "OrvelEngine.GUIStyle::INTERNAL_set_contentOffset(OrvelEngine.Vector2&)")(
        this, &value);
}
float GUIStyle::get_fixedWidth() { return ORVEL_ICALL(float (*)(GUIStyle*), "OrvelEngine.GUIStyle::get_fixedWidth()")(this); }
float GUIStyle::get_fixedHeight()
{
    return ORVEL_ICALL(float (*)(GUIStyle*), "OrvelEngine.GUIStyle::get_fixedHeight()")(this);
}
void GUIStyle::set_fixedHeight(float value)
{
    ORVEL_ICALL(void (*)(GUIStyle*, float), "OrvelEngine.GUIStyle::set_fixedHeight(System.Single)")(this, value);
}
bool GUIStyle::get_stretchWidth()
{
    return ORVEL_ICALL(bool (*)(GUIStyle*), "OrvelEngine.GUIStyle::get_stretchWidth()")(this);
}
void GUIStyle::set_stretchWidth(bool value)
{
    ORVEL_ICALL(void (*)(GUIStyle*, bool), "OrvelEngine.GUIStyle::set_stretchWidth(System.Boolean)")(this, value);
}
bool GUIStyle::get_stretchHeight()
{
    return ORVEL_ICALL(bool (*)(GUIStyle*), "OrvelEngine.GUIStyle::get_stretchHeight()")(this);
}
void GUIStyle::set_stretchHeight(bool value)
{
    ORVEL_ICALL(void (*)(GUIStyle*, bool), "OrvelEngine.GUIStyle::set_stretchHeight(System.Boolean)")(this, value);
}
void GUIStyle::set_fontSize(int32_t value)
{
    ORVEL_ICALL(void (*)(GUIStyle*, int32_t), "OrvelEngine.GUIStyle::set_fontSize(System.Int32)")(this, value);
}
void GUIStyle::set_fontStyle(int32_t value)
{
    ORVEL_ICALL(void (*)(GUIStyle*, int32_t), "OrvelEngine.GUIStyle::set_fontStyle(OrvelEngine.FontStyle)")(this, value);
}

Ref<Font> GUIStyle::GetFontInternal()
{
    return Ref<Font>(ORVEL_ICALL(Font* (*)(GUIStyle*), "OrvelEngine.GUIStyle::GetFontInternal()")(this));
}

Ref<Font> GUIStyle::get_font()
{
    m_FontInternal = GetFontInternal();
    return m_FontInternal;
}

float GUIStyle::RoundHalfToEven(float value)
{
    const float integral = std::trunc(value);
    const float fraction = value - integral;
    const bool odd = std::fmod(integral, 2.0f) != 0.0f;
    if (value >= 0.0f)
        return fraction == 0.5f ? (odd ? integral + 1.0f : integral) : std::floor(value + 0.5f);
    return fraction == -0.5f ? (odd ? integral - 1.0f : integral) : std::ceil(value - 0.5f);
}

float GUIStyle::LineHeight()
{
    const float height = ORVEL_ICALL(float (*)(void*), "OrvelEngine.GUIStyle::Internal_GetLineHeight(System.IntPtr)")(m_Ptr);
    return RoundHalfToEven(height);
}

void GUIStyle::Draw(Rect position, bool isHover, bool isActive, bool on, bool hasKeyboardFocus)
{
    Internal_DrawArguments arguments{};
    arguments.target = m_Ptr;
    arguments.position = position;
    arguments.isHover = isHover ? 1 : 0;
    arguments.isActive = isActive ? 1 : 0;
    arguments.on = on ? 1 : 0;
    arguments.hasKeyboardFocus = hasKeyboardFocus ? 1 : 0;
    Ref<GUIContent> none = GUIContent::get_none();
    ORVEL_ICALL(void (*)(GUIContent*, Internal_DrawArguments*),
                "OrvelEngine.GUIStyle::Internal_Draw(OrvelEngine.GUIContent,OrvelEngine.Internal_DrawArguments&)")(
        none.Get(), &arguments);
}

void GUIStyle::Draw(Rect position, GUIContent* content, int32_t controlID)
{
    Draw(position, content, controlID, false);
}

void GUIStyle::Draw(Rect position, GUIContent* content, int32_t controlID, bool on)
{
    if (content == nullptr)
    {
        Debug::LogError(ORVEL_STR("Style.Draw may not be called with GUIContent that is null."));
        return;
    }
    ORVEL_ICALL(void (*)(void*, Rect*, GUIContent*, int32_t, bool),
                "OrvelEngine.GUIStyle::INTERNAL_CALL_Internal_Draw2(System.IntPtr,OrvelEngine.Rect&,OrvelEngine.GUIContent,"
                "System.Int32,System.Boolean)")(m_Ptr, &position, content, controlID, on);
}

Vector2 GUIStyle::GetCursorPixelPosition(Rect position, GUIContent* content, int32_t cursorStringIndex)
{
    Vector2 result(0.0f, 0.0f);
    ORVEL_ICALL(void (*)(void*, Rect*, GUIContent*, int32_t, Vector2*),
                "OrvelEngine.GUIStyle::INTERNAL_CALL_Internal_GetCursorPixelPosition(System.IntPtr,OrvelEngine.Rect&,"
                "OrvelEngine.GUIContent,System.Int32,OrvelEngine.Vector2&)")(m_Ptr, &position, content, cursorStringIndex,
                                                                             &result);
    return result;
}

Vector2 GUIStyle::CalcSize(GUIContent* content)
{
    Vector2 result(0.0f, 0.0f);
    ORVEL_ICALL(void (*)(void*, GUIContent*, Vector2*),
                "OrvelEngine.GUIStyle::Internal_CalcSize(System.IntPtr,OrvelEngine.GUIContent,OrvelEngine.Vector2&)")(
        m_Ptr, content, &result);
    return result;
}

float GUIStyle::CalcHeight(GUIContent* content, float width)
{
    return ORVEL_ICALL(float (*)(void*, GUIContent*, float),
                       "OrvelEngine.GUIStyle::Internal_CalcHeight(System.IntPtr,OrvelEngine.GUIContent,System.Single)")(
        m_Ptr, content, width);
}

void GUIStyle::CalcMinMaxWidth(GUIContent* content, float& minWidth, float& maxWidth)
{
    ORVEL_ICALL(void (*)(void*, GUIContent*, float*, float*),
                "OrvelEngine.GUIStyle::Internal_CalcMinMaxWidth(System.IntPtr,OrvelEngine.GUIContent,System.Single&,"
                "System.Single&)")(m_Ptr, content, &minWidth, &maxWidth);
}

bool GUIStyle::HeightDependsOnWidth()
{
    if (get_fixedHeight() != 0.0f)
        return false;
    return get_wordWrap() && get_imagePosition() != kImageOnly;
}

void GUIStyle::SetDefaultFont(Font* font)
{
    ORVEL_ICALL(void (*)(Font*), "OrvelEngine.GUIStyle::SetDefaultFont(OrvelEngine.Font)")(font);
}

void GUIStyle::ReloadFromNative()
{
    m_FontInternal = GetFontInternal();
    const Ref<GUIStyleState> states[] = {StateNormal(),   StateHover(),    StateActive(),   StateFocused(),
                                         StateOnNormal(), StateOnHover(), StateOnActive(), StateOnFocused()};
    for (const Ref<GUIStyleState>& state : states)
        state->get_background();
}

void GUIStyle::InternalOnAfterDeserialize()
{
    ReloadFromNative();
}

Ref<GUIStyle> GUIStyle::FromStyleName(String* styleName)
{
    Ref<GUISkin> current = GUISkin::s_Current;
    if (OrvelEngine::Object::op_Equality(current.Get(), nullptr))
    {
        Debug::LogError(ORVEL_STR("There is no current skin to find a GUI style in: set GUI.skin in an OnGUI call."));
        return GUISkin::ErrorStyle();
    }
    return current->StyleByName(styleName);
}

Ref<String> GUIStyle::ToString_Impl()
{
    Ref<String> name = get_name();
    return bcl::Format(ORVEL_STR("GUIStyle '{0}'"), name);
}
} // namespace OrvelEngine
