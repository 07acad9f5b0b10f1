#pragma once
// OrvelEngine.RectOffset: four integer insets (left, right, top, bottom) in a native record. It either owns a
// record of its own (made when constructed alone, freed when finalized) or points into its source's record (a
// GUI style's) and holds that source, so the record outlives the wrapper. The layout groups keep their padding
// in one.
#include <cstdint>

#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/Math/Rect.h"

namespace OrvelEngine
{
class RectOffset : public System::Object
{
    ORVEL_CLASS(RectOffset)
public:
    // The native offset; the engine reads the first field as it.
    ORVEL_DECLARE_FIELD_WITH(m_Ptr, (.Private()), void*);
    ORVEL_DECLARE_FIELD_WITH(m_SourceStyle, (.Private()), managed::Ref<System::Object>);

    // All four insets 0.
    void Ctor();
    void Ctor(int32_t left, int32_t right, int32_t top, int32_t bottom);
    ORVEL_EXPOSE_CONSTRUCTOR(int32_t, int32_t, int32_t, int32_t);
    // An offset inside the source's record (a style's), the source held.
    void Ctor(System::Object* sourceStyle, void* source);
    ORVEL_EXPOSE_CONSTRUCTOR(System::Object*, void*);

    ORVEL_DECLARE_METHOD(get_left, int32_t());
    ORVEL_DECLARE_METHOD(set_left, void(int32_t value));
    ORVEL_DECLARE_METHOD(get_right, int32_t());
    ORVEL_DECLARE_METHOD(set_right, void(int32_t value));
    ORVEL_DECLARE_METHOD(get_top, int32_t());
    ORVEL_DECLARE_METHOD(set_top, void(int32_t value));
    ORVEL_DECLARE_METHOD(get_bottom, int32_t());
    ORVEL_DECLARE_METHOD(set_bottom, void(int32_t value));
    // left + right and top + bottom.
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
