#include "ScriptAPI/UI/UiLinearLayoutGroup.h"

#include <algorithm>

#include "ScriptAPI/UI/UiLayoutUtility.h"

namespace OrvelEngine::UI
{
ORVEL_DEFINE_CLASS(UiLinearLayoutGroup, UiLayoutGroup, "OrvelEngine.UI.dll", "OrvelEngine.UI", "UiLinearLayoutGroup")
{
    c.Abstract();
}

ORVEL_DEFINE_CLASS(UiHorizontalLayoutGroup, UiLinearLayoutGroup, "OrvelEngine.UI.dll", "OrvelEngine.UI",
                   "UiHorizontalLayoutGroup")
{
    c.Attribute<ComponentMenuAttribute>(&uiattributes::MenuLabel<uiattributes::kHorizontalLayoutGroupMenu>);
}

ORVEL_DEFINE_CLASS(UiVerticalLayoutGroup, UiLinearLayoutGroup, "OrvelEngine.UI.dll", "OrvelEngine.UI",
                   "UiVerticalLayoutGroup")
{
    c.Attribute<ComponentMenuAttribute>(&uiattributes::MenuLabel<uiattributes::kVerticalLayoutGroupMenu>);
}

void UiLinearLayoutGroup::Ctor()
{
    UiLayoutGroup::Ctor();
    m_ExpandChildWidth = true;
    m_ExpandChildHeight = true;
}

void UiLinearLayoutGroup::set_spacing(float value)
{
    UiLayoutProperty::Set(this, m_Spacing, value);
}

void UiLinearLayoutGroup::set_expandChildWidth(bool value)
{
    UiLayoutProperty::Set(this, m_ExpandChildWidth, value);
}

void UiLinearLayoutGroup::set_expandChildHeight(bool value)
{
    UiLayoutProperty::Set(this, m_ExpandChildHeight, value);
}

UiLinearLayoutGroup::ChildSizes UiLinearLayoutGroup::SizesOf(RectTransform* child, int32_t axis)
{
    const UiLayoutUtility::AxisSizes along = UiLayoutUtility::SizesAlong(child, axis);
    ChildSizes sizes{along.min, along.preferred, along.flexible};
    if (axis == 0 ? m_ExpandChildWidth : m_ExpandChildHeight)
        sizes.flexible = std::max(sizes.flexible, 1.0f);
    return sizes;
}

void UiLinearLayoutGroup::ComputeAlongAxis(int32_t axis, bool isVertical)
{
    const float padding = PaddingAlong(axis);
    float totalMin = padding;
    float totalPreferred = padding;
    float totalFlexible = 0.0f;
    const bool alongDirection = isVertical == (axis == 1);
    managed::Ref<RectList> children = m_LayoutChildren;
    const int32_t count = children->get_Count();
    for (int32_t i = 0; i < count; ++i)
    {
        managed::Ref<RectTransform> child = children->get_Item(i);
        const ChildSizes sizes = SizesOf(child.Get(), axis);
        if (alongDirection)
        {
            totalMin += sizes.min + m_Spacing;
            totalPreferred += sizes.preferred + m_Spacing;
            totalFlexible += sizes.flexible;
        }
        else
        {
            totalMin = std::max(sizes.min + padding, totalMin);
            totalPreferred = std::max(sizes.preferred + padding, totalPreferred);
            totalFlexible = std::max(sizes.flexible, totalFlexible);
        }
    }
    if (alongDirection && count > 0)
    {
        totalMin -= m_Spacing;
        totalPreferred -= m_Spacing;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetAxisInput(totalMin, totalPreferred, totalFlexible, axis);
}

void UiLinearLayoutGroup::PlaceAlongAxis(int32_t axis, bool isVertical)
{
    managed::Ref<RectTransform> rect = get_rectTransform();
    const float size = rect->get_rect().get_size().get_Item(axis);
    const bool alongDirection = isVertical == (axis == 1);
    managed::Ref<RectList> children = m_LayoutChildren;
    const int32_t count = children->get_Count();
    if (!alongDirection)
    {
        const float inner = size - PaddingAlong(axis);
        for (int32_t i = 0; i < count; ++i)
        {
            managed::Ref<RectTransform> child = children->get_Item(i);
            const ChildSizes sizes = SizesOf(child.Get(), axis);
            const float upper = sizes.flexible > 0.0f ? size : sizes.preferred;
            // The minimum wins over a smaller upper bound.
            const float childSize = inner < sizes.min ? sizes.min : (inner > upper ? upper : inner);
            PlaceChild(child.Get(), axis, AlignedStartOffset(axis, childSize), childSize);
        }
        return;
    }
    float position = static_cast<float>(axis == 0 ? m_Padding->get_left() : m_Padding->get_top());
    const float totalMin = GetTotalMin(axis);
    const float totalPreferred = GetTotalPreferred(axis);
    const float totalFlexible = GetTotalFlexible(axis);
    if (totalFlexible == 0.0f && totalPreferred < size)
        position = AlignedStartOffset(axis, totalPreferred - PaddingAlong(axis));
    float towardsPreferred = 0.0f;
    if (totalMin != totalPreferred)
        towardsPreferred = std::clamp((size - totalMin) / (totalPreferred - totalMin), 0.0f, 1.0f);
    float flexibleUnit = 0.0f;
    if (size > totalPreferred && totalFlexible > 0.0f)
        flexibleUnit = (size - totalPreferred) / totalFlexible;
    for (int32_t i = 0; i < count; ++i)
    {
        managed::Ref<RectTransform> child = children->get_Item(i);
        const ChildSizes sizes = SizesOf(child.Get(), axis);
        const float childSize =
            sizes.min + (sizes.preferred - sizes.min) * towardsPreferred + sizes.flexible * flexibleUnit;
        PlaceChild(child.Get(), axis, position, childSize);
        position += childSize + m_Spacing;
    }
}

void UiHorizontalLayoutGroup::ComputeHorizontalInput_Impl()
{
    UiLayoutGroup::ComputeHorizontalInput_Impl();
    ComputeAlongAxis(0, false);
}
void UiHorizontalLayoutGroup::ComputeVerticalInput_Impl()
{
    ComputeAlongAxis(1, false);
}
void UiHorizontalLayoutGroup::ApplyHorizontalLayout_Impl()
{
    PlaceAlongAxis(0, false);
}
void UiHorizontalLayoutGroup::ApplyVerticalLayout_Impl()
{
    PlaceAlongAxis(1, false);
}

void UiVerticalLayoutGroup::ComputeHorizontalInput_Impl()
{
    UiLayoutGroup::ComputeHorizontalInput_Impl();
    ComputeAlongAxis(0, true);
}
void UiVerticalLayoutGroup::ComputeVerticalInput_Impl()
{
    ComputeAlongAxis(1, true);
}
void UiVerticalLayoutGroup::ApplyHorizontalLayout_Impl()
{
    PlaceAlongAxis(0, true);
}
void UiVerticalLayoutGroup::ApplyVerticalLayout_Impl()
{
    PlaceAlongAxis(1, true);
}
} // namespace OrvelEngine::UI
