#pragma once
// OrvelEngine.GUIStyleState and OrvelEngine.RectOffset: a style's visual state (background and text colour) and
// four integer insets. Either points into a style's native record and holds the style, so the record outlives
// the wrapper, or owns a record of its own (made when constructed alone, freed when finalized).
#include <cstdint>

#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Math/Rect.h"

namespace OrvelEngine
{
class GUIStyle;
class Texture2D;

class GUIStyleState : public System::Object
{
    ORVEL_CLASS(GUIStyleState)
public:
    // The native state; the engine reads the first field as it.
    ORVEL_DECLARE_FIELD_WITH(m_Ptr, (.Private()), void*);
    ORVEL_DECLARE_FIELD_WITH(m_SourceStyle, (.Private()), managed::Ref<GUIStyle>);
    ORVEL_DECLARE_FIELD_WITH(m_Background, (.Private()), managed::Ref<Texture2D>);

    void Ctor();
    // A state inside the style's record.
    void Ctor(GUIStyle* sourceStyle, void* source);
    ORVEL_EXPOSE_CONSTRUCTOR(GUIStyle*, void*);

    ORVEL_DECLARE_METHOD(get_background, managed::Ref<Texture2D>());
    ORVEL_DECLARE_METHOD(set_background, void(Texture2D* value));
    ORVEL_DECLARE_METHOD(set_textColor, void(Color value));
    void Finalize();

private:
    void Init();
    void Cleanup();
    void SetBackgroundInternal(Texture2D* value);
    managed::Ref<Texture2D> GetBackgroundInternal();
};

class RectOffset : public System::Object
{
    ORVEL_CLASS(RectOffset)
public:
    // The native offset; the engine reads the first field as it.
    ORVEL_DECLARE_FIELD_WITH(m_Ptr, (.Private()), void*);
    ORVEL_DECLARE_FIELD_WITH(m_SourceStyle, (.Private()), managed::Ref<GUIStyle>);

    void Ctor();
    void Ctor(int32_t left, int32_t right, int32_t top, int32_t bottom);
    ORVEL_EXPOSE_CONSTRUCTOR(int32_t, int32_t, int32_t, int32_t);
    // An offset inside the style's record.
    void Ctor(GUIStyle* sourceStyle, void* source);
    ORVEL_EXPOSE_CONSTRUCTOR(GUIStyle*, void*);

    ORVEL_DECLARE_METHOD(get_left, int32_t());
    ORVEL_DECLARE_METHOD(set_left, void(int32_t value));
    ORVEL_DECLARE_METHOD(get_right, int32_t());
    ORVEL_DECLARE_METHOD(set_right, void(int32_t value));
    ORVEL_DECLARE_METHOD(get_top, int32_t());
    ORVEL_DECLARE_METHOD(set_top, void(int32_t value));
    ORVEL_DECLARE_METHOD(get_bottom, int32_t());
    ORVEL_DECLARE_METHOD(set_bottom, void(int32_t value));
    ORVEL_DECLARE_METHOD(get_horizontal, int32_t());
    ORVEL_DECLARE_METHOD(get_vertical, int32_t());
    // The rectangle shrunk by the four insets; unclamped, so a narrow rectangle gets a negative size.
    ORVEL_DECLARE_METHOD(Remove, Rect(Rect rect));
    managed::Ref<System::String> ToString_Impl();
    ORVEL_EXPOSE_TOSTRING();
    void Finalize();

private:
    void Init();
    void Cleanup();
};
} // namespace OrvelEngine
