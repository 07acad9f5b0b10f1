#pragma once
// OrvelEngine.ScrollGroupCell: a group whose content may be larger than the group; it then keeps the group's own
// size, shows a scrollbar and reports the content's size as its inner size.
#include "ScriptAPI/IMGUI/LayoutGroupCell.h"

namespace OrvelEngine
{
class GUIContent;

class ScrollGroupCell : public LayoutGroupCell
{
    ORVEL_CLASS(ScrollGroupCell)
public:
    ORVEL_DECLARE_FIELD(measuredWidthMin, float);
    ORVEL_DECLARE_FIELD(measuredWidthMax, float);
    ORVEL_DECLARE_FIELD(measuredHeightMin, float);
    ORVEL_DECLARE_FIELD(measuredHeightMax, float);
    ORVEL_DECLARE_FIELD(innerWidth, float);
    ORVEL_DECLARE_FIELD(innerHeight, float);
    ORVEL_DECLARE_FIELD(scrollsX, bool);
    ORVEL_DECLARE_FIELD(scrollsY, bool);
    ORVEL_DECLARE_FIELD(showBarX, bool);
    ORVEL_DECLARE_FIELD(showBarY, bool);
    ORVEL_DECLARE_FIELD(barStyleX, managed::Ref<GUIStyle>);
    ORVEL_DECLARE_FIELD(barStyleY, managed::Ref<GUIStyle>);

    void Ctor();

    ORVEL_OVERRIDE(MeasureWidth, void());
    ORVEL_OVERRIDE(PlaceX, void(float x, float width));
    ORVEL_OVERRIDE(MeasureHeight, void());
    ORVEL_OVERRIDE(PlaceY, void(float y, float height));
};

// OrvelEngine.WrappedTextCell: a cell for word-wrapped content, whose height follows the width it is given.
class WrappedTextCell : public LayoutCell
{
    ORVEL_CLASS(WrappedTextCell)
public:
    ORVEL_DECLARE_FIELD(content, managed::Ref<GUIContent>);
    ORVEL_DECLARE_FIELD(fixedHeightMin, float);
    ORVEL_DECLARE_FIELD(fixedHeightMax, float);

    void Ctor(GUIStyle* cellStyle, GUIContent* source, LayoutOptions* options);
    ORVEL_EXPOSE_CONSTRUCTOR(GUIStyle*, GUIContent*, LayoutOptions*);

    ORVEL_OVERRIDE(MeasureWidth, void());
    ORVEL_OVERRIDE(MeasureHeight, void());
};
} // namespace OrvelEngine
