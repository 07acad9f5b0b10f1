// The native bodies behind the script-side GUIStyle, GUIStyleState and RectOffset: records the script objects
// own, the states and offsets inside a style, and the style's drawing and measuring. A state or offset that
// points into a style is borrowed: Cleanup frees only the records Init made. Indices outside the style's
// eight states or four offsets raise instead of reaching beyond the record.
#include <unordered_set>

#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/Mono/Serialization/GUIStyle.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Textures/Texture2D.h"

// The script-side value type, named only for the call-site check of the body returning it.
namespace OrvelEngine
{
struct Rect;
} // namespace OrvelEngine

namespace
{
constexpr int32_t kGUIStyleRectOffsetCount = 4;

// The script's drawing arguments, read in place.
struct GUIStyleDrawArguments
{
    void* target;
    Rectf position;
    int32_t isHover;
    int32_t isActive;
    int32_t on;
    int32_t hasKeyboardFocus;
};

// Main thread only, as every body here.
std::unordered_set<const void*>& OwnedGUIStyleRecords()
{
    // Never destroyed: script objects released while the program exits still look their records up here.
    static std::unordered_set<const void*>* const s_Owned = new std::unordered_set<const void*>();
    return *s_Owned;
}

template <class T>
void InitOwnedGUIStyleRecord(ScriptingObjectPtr self)
{
    void** slot = ScriptingRecordSlot(self);
    if (slot == nullptr)
        RaiseNullReferenceException("GetRef");
    T* record = new T();
    OwnedGUIStyleRecords().insert(record);
    *slot = record;
}

template <class T>
void CleanupGUIStyleRecord(ScriptingObjectPtr self)
{
    void** slot = ScriptingRecordSlot(self);
    if (slot == nullptr)
        return;
    T* record = static_cast<T*>(*slot);
    *slot = nullptr;
    if (record != nullptr && OwnedGUIStyleRecords().erase(record) != 0)
        delete record;
}

GUIStyle& StyleRecord(ScriptingObjectPtr self) { return *GetScriptingRecordOrThrow<GUIStyle>(self); }
GUIStyleState& StyleStateRecord(ScriptingObjectPtr self) { return *GetScriptingRecordOrThrow<GUIStyleState>(self); }
RectOffset& OffsetRecord(ScriptingObjectPtr self) { return *GetScriptingRecordOrThrow<RectOffset>(self); }

// A style handed over as its record's address: 0 is a released style.
const GUIStyle& StyleRecordAt(void* target)
{
    if (target == nullptr)
        RaiseNullReferenceException("GetRef");
    return *static_cast<const GUIStyle*>(target);
}

RectOffset& GUIStyleOffsetAt(GUIStyle& style, int32_t index)
{
    switch (index)
    {
    case 0: return style.m_Border;
    case 1: return style.m_Margin;
    case 2: return style.m_Padding;
    case 3: return style.m_Overflow;
    default: RaiseArgumentException("Rect offset index %d is outside 0 to %d", index, kGUIStyleRectOffsetCount - 1);
    }
}

ScriptingObjectPtr GUIStyleReferenceWrapper(int32_t instanceID) { return ScriptingWrapperFor(PPtrBase::Resolve(instanceID)); }

// GUIStyleState
void GUIStyleState_Init(ScriptingObjectPtr self) { InitOwnedGUIStyleRecord<GUIStyleState>(self); }
void GUIStyleState_Cleanup(ScriptingObjectPtr self) { CleanupGUIStyleRecord<GUIStyleState>(self); }
void GUIStyleState_SetBackground(ScriptingObjectPtr self, ScriptingObjectPtr value)
{
    GUIStyleState& state = StyleStateRecord(self);
    Texture2D* texture = ScriptingObjectToNative<Texture2D>(value);
    state.m_Background.SetInstanceID(texture != nullptr ? texture->GetInstanceID() : 0);
}
ScriptingObjectPtr GUIStyleState_GetBackground(ScriptingObjectPtr self)
{
    return GUIStyleReferenceWrapper(StyleStateRecord(self).m_Background.GetInstanceID());
}
void GUIStyleState_Set_TextColor(ScriptingObjectPtr self, const GUIStyleColor* value)
{
    StyleStateRecord(self).m_TextColor = *value;
}

// RectOffset
void RectOffset_Init(ScriptingObjectPtr self) { InitOwnedGUIStyleRecord<RectOffset>(self); }
void RectOffset_Cleanup(ScriptingObjectPtr self) { CleanupGUIStyleRecord<RectOffset>(self); }
int32_t RectOffset_Get_Left(ScriptingObjectPtr self) { return OffsetRecord(self).m_Left; }
void RectOffset_Set_Left(ScriptingObjectPtr self, int32_t value) { OffsetRecord(self).m_Left = value; }
int32_t RectOffset_Get_Right(ScriptingObjectPtr self) { return OffsetRecord(self).m_Right; }
void RectOffset_Set_Right(ScriptingObjectPtr self, int32_t value) { OffsetRecord(self).m_Right = value; }
int32_t RectOffset_Get_Top(ScriptingObjectPtr self) { return OffsetRecord(self).m_Top; }
void RectOffset_Set_Top(ScriptingObjectPtr self, int32_t value) { OffsetRecord(self).m_Top = value; }
int32_t RectOffset_Get_Bottom(ScriptingObjectPtr self) { return OffsetRecord(self).m_Bottom; }
void RectOffset_Set_Bottom(ScriptingObjectPtr self, int32_t value) { OffsetRecord(self).m_Bottom = value; }
// Script integers wrap.
int32_t RectOffset_Get_Horizontal(ScriptingObjectPtr self)
{
    const RectOffset& o = OffsetRecord(self);
    return int32_t(uint32_t(o.m_Left) + uint32_t(o.m_Right));
}
int32_t RectOffset_Get_Vertical(ScriptingObjectPtr self)
{
    const RectOffset& o = OffsetRecord(self);
    return int32_t(uint32_t(o.m_Top) + uint32_t(o.m_Bottom));
}
Rectf RectOffset_Remove(ScriptingObjectPtr self, const Rectf* rect)
{
    const RectOffset& o = OffsetRecord(self);
    return Rectf(rect->x + float(o.m_Left), rect->y + float(o.m_Top), rect->width - float(o.m_Left) - float(o.m_Right),
                 rect->height - float(o.m_Top) - float(o.m_Bottom));
}

// GUIStyle
void GUIStyle_Init(ScriptingObjectPtr self) { InitOwnedGUIStyleRecord<GUIStyle>(self); }
void GUIStyle_Cleanup(ScriptingObjectPtr self) { CleanupGUIStyleRecord<GUIStyle>(self); }
ScriptingStringRef GUIStyle_Get_Name(ScriptingObjectPtr self) { return ScriptingStringFromCpp(StyleRecord(self).m_Name); }
void GUIStyle_Set_Name(ScriptingObjectPtr self, ScriptingStringPtr value)
{
    GUIStyle& style = StyleRecord(self);
    style.m_Name = ScriptingStringToCpp(value);
}
void* GUIStyle_GetStyleStatePtr(ScriptingObjectPtr self, int32_t index)
{
    GUIStyle& style = StyleRecord(self);
    if (index < 0 || index >= GUIStyle::kStateCount)
        RaiseArgumentException("Style state index %d is outside 0 to %d", index, int(GUIStyle::kStateCount) - 1);
    return &style.m_States[index];
}
void* GUIStyle_GetRectOffsetPtr(ScriptingObjectPtr self, int32_t index) { return &GUIStyleOffsetAt(StyleRecord(self), index); }
void GUIStyle_AssignRectOffset(ScriptingObjectPtr self, int32_t index, void* source)
{
    RectOffset& target = GUIStyleOffsetAt(StyleRecord(self), index);
    if (source == nullptr)
        RaiseNullReferenceException("GetRef");
    target = *static_cast<const RectOffset*>(source);
}
int32_t GUIStyle_Get_ImagePosition(ScriptingObjectPtr self) { return StyleRecord(self).m_ImagePosition; }
void GUIStyle_Set_Alignment(ScriptingObjectPtr self, int32_t value) { StyleRecord(self).m_Alignment = value; }
bool GUIStyle_Get_WordWrap(ScriptingObjectPtr self) { return StyleRecord(self).m_WordWrap; }
void GUIStyle_Set_WordWrap(ScriptingObjectPtr self, bool value) { StyleRecord(self).m_WordWrap = value; }
void GUIStyle_Set_ContentOffset(ScriptingObjectPtr self, const Vector2f* value)
{
    GUIStyle& style = StyleRecord(self);
    style.m_ContentOffset[0] = value->x;
    style.m_ContentOffset[1] = value->y;
}
float GUIStyle_Get_FixedWidth(ScriptingObjectPtr self) { return StyleRecord(self).m_FixedWidth; }
float GUIStyle_Get_FixedHeight(ScriptingObjectPtr self) { return StyleRecord(self).m_FixedHeight; }
void GUIStyle_Set_FixedHeight(ScriptingObjectPtr self, float value) { StyleRecord(self).m_FixedHeight = value; }
bool GUIStyle_Get_StretchWidth(ScriptingObjectPtr self) { return StyleRecord(self).m_StretchWidth; }
void GUIStyle_Set_StretchWidth(ScriptingObjectPtr self, bool value) { StyleRecord(self).m_StretchWidth = value; }
bool GUIStyle_Get_StretchHeight(ScriptingObjectPtr self) { return StyleRecord(self).m_StretchHeight; }
void GUIStyle_Set_StretchHeight(ScriptingObjectPtr self, bool value) { StyleRecord(self).m_StretchHeight = value; }
void GUIStyle_Set_FontSize(ScriptingObjectPtr self, int32_t value) { StyleRecord(self).m_FontSize = value; }
void GUIStyle_Set_FontStyle(ScriptingObjectPtr self, int32_t value) { StyleRecord(self).m_FontStyle = value; }
ScriptingObjectPtr GUIStyle_GetFontInternal(ScriptingObjectPtr self)
{
    return GUIStyleReferenceWrapper(StyleRecord(self).m_Font.GetInstanceID());
}

float GUIStyle_GetLineHeight(void* target) { return StyleRecordAt(target).GetLineHeight(); }

void GUIStyle_Draw(ScriptingObjectPtr content, const GUIStyleDrawArguments* args)
{
    const GUIStyle& style = StyleRecordAt(args->target);
    style.Draw(GetGUIState(), args->position, GUIContent::FromManagedTemp(content), args->isHover != 0,
               args->isActive != 0, args->on != 0, args->hasKeyboardFocus != 0);
}

void GUIStyle_Draw2(void* target, const Rectf* position, ScriptingObjectPtr content, int32_t controlID, bool on)
{
    const GUIStyle& style = StyleRecordAt(target);
    style.DrawForControl(GetGUIState(), *position, GUIContent::FromManagedTemp(content), controlID, on);
}

void GUIStyle_SetDefaultFont(ScriptingObjectPtr font) { GUIStyle::SetDefaultFont(ScriptingObjectToNative<Font>(font)); }

void GUIStyle_GetCursorPixelPosition(void* target, const Rectf* position, ScriptingObjectPtr content, int32_t index,
                                     Vector2f* out)
{
    const GUIStyle& style = StyleRecordAt(target);
    *out = style.GetCursorPixelPosition(GetGUIState(), *position, GUIContent::FromManagedTemp(content), index);
}

void GUIStyle_CalcSize(void* target, ScriptingObjectPtr content, Vector2f* out)
{
    const GUIStyle& style = StyleRecordAt(target);
    *out = style.CalcSize(GetGUIState(), GUIContent::FromManagedTemp(content));
}

float GUIStyle_CalcHeight(void* target, ScriptingObjectPtr content, float width)
{
    const GUIStyle& style = StyleRecordAt(target);
    return style.CalcHeight(GetGUIState(), GUIContent::FromManagedTemp(content), width);
}

void GUIStyle_CalcMinMaxWidth(void* target, ScriptingObjectPtr content, float* minWidth, float* maxWidth)
{
    const GUIStyle& style = StyleRecordAt(target);
    const Vector2f widths = style.CalcMinMaxWidth(GetGUIState(), GUIContent::FromManagedTemp(content));
    *minWidth = widths.x;
    *maxWidth = widths.y;
}

void RegisterGUIStyleStateAndOffsetBindings()
{
    RegisterInternalCall("OrvelEngine.GUIStyleState::Init", &GUIStyleState_Init);
    RegisterInternalCall("OrvelEngine.GUIStyleState::Cleanup", &GUIStyleState_Cleanup);
    RegisterInternalCall("OrvelEngine.GUIStyleState::SetBackgroundInternal", &GUIStyleState_SetBackground);
    RegisterInternalCall("OrvelEngine.GUIStyleState::GetBackgroundInternal", &GUIStyleState_GetBackground);
    RegisterInternalCall("OrvelEngine.GUIStyleState::INTERNAL_set_textColor", &GUIStyleState_Set_TextColor);
    RegisterInternalCall("OrvelEngine.RectOffset::Init", &RectOffset_Init);
    RegisterInternalCall("OrvelEngine.RectOffset::Cleanup", &RectOffset_Cleanup);
    RegisterInternalCall("OrvelEngine.RectOffset::get_left", &RectOffset_Get_Left);
    RegisterInternalCall("OrvelEngine.RectOffset::set_left", &RectOffset_Set_Left);
    RegisterInternalCall("OrvelEngine.RectOffset::get_right", &RectOffset_Get_Right);
    RegisterInternalCall("OrvelEngine.RectOffset::set_right", &RectOffset_Set_Right);
    RegisterInternalCall("OrvelEngine.RectOffset::get_top", &RectOffset_Get_Top);
    RegisterInternalCall("OrvelEngine.RectOffset::set_top", &RectOffset_Set_Top);
    RegisterInternalCall("OrvelEngine.RectOffset::get_bottom", &RectOffset_Get_Bottom);
    RegisterInternalCall("OrvelEngine.RectOffset::set_bottom", &RectOffset_Set_Bottom);
    RegisterInternalCall("OrvelEngine.RectOffset::get_horizontal", &RectOffset_Get_Horizontal);
    RegisterInternalCall("OrvelEngine.RectOffset::get_vertical", &RectOffset_Get_Vertical);
    RegisterInternalCallReturning<OrvelEngine::Rect>("OrvelEngine.RectOffset::INTERNAL_CALL_Remove", &RectOffset_Remove);
}

void RegisterGUIStyleBindings()
{
    RegisterGUIStyleStateAndOffsetBindings();
    RegisterInternalCall("OrvelEngine.GUIStyle::Init", &GUIStyle_Init);
    RegisterInternalCall("OrvelEngine.GUIStyle::Cleanup", &GUIStyle_Cleanup);
    RegisterInternalCall("OrvelEngine.GUIStyle::get_name", &GUIStyle_Get_Name);
    RegisterInternalCall("OrvelEngine.GUIStyle::set_name", &GUIStyle_Set_Name);
    RegisterInternalCall("OrvelEngine.GUIStyle::GetStyleStatePtr", &GUIStyle_GetStyleStatePtr);
    RegisterInternalCall("OrvelEngine.GUIStyle::GetRectOffsetPtr", &GUIStyle_GetRectOffsetPtr);
    RegisterInternalCall("OrvelEngine.GUIStyle::AssignRectOffset", &GUIStyle_AssignRectOffset);
    RegisterInternalCall("OrvelEngine.GUIStyle::get_imagePosition", &GUIStyle_Get_ImagePosition);
    RegisterInternalCall("OrvelEngine.GUIStyle::set_alignment", &GUIStyle_Set_Alignment);
    RegisterInternalCall("OrvelEngine.GUIStyle::get_wordWrap", &GUIStyle_Get_WordWrap);
    RegisterInternalCall("OrvelEngine.GUIStyle::set_wordWrap", &GUIStyle_Set_WordWrap);
    RegisterInternalCall("OrvelEngine.GUIStyle::INTERNAL_set_contentOffset", &GUIStyle_Set_ContentOffset);
    RegisterInternalCall("OrvelEngine.GUIStyle::get_fixedWidth", &GUIStyle_Get_FixedWidth);
    RegisterInternalCall("OrvelEngine.GUIStyle::get_fixedHeight", &GUIStyle_Get_FixedHeight);
    RegisterInternalCall("OrvelEngine.GUIStyle::set_fixedHeight", &GUIStyle_Set_FixedHeight);
    RegisterInternalCall("OrvelEngine.GUIStyle::get_stretchWidth", &GUIStyle_Get_StretchWidth);
    RegisterInternalCall("OrvelEngine.GUIStyle::set_stretchWidth", &GUIStyle_Set_StretchWidth);
    RegisterInternalCall("OrvelEngine.GUIStyle::get_stretchHeight", &GUIStyle_Get_StretchHeight);
    RegisterInternalCall("OrvelEngine.GUIStyle::set_stretchHeight", &GUIStyle_Set_StretchHeight);
    RegisterInternalCall("OrvelEngine.GUIStyle::set_fontSize", &GUIStyle_Set_FontSize);
    RegisterInternalCall("OrvelEngine.GUIStyle::set_fontStyle", &GUIStyle_Set_FontStyle);
    RegisterInternalCall("OrvelEngine.GUIStyle::GetFontInternal", &GUIStyle_GetFontInternal);
    RegisterInternalCall("OrvelEngine.GUIStyle::Internal_GetLineHeight", &GUIStyle_GetLineHeight);
    RegisterInternalCall("OrvelEngine.GUIStyle::Internal_Draw", &GUIStyle_Draw);
    RegisterInternalCall("OrvelEngine.GUIStyle::INTERNAL_CALL_Internal_Draw2", &GUIStyle_Draw2);
    RegisterInternalCall("OrvelEngine.GUIStyle::SetDefaultFont", &GUIStyle_SetDefaultFont);
    RegisterInternalCall("OrvelEngine.GUIStyle::INTERNAL_CALL_Internal_GetCursorPixelPosition",
                         &GUIStyle_GetCursorPixelPosition);
    RegisterInternalCall("OrvelEngine.GUIStyle::Internal_CalcSize", &GUIStyle_CalcSize);
    RegisterInternalCall("OrvelEngine.GUIStyle::Internal_CalcHeight", &GUIStyle_CalcHeight);
    RegisterInternalCall("OrvelEngine.GUIStyle::Internal_CalcMinMaxWidth", &GUIStyle_CalcMinMaxWidth);
}

const bool s_GUIStyleBindingsAdded = [] {
    AddInternalCallRegistration(&RegisterGUIStyleBindings);
    return true;
}();
} // namespace
