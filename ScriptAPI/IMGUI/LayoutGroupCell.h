#pragma once
// OrvelEngine.LayoutGroupCell: a cell holding other cells, stacked top to bottom or left to right. Measuring
// combines the children's limits and grow factors bottom-up; placing hands each child its share of the group's
// rectangle top-down. In the events after the layout event it hands its children out again in order.
#include <cstdint>

#include "Platform/Bcl/Collections/List.h"
#include "ScriptAPI/IMGUI/LayoutCell.h"

namespace OrvelEngine
{
class LayoutGroupCell : public LayoutCell
{
    ORVEL_CLASS(LayoutGroupCell)
public:
    using CellList = System::Collections::Generic::List<LayoutCell>;

    ORVEL_DECLARE_FIELD(cells, managed::Ref<CellList>);
    ORVEL_DECLARE_FIELD(vertical, bool);
    ORVEL_DECLARE_FIELD(originAtZero, bool);
    ORVEL_DECLARE_FIELD(gap, float);
    ORVEL_DECLARE_FIELD(isWindow, bool);
    ORVEL_DECLARE_FIELD(windowId, int32_t);
    ORVEL_DECLARE_FIELD(cursor, int32_t);
    ORVEL_DECLARE_FIELD(growSumX, int32_t);
    ORVEL_DECLARE_FIELD(growSumY, int32_t);
    ORVEL_DECLARE_FIELD(heightOptionGiven, bool);
    ORVEL_DECLARE_FIELD(widthOptionGiven, bool);
    ORVEL_DECLARE_FIELD(childWidthMin, float);
    ORVEL_DECLARE_FIELD(childWidthMax, float);
    ORVEL_DECLARE_FIELD(childHeightMin, float);
    ORVEL_DECLARE_FIELD(childHeightMax, float);
    ORVEL_DECLARE_FIELD(ownMargin, managed::Ref<RectOffset>);

    void Ctor();

    ORVEL_OVERRIDE(Margin, managed::Ref<RectOffset>());
    ORVEL_OVERRIDE(AdoptStyle, void(GUIStyle* cellStyle));
    ORVEL_OVERRIDE(AdoptOptions, void(LayoutOptions* options));
    ORVEL_OVERRIDE(MeasureWidth, void());
    ORVEL_OVERRIDE(PlaceX, void(float x, float width));
    ORVEL_OVERRIDE(MeasureHeight, void());
    ORVEL_OVERRIDE(PlaceY, void(float y, float height));
    managed::Ref<System::String> ToString_Impl();
    ORVEL_EXPOSE_TOSTRING();

    ORVEL_DECLARE_METHOD(Rewind, void());
    // The next child; ArgumentException with the cursor, the count and the event type when none is left.
    ORVEL_DECLARE_METHOD(Next, managed::Ref<LayoutCell>());
    ORVEL_DECLARE_METHOD(Append, void(LayoutCell* cell));

    // Nearest integer, a half to the even neighbour.
    static float RoundHalfEven(float value);
    // A child made for the shared gap style.
    static bool IsGapCell(LayoutCell* cell);

private:
    void MeasureAxis(bool alongWidth);
    void PlaceAxis(bool alongWidth, float position, float size);
};
} // namespace OrvelEngine
