#include "ScriptAPI/UI/UiLayoutUtility.h"

#include <algorithm>
#include <limits>

#include "ScriptAPI/UI/UiLayoutComponents.h"

namespace OrvelEngine::UI
{
ORVEL_DEFINE_CLASS(UiLayoutUtility, System::Object, "OrvelEngine.UI.dll", "OrvelEngine.UI", "UiLayoutUtility")
{
    c.Sealed().Abstract();
}

float UiLayoutUtility::MinSizeOf(RectTransform* rect, int32_t axis)
{
    return axis == 0 ? MinWidthOf(rect) : MinHeightOf(rect);
}

float UiLayoutUtility::PreferredSizeOf(RectTransform* rect, int32_t axis)
{
    return axis == 0 ? PreferredWidthOf(rect) : PreferredHeightOf(rect);
}

float UiLayoutUtility::FlexibleSizeOf(RectTransform* rect, int32_t axis)
{
    return axis == 0 ? FlexibleWidthOf(rect) : FlexibleHeightOf(rect);
}

float UiLayoutUtility::MinWidthOf(RectTransform* rect)
{
    return ResolveLayoutProperty(rect, &SelectMinWidth, 0.0f);
}

float UiLayoutUtility::MinHeightOf(RectTransform* rect)
{
    return ResolveLayoutProperty(rect, &SelectMinHeight, 0.0f);
}

// The minimum and the preferred value are resolved apart, so they may come from different components.
float UiLayoutUtility::PreferredWidthOf(RectTransform* rect)
{
    return std::max(ResolveLayoutProperty(rect, &SelectMinWidth, 0.0f),
                    ResolveLayoutProperty(rect, &SelectPreferredWidth, 0.0f));
}

float UiLayoutUtility::PreferredHeightOf(RectTransform* rect)
{
    return std::max(ResolveLayoutProperty(rect, &SelectMinHeight, 0.0f),
                    ResolveLayoutProperty(rect, &SelectPreferredHeight, 0.0f));
}

float UiLayoutUtility::FlexibleWidthOf(RectTransform* rect)
{
    return ResolveLayoutProperty(rect, &SelectFlexibleWidth, 0.0f);
}

float UiLayoutUtility::FlexibleHeightOf(RectTransform* rect)
{
    return ResolveLayoutProperty(rect, &SelectFlexibleHeight, 0.0f);
}

float UiLayoutUtility::ResolveLayoutProperty(RectTransform* rect, Selector selector, float defaultValue)
{
    managed::Ref<Component> source;
    return ResolveLayoutProperty(rect, selector, defaultValue, source);
}

namespace
{
// The winner among the rect's layout elements: see the header.
float ResolveAmong(const uilayout::ImplementingComponents& components, UiLayoutUtility::Selector selector,
                   float defaultValue, managed::Ref<Component>& source)
{
    float value = defaultValue;
    int32_t bestPriority = std::numeric_limits<int32_t>::min();
    for (int32_t i = 0; i < components.Count(); ++i)
    {
        Component* component = components[i];
        if (!uilayout::IsActiveLayoutComponent(component))
            continue;
        auto* element = reinterpret_cast<IUiLayoutElement*>(component);
        const int32_t priority = element->get_priority();
        if (priority < bestPriority)
            continue;
        const float property = selector(element);
        if (property < 0.0f)
            continue;
        if (priority > bestPriority)
        {
            value = property;
            bestPriority = priority;
            source = component;
        }
        else if (property > value)
        {
            value = property;
            source = component;
        }
    }
    return value;
}
} // namespace

float UiLayoutUtility::ResolveLayoutProperty(RectTransform* rect, Selector selector, float defaultValue,
                                             managed::Ref<Component>& source)
{
    source = nullptr;
    if (!OrvelEngine::Object::op_Implicit(rect))
        return 0.0f;
    const uilayout::ImplementingComponents components(rect, IUiLayoutElement::Class());
    return ResolveAmong(components, selector, defaultValue, source);
}

UiLayoutUtility::AxisSizes UiLayoutUtility::SizesAlong(RectTransform* rect, int32_t axis)
{
    if (!OrvelEngine::Object::op_Implicit(rect))
        return AxisSizes{0.0f, 0.0f, 0.0f};
    // The layout asks for all three of every child: the elements are searched once, not four times.
    const uilayout::ImplementingComponents components(rect, IUiLayoutElement::Class());
    managed::Ref<Component> source;
    const bool across = axis == 0;
    const float min = ResolveAmong(components, across ? &SelectMinWidth : &SelectMinHeight, 0.0f, source);
    const float preferred =
        ResolveAmong(components, across ? &SelectPreferredWidth : &SelectPreferredHeight, 0.0f, source);
    const float flexible =
        ResolveAmong(components, across ? &SelectFlexibleWidth : &SelectFlexibleHeight, 0.0f, source);
    return AxisSizes{min, std::max(min, preferred), flexible};
}
} // namespace OrvelEngine::UI
