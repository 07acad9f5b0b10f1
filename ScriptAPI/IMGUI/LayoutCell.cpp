#include "ScriptAPI/IMGUI/LayoutCell.h"

#include <cstdio>

#include "Platform/Managed/Boxing.h"
#include "ScriptAPI/IMGUI/GUIStyle.h"
#include "ScriptAPI/RectOffset.h"

namespace OrvelEngine
{
using managed::Ref;

ORVEL_DEFINE_CLASS(LayoutOption, System::Object, "OrvelEngine.dll", "OrvelEngine", "LayoutOption")
{
    c.Sealed();
}

void LayoutOption::Ctor(int32_t optionKind, System::Object* optionValue)
{
    kind = optionKind;
    value = optionValue;
}

ORVEL_DEFINE_CLASS(LayoutCell, System::Object, "OrvelEngine.dll", "OrvelEngine", "LayoutCell") {}

void LayoutCell::Ctor(float minWidth, float maxWidth, float minHeight, float maxHeight, GUIStyle* cellStyle)
{
    area = Rect(0, 0, 0, 0);
    widthMin = minWidth;
    widthMax = maxWidth;
    heightMin = minHeight;
    heightMax = maxHeight;
    Ref<GUIStyle> chosen(cellStyle != nullptr ? Ref<GUIStyle>(cellStyle) : GUIStyle::Blank());
    m_Style = chosen;
    AdoptStyle(chosen.Get());
}

void LayoutCell::Ctor(float minWidth, float maxWidth, float minHeight, float maxHeight, GUIStyle* cellStyle,
                      LayoutOptions* options)
{
    area = Rect(0, 0, 0, 0);
    widthMin = minWidth;
    widthMax = maxWidth;
    heightMin = minHeight;
    heightMax = maxHeight;
    m_Style = cellStyle;
    AdoptStyle(cellStyle);
    AdoptOptions(options);
}

Ref<GUIStyle> LayoutCell::get_style()
{
    return m_Style;
}

void LayoutCell::set_style(GUIStyle* value)
{
    m_Style = value;
    AdoptStyle(value);
}

Ref<RectOffset> LayoutCell::Margin_Impl()
{
    return managed::NullCheck(m_Style.Get())->Margin();
}

void LayoutCell::MeasureWidth_Impl() {}
void LayoutCell::MeasureHeight_Impl() {}

void LayoutCell::PlaceX_Impl(float x, float width)
{
    area.x = x;
    area.width = width;
}

void LayoutCell::PlaceY_Impl(float y, float height)
{
    area.y = y;
    area.height = height;
}

void LayoutCell::AdoptStyle_Impl(GUIStyle* cellStyle)
{
    GUIStyle* s = managed::NullCheck(cellStyle);
    growX = s->get_fixedWidth() == 0.0f && s->get_stretchWidth() ? 1 : 0;
    growY = s->get_fixedHeight() == 0.0f && s->get_stretchHeight() ? 1 : 0;
    m_Style = cellStyle;
}

void LayoutCell::AdoptOptions_Impl(LayoutOptions* options)
{
    if (options == nullptr)
        return;
    const int32_t count = options->get_Length();
    for (int32_t i = 0; i < count; ++i)
    {
        Ref<LayoutOption> option = (*options)[i];
        LayoutOption* o = managed::NullCheck(option.Get());
        switch (o->kind)
        {
        case LayoutOption::WidthExact:
            widthMin = widthMax = managed::Unbox<float>(o->value);
            growX = 0;
            break;
        case LayoutOption::HeightExact:
            heightMin = heightMax = managed::Unbox<float>(o->value);
            growY = 0;
            break;
        case LayoutOption::WidthAtLeast:
            widthMin = managed::Unbox<float>(o->value);
            if (widthMin > widthMax)
                widthMax = widthMin;
            break;
        case LayoutOption::WidthAtMost:
            widthMax = managed::Unbox<float>(o->value);
            if (widthMin > widthMax)
                widthMin = widthMax;
            growX = 0;
            break;
        case LayoutOption::HeightAtLeast:
            heightMin = managed::Unbox<float>(o->value);
            if (heightMin > heightMax)
                heightMax = heightMin;
            break;
        case LayoutOption::HeightAtMost:
            heightMax = managed::Unbox<float>(o->value);
            if (heightMin > heightMax)
                heightMin = heightMax;
            growY = 0;
            break;
        case LayoutOption::WidthGrow:
            growX = managed::Unbox<int32_t>(o->value);
            break;
        case LayoutOption::HeightGrow:
            growY = managed::Unbox<int32_t>(o->value);
            break;
        case LayoutOption::GapBetween:
            (void)managed::Unbox<int32_t>(o->value);
            break;
        default:
            break;
        }
    }
    if (widthMax != 0.0f && widthMax < widthMin)
        widthMax = widthMin;
    if (heightMax != 0.0f && heightMax < heightMin)
        heightMax = heightMin;
}

std::string LayoutCell::IndentText()
{
    return std::string(size_t(indentation > 0 ? indentation : 0), ' ');
}

std::string LayoutCell::Describe()
{
    std::string name = "(no style)";
    if (m_Style != nullptr)
    {
        Ref<System::String> styleName = m_Style->get_name();
        name = styleName != nullptr ? styleName->ToUtf8() : std::string();
    }
    char line[256];
    std::snprintf(line, sizeof line, "%s %s (%g,%g - %g,%g) w %g-%g%s h %g-%g%s", name.c_str(), GetClass()->name.c_str(),
                  double(area.x), double(area.y), double(area.x + area.width), double(area.y + area.height),
                  double(widthMin), double(widthMax), growX != 0 ? " (grows)" : "", double(heightMin),
                  double(heightMax), growY != 0 ? " (grows)" : "");
    return line;
}

Ref<System::String> LayoutCell::ToString_Impl()
{
    return System::String::New(IndentText() + Describe());
}
} // namespace OrvelEngine
