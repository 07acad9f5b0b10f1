#include "ScriptAPI/IMGUI/ScrollGroupCell.h"

#include "ScriptAPI/IMGUI/GUIContent.h"
#include "ScriptAPI/IMGUI/GUIStyle.h"
#include "ScriptAPI/RectOffset.h"

namespace OrvelEngine
{
using managed::Ref;

namespace
{
// The room a shown bar takes from its group: its fixed size and its margin towards the content.
float VerticalBarRoom(GUIStyle* bar)
{
    Ref<RectOffset> margin = managed::NullCheck(bar)->Margin();
    return bar->get_fixedWidth() + float(margin->get_left());
}
float HorizontalBarRoom(GUIStyle* bar)
{
    Ref<RectOffset> margin = managed::NullCheck(bar)->Margin();
    return bar->get_fixedHeight() + float(margin->get_top());
}
} // namespace

ORVEL_DEFINE_CLASS(ScrollGroupCell, LayoutGroupCell, "OrvelEngine.dll", "OrvelEngine", "ScrollGroupCell") {}

void ScrollGroupCell::Ctor()
{
    measuredWidthMin = measuredWidthMax = measuredHeightMin = measuredHeightMax = 0.0f;
    innerWidth = innerHeight = 0.0f;
    scrollsX = scrollsY = true;
    showBarX = showBarY = false;
    LayoutGroupCell::Ctor();
}

void ScrollGroupCell::MeasureWidth_Impl()
{
    const float oldMin = widthMin, oldMax = widthMax;
    if (scrollsX)
        widthMin = widthMax = 0.0f;
    LayoutGroupCell::MeasureWidth_Impl();
    measuredWidthMin = widthMin;
    measuredWidthMax = widthMax;
    if (!scrollsX)
        return;
    if (widthMin > 32.0f)
        widthMin = 32.0f;
    if (oldMin != 0.0f)
        widthMin = oldMin;
    if (oldMax != 0.0f)
    {
        widthMax = oldMax;
        growX = 0;
    }
}

void ScrollGroupCell::PlaceX_Impl(float x, float width)
{
    float w = width;
    if (showBarY)
        w -= VerticalBarRoom(barStyleY);
    if (scrollsX && w < measuredWidthMin)
    {
        showBarX = true;
        widthMin = measuredWidthMin;
        widthMax = measuredWidthMax;
        LayoutGroupCell::PlaceX_Impl(x, measuredWidthMin);
        area.width = width;
        innerWidth = measuredWidthMin;
        return;
    }
    showBarX = false;
    if (scrollsX)
    {
        widthMin = measuredWidthMin;
        widthMax = measuredWidthMax;
    }
    LayoutGroupCell::PlaceX_Impl(x, w);
    area.width = width;
    innerWidth = w;
}

void ScrollGroupCell::MeasureHeight_Impl()
{
    const float oldMin = heightMin, oldMax = heightMax;
    if (scrollsY)
        heightMin = heightMax = 0.0f;
    LayoutGroupCell::MeasureHeight_Impl();
    measuredHeightMin = heightMin;
    measuredHeightMax = heightMax;
    if (showBarX)
    {
        const float room = HorizontalBarRoom(barStyleX);
        heightMin += room;
        heightMax += room;
    }
    if (!scrollsY)
        return;
    if (heightMin > 32.0f)
        heightMin = 32.0f;
    if (oldMin != 0.0f)
        heightMin = oldMin;
    if (oldMax != 0.0f)
    {
        heightMax = oldMax;
        growY = 0;
    }
}

void ScrollGroupCell::PlaceY_Impl(float y, float height)
{
    float h = height;
    if (showBarX)
        h -= HorizontalBarRoom(barStyleX);
    if (scrollsY && h < measuredHeightMin)
    {
        if (!showBarX && !showBarY)
        {
            innerWidth = area.width - VerticalBarRoom(barStyleY);
            if (innerWidth < measuredWidthMin)
                innerWidth = measuredWidthMin;
            const float keptWidth = area.width;
            PlaceX(area.x, innerWidth);
            MeasureHeight();
            area.width = keptWidth;
        }
        const float oldMin = heightMin, oldMax = heightMax;
        heightMin = measuredHeightMin;
        heightMax = measuredHeightMax;
        LayoutGroupCell::PlaceY_Impl(y, measuredHeightMin);
        heightMin = oldMin;
        heightMax = oldMax;
        area.height = height;
        innerHeight = measuredHeightMin;
        return;
    }
    if (scrollsY)
    {
        heightMin = measuredHeightMin;
        heightMax = measuredHeightMax;
    }
    LayoutGroupCell::PlaceY_Impl(y, h);
    area.height = height;
    innerHeight = h;
}

ORVEL_DEFINE_CLASS(WrappedTextCell, LayoutCell, "OrvelEngine.dll", "OrvelEngine", "WrappedTextCell") {}

void WrappedTextCell::Ctor(GUIStyle* cellStyle, GUIContent* source, LayoutOptions* options)
{
    LayoutCell::Ctor(0.0f, 0.0f, 0.0f, 0.0f, cellStyle);
    content = managed::New<GUIContent>(source);
    AdoptOptions(options);
    fixedHeightMin = heightMin;
    fixedHeightMax = heightMax;
}

void WrappedTextCell::MeasureWidth_Impl()
{
    if (widthMin != 0.0f && widthMax != 0.0f)
        return;
    float least = 0.0f, most = 0.0f;
    managed::NullCheck(m_Style.Get())->CalcMinMaxWidth(content, least, most);
    if (widthMin == 0.0f)
        widthMin = least;
    if (widthMax == 0.0f)
        widthMax = most;
}

void WrappedTextCell::MeasureHeight_Impl()
{
    if (fixedHeightMin != 0.0f && fixedHeightMax != 0.0f)
        return;
    const float h = managed::NullCheck(m_Style.Get())->CalcHeight(content, area.width);
    heightMin = fixedHeightMin != 0.0f ? fixedHeightMin : h;
    heightMax = fixedHeightMax != 0.0f ? fixedHeightMax : h;
}
} // namespace OrvelEngine
