#include "ScriptAPI/IMGUI/LayoutGroupCell.h"

#include <algorithm>
#include <cmath>

#include "ScriptAPI/IMGUI/Event.h"
#include "ScriptAPI/IMGUI/GUILayoutUtility.h"
#include "ScriptAPI/IMGUI/GUIStyle.h"
#include "ScriptAPI/RectOffset.h"

namespace OrvelEngine
{
using managed::Ref;

namespace
{
// One direction of measuring and placing: the cell limits, the group sums and the edges that run along it.
struct LayoutAxis
{
    float LayoutCell::*min;
    float LayoutCell::*max;
    int32_t LayoutCell::*grow;
    float LayoutGroupCell::*childMin;
    float LayoutGroupCell::*childMax;
    int32_t LayoutGroupCell::*growSum;
    // The flag the other direction's options set: it makes this direction use the padding rules.
    bool LayoutGroupCell::*crossOptionGiven;
    float Rect::*position;
    float Rect::*size;
    bool width;
};

const LayoutAxis kWidthAxis{&LayoutCell::widthMin,       &LayoutCell::widthMax,
                            &LayoutCell::growX,          &LayoutGroupCell::childWidthMin,
                            &LayoutGroupCell::childWidthMax, &LayoutGroupCell::growSumX,
                            &LayoutGroupCell::heightOptionGiven, &Rect::x,
                            &Rect::width,                true};
const LayoutAxis kHeightAxis{&LayoutCell::heightMin,       &LayoutCell::heightMax,
                             &LayoutCell::growY,           &LayoutGroupCell::childHeightMin,
                             &LayoutGroupCell::childHeightMax, &LayoutGroupCell::growSumY,
                             &LayoutGroupCell::widthOptionGiven, &Rect::y,
                             &Rect::height,                false};

int32_t Lead(RectOffset* offset, bool width)
{
    return width ? offset->get_left() : offset->get_top();
}
int32_t Trail(RectOffset* offset, bool width)
{
    return width ? offset->get_right() : offset->get_bottom();
}

void Measure(LayoutCell* cell, bool width)
{
    if (width)
        cell->MeasureWidth();
    else
        cell->MeasureHeight();
}

void Place(LayoutCell* cell, bool width, float position, float size)
{
    if (width)
        cell->PlaceX(position, size);
    else
        cell->PlaceY(position, size);
}

float ClampChildSize(float value, float low, float high)
{
    if (value < low)
        return low;
    return value > high ? high : value;
}
} // namespace

ORVEL_DEFINE_CLASS(LayoutGroupCell, LayoutCell, "OrvelEngine.dll", "OrvelEngine", "LayoutGroupCell") {}

// The fields take their first values before the base construction adopts the style, as field initialisers do.
void LayoutGroupCell::Ctor()
{
    cells = managed::New<CellList>();
    vertical = true;
    originAtZero = false;
    gap = 0.0f;
    isWindow = false;
    windowId = -1;
    cursor = 0;
    growSumX = growSumY = 100;
    heightOptionGiven = widthOptionGiven = false;
    childWidthMin = childWidthMax = childHeightMin = childHeightMax = 100.0f;
    ownMargin = managed::New<RectOffset>();
    LayoutCell::Ctor(0.0f, 0.0f, 0.0f, 0.0f, GUIStyle::Blank().Get());
}

float LayoutGroupCell::RoundHalfEven(float value)
{
    return std::nearbyint(value);
}

bool LayoutGroupCell::IsGapCell(LayoutCell* cell)
{
    GUIStyle* gapStyle = GUILayoutUtility::s_GapStyle.Get();
    return gapStyle != nullptr && cell != nullptr && cell->m_Style.Get() == gapStyle;
}

Ref<RectOffset> LayoutGroupCell::Margin_Impl()
{
    return ownMargin;
}

void LayoutGroupCell::AdoptStyle_Impl(GUIStyle* cellStyle)
{
    LayoutCell::AdoptStyle_Impl(cellStyle);
    Ref<RectOffset> margin = cellStyle->Margin();
    ownMargin->set_left(margin->get_left());
    ownMargin->set_right(margin->get_right());
    ownMargin->set_top(margin->get_top());
    ownMargin->set_bottom(margin->get_bottom());
}

void LayoutGroupCell::AdoptOptions_Impl(LayoutOptions* options)
{
    LayoutCell::AdoptOptions_Impl(options);
    if (options == nullptr)
        return;
    const int32_t count = options->get_Length();
    for (int32_t i = 0; i < count; ++i)
    {
        Ref<LayoutOption> option = (*options)[i];
        switch (option->kind)
        {
        case LayoutOption::WidthExact:
        case LayoutOption::WidthAtLeast:
        case LayoutOption::WidthAtMost:
            widthOptionGiven = true;
            break;
        case LayoutOption::HeightExact:
        case LayoutOption::HeightAtLeast:
        case LayoutOption::HeightAtMost:
            heightOptionGiven = true;
            break;
        case LayoutOption::GapBetween:
            gap = float(managed::Unbox<int32_t>(option->value));
            break;
        default:
            break;
        }
    }
}

void LayoutGroupCell::MeasureWidth_Impl()
{
    MeasureAxis(true);
}

void LayoutGroupCell::MeasureHeight_Impl()
{
    MeasureAxis(false);
}

void LayoutGroupCell::PlaceX_Impl(float x, float width)
{
    PlaceAxis(true, x, width);
}

void LayoutGroupCell::PlaceY_Impl(float y, float height)
{
    PlaceAxis(false, y, height);
}

void LayoutGroupCell::MeasureAxis(bool alongWidth)
{
    const LayoutAxis& a = alongWidth ? kWidthAxis : kHeightAxis;
    Ref<GUIStyle> groupStyle = m_Style;
    Ref<RectOffset> padding = managed::NullCheck(groupStyle.Get())->Padding();
    const int32_t count = cells->get_Count();
    if (count == 0)
    {
        this->*a.min = this->*a.max = float(Lead(padding, alongWidth) + Trail(padding, alongWidth));
        return;
    }
    this->*a.childMin = this->*a.childMax = 0.0f;
    this->*a.growSum = 0;
    int32_t lead = 0, trail = 0;
    const bool stacked = alongWidth ? !vertical : vertical;
    if (!stacked)
    {
        bool first = true;
        for (Ref<LayoutCell> child : *cells)
        {
            Measure(child, alongWidth);
            if (!IsGapCell(child))
            {
                Ref<RectOffset> m = child->Margin();
                const int32_t childLead = Lead(m, alongWidth), childTrail = Trail(m, alongWidth);
                lead = first ? childLead : std::min(childLead, lead);
                trail = first ? childTrail : std::min(childTrail, trail);
                first = false;
                const float sum = alongWidth ? float(childLead + childTrail) : 0.0f;
                this->*a.childMin = std::max(child.Get()->*a.min + sum, this->*a.childMin);
                this->*a.childMax = std::max(child.Get()->*a.max + sum, this->*a.childMax);
            }
            this->*a.growSum += child.Get()->*a.grow;
        }
        if (alongWidth)
        {
            this->*a.childMin -= float(lead + trail);
            this->*a.childMax -= float(lead + trail);
        }
    }
    else
    {
        int32_t lastMargin = 0;
        bool first = true;
        for (Ref<LayoutCell> child : *cells)
        {
            Measure(child, alongWidth);
            if (!IsGapCell(child))
            {
                Ref<RectOffset> m = child->Margin();
                const int32_t between = first ? 0 : std::max(Lead(m, alongWidth), lastMargin);
                this->*a.childMin += float(between) + child.Get()->*a.min + gap;
                this->*a.childMax += float(between) + child.Get()->*a.max + gap;
                lastMargin = Trail(m, alongWidth);
                first = false;
            }
            else
            {
                this->*a.childMin += child.Get()->*a.min;
                this->*a.childMax += child.Get()->*a.max;
            }
            this->*a.growSum += child.Get()->*a.grow;
        }
        this->*a.childMin -= gap;
        this->*a.childMax -= gap;
        Ref<LayoutCell> firstChild = (*cells)[0];
        Ref<RectOffset> firstMargin = firstChild->Margin();
        lead = Lead(firstMargin, alongWidth);
        trail = lastMargin;
    }
    if (groupStyle.Get() != GUIStyle::Blank().Get() || this->*a.crossOptionGiven)
    {
        lead = std::max(Lead(padding, alongWidth), lead);
        trail = std::max(Trail(padding, alongWidth), trail);
    }
    else
    {
        if (alongWidth)
        {
            ownMargin->set_left(lead);
            ownMargin->set_right(trail);
        }
        else
        {
            ownMargin->set_top(lead);
            ownMargin->set_bottom(trail);
        }
        lead = trail = 0;
    }
    this->*a.min = std::max(this->*a.min, this->*a.childMin + float(lead + trail));
    const bool stretches = alongWidth ? groupStyle->get_stretchWidth() : groupStyle->get_stretchHeight();
    if (this->*a.max == 0.0f)
    {
        this->*a.grow += this->*a.growSum + (stretches ? 1 : 0);
        this->*a.max = this->*a.childMax + float(lead + trail);
    }
    else
    {
        this->*a.grow = 0;
    }
    this->*a.max = std::max(this->*a.max, this->*a.min);
    const float fixedSize = alongWidth ? groupStyle->get_fixedWidth() : groupStyle->get_fixedHeight();
    if (fixedSize != 0.0f)
    {
        this->*a.min = this->*a.max = fixedSize;
        this->*a.grow = 0;
    }
}

void LayoutGroupCell::PlaceAxis(bool alongWidth, float position, float size)
{
    const LayoutAxis& a = alongWidth ? kWidthAxis : kHeightAxis;
    area.*a.position = position;
    area.*a.size = size;
    const int32_t count = cells->get_Count();
    if (count == 0)
        return;
    if (originAtZero)
        position = 0.0f;
    Ref<GUIStyle> groupStyle = m_Style;
    Ref<RectOffset> padding = managed::NullCheck(groupStyle.Get())->Padding();
    const bool blank = groupStyle.Get() == GUIStyle::Blank().Get();
    const bool stacked = alongWidth ? !vertical : vertical;
    if (!stacked)
    {
        const int32_t ownLead = Lead(ownMargin, alongWidth);
        const int32_t ownSum = ownLead + Trail(ownMargin, alongWidth);
        for (Ref<LayoutCell> child : *cells)
        {
            Ref<RectOffset> m = child->Margin();
            const int32_t childLead = Lead(m, alongWidth), childTrail = Trail(m, alongWidth);
            float at, extent;
            if (blank)
            {
                at = position - float(ownLead) + float(childLead);
                extent = float(ownSum) + size - float(childLead + childTrail);
            }
            else
            {
                const int32_t l = std::max(childLead, Lead(padding, alongWidth));
                const int32_t r = std::max(childTrail, Trail(padding, alongWidth));
                at = position + float(l);
                extent = size - float(r) - float(l);
            }
            if (child.Get()->*a.grow == 0)
                extent = ClampChildSize(extent, child.Get()->*a.min, child.Get()->*a.max);
            Place(child, alongWidth, at, extent);
        }
        return;
    }
    if (!blank)
    {
        int32_t l = Lead(padding, alongWidth), r = Trail(padding, alongWidth);
        Ref<LayoutCell> firstChild = (*cells)[0];
        Ref<LayoutCell> lastChild = (*cells)[count - 1];
        Ref<RectOffset> firstMargin = firstChild->Margin();
        Ref<RectOffset> lastMargin = lastChild->Margin();
        l = std::max(l, Lead(firstMargin, alongWidth));
        r = std::max(r, Trail(lastMargin, alongWidth));
        size -= float(l + r);
        position += float(l);
    }
    size -= gap * float(count - 1);
    const float childMin = this->*a.childMin, childMax = this->*a.childMax;
    float t = 0.0f;
    if (childMin != childMax)
        t = std::clamp((size - childMin) / (childMax - childMin), 0.0f, 1.0f);
    float extra = 0.0f;
    if (size > childMax && this->*a.growSum >= 1)
        extra = (size - childMax) / float(this->*a.growSum);
    int32_t lastMargin = 0;
    bool first = true;
    for (Ref<LayoutCell> child : *cells)
    {
        const float low = child.Get()->*a.min, high = child.Get()->*a.max;
        const float extent = low + (high - low) * t + extra * float(child.Get()->*a.grow);
        if (!IsGapCell(child))
        {
            Ref<RectOffset> m = child->Margin();
            position += first ? 0.0f : float(std::max(Lead(m, alongWidth), lastMargin));
            lastMargin = Trail(m, alongWidth);
            first = false;
        }
        Place(child, alongWidth, RoundHalfEven(position), RoundHalfEven(extent));
        position += extent + gap;
    }
}

void LayoutGroupCell::Rewind()
{
    cursor = 0;
}

Ref<LayoutCell> LayoutGroupCell::Next()
{
    if (cursor < cells->get_Count())
    {
        Ref<LayoutCell> cell = (*cells)[cursor];
        ++cursor;
        return cell;
    }
    Ref<Event> current = Event::CurrentEvent();
    const int32_t type = current != nullptr ? int32_t(current->get_rawType()) : -1;
    managed::RaiseWithMessage(managed::ClassOf<System::ArgumentException>(),
                              "The layout group has no cell left at %d: it holds %d cells (event type %d). A control "
                              "was called in another order or number than in the layout event.",
                              cursor, cells->get_Count(), type);
}

void LayoutGroupCell::Append(LayoutCell* cell)
{
    cells->Add(cell);
}

Ref<System::String> LayoutGroupCell::ToString_Impl()
{
    std::string text = IndentText() + Describe() + " children " + std::to_string(childHeightMin) + "\n";
    indentation += 4;
    for (Ref<LayoutCell> child : *cells)
    {
        Ref<System::String> line = child->ToString();
        text += line->ToUtf8() + "\n";
    }
    indentation -= 4;
    text += IndentText() + "end\n";
    return System::String::New(text);
}
} // namespace OrvelEngine
