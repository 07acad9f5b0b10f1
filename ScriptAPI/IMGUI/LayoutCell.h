#pragma once
// OrvelEngine.LayoutCell and LayoutOption: one automatically laid-out control's size limits, grow factors and
// the rectangle the layout pass gives it. Cells are recorded in the layout event and read back in order in the
// events after it; the groups that hold them measure bottom-up and place top-down.
#include <cstdint>
#include <string>

#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "Platform/Managed/String.h"
#include "ScriptAPI/Math/Rect.h"

namespace OrvelEngine
{
class GUIStyle;
class RectOffset;

// A constraint a script passes to a laid-out control: a kind and a boxed value (a float for the six size
// kinds, an int for the others).
class LayoutOption : public System::Object
{
    ORVEL_CLASS(LayoutOption)
public:
    enum Kind : int32_t
    {
        WidthExact = 0,
        HeightExact = 1,
        WidthAtLeast = 2,
        WidthAtMost = 3,
        HeightAtLeast = 4,
        HeightAtMost = 5,
        WidthGrow = 6,
        HeightGrow = 7,
        GapBetween = 13,
    };
    ORVEL_DECLARE_FIELD(kind, int32_t);
    ORVEL_DECLARE_FIELD(value, managed::Ref<System::Object>);

    void Ctor(int32_t optionKind, System::Object* optionValue);
    ORVEL_EXPOSE_CONSTRUCTOR(int32_t, System::Object*);
};

using LayoutOptions = managed::Array<LayoutOption>;

class LayoutCell : public System::Object
{
    ORVEL_CLASS(LayoutCell)
public:
    ORVEL_DECLARE_FIELD(widthMin, float);
    ORVEL_DECLARE_FIELD(widthMax, float);
    ORVEL_DECLARE_FIELD(heightMin, float);
    ORVEL_DECLARE_FIELD(heightMax, float);
    ORVEL_DECLARE_FIELD(area, Rect);
    ORVEL_DECLARE_FIELD(growX, int32_t);
    ORVEL_DECLARE_FIELD(growY, int32_t);
    ORVEL_DECLARE_FIELD_WITH(m_Style, (.Private()), managed::Ref<GUIStyle>);
    // The indentation of the text form.
    ORVEL_DECLARE_STATIC_FIELD(indentation, int32_t);

    void Ctor(float minWidth, float maxWidth, float minHeight, float maxHeight, GUIStyle* cellStyle);
    ORVEL_EXPOSE_CONSTRUCTOR(float, float, float, float, GUIStyle*);
    void Ctor(float minWidth, float maxWidth, float minHeight, float maxHeight, GUIStyle* cellStyle,
              LayoutOptions* options);
    ORVEL_EXPOSE_CONSTRUCTOR(float, float, float, float, GUIStyle*, LayoutOptions*);

    ORVEL_DECLARE_METHOD(get_style, managed::Ref<GUIStyle>());
    // Stores the style and adopts its grow factors (a group also its margin).
    ORVEL_DECLARE_METHOD(set_style, void(GUIStyle* value));

    ORVEL_DECLARE_VIRTUAL(Margin, managed::Ref<RectOffset>());
    ORVEL_DECLARE_VIRTUAL(MeasureWidth, void());
    ORVEL_DECLARE_VIRTUAL(MeasureHeight, void());
    ORVEL_DECLARE_VIRTUAL(PlaceX, void(float x, float width));
    ORVEL_DECLARE_VIRTUAL(PlaceY, void(float y, float height));
    ORVEL_DECLARE_VIRTUAL(AdoptStyle, void(GUIStyle* cellStyle));
    // Applies each option's effect in order; a value of the wrong boxed type raises InvalidCastException.
    ORVEL_DECLARE_VIRTUAL(AdoptOptions, void(LayoutOptions* options));
    managed::Ref<System::String> ToString_Impl();
    ORVEL_EXPOSE_TOSTRING();

    // The line of the text form, without the indentation.
    std::string Describe();
    static std::string IndentText();
};
} // namespace OrvelEngine
