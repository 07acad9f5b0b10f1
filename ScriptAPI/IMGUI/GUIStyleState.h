#pragma once
// OrvelEngine.GUIStyleState: a style's visual state (background and text colour). It points into a style's native
// record and holds the style, so the record outlives the wrapper, or owns a record of its own (made when constructed
// alone, freed when finalized). The style's insets are OrvelEngine.RectOffset (ScriptAPI/RectOffset.h).
#include <cstdint>

#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Math/Rect.h"
#include "ScriptAPI/RectOffset.h"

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

} // namespace OrvelEngine
