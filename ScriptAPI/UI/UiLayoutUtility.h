#pragma once
// OrvelEngine.UI.UiLayoutUtility: the layout sizes of a rect transform as its layout elements publish them. The
// highest priority wins, within one priority the largest value; negative values never win; the preferred size is
// never below the minimum; a missing or destroyed rect gives 0. Axis 0 is horizontal, 1 vertical.
#include <cstdint>

#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/Component.h"
#include "ScriptAPI/RectTransform.h"
#include "ScriptAPI/UI/UiLayoutInterfaces.h"

namespace OrvelEngine::UI
{
class UiLayoutUtility : public System::Object
{
    ORVEL_CLASS(UiLayoutUtility)
public:
    // Reads one property of an element; the eight of the queries below are constants.
    using Selector = float (*)(IUiLayoutElement* element);

    ORVEL_DECLARE_STATIC_METHOD(MinSizeOf, float(RectTransform* rect, int32_t axis));
    ORVEL_DECLARE_STATIC_METHOD(PreferredSizeOf, float(RectTransform* rect, int32_t axis));
    ORVEL_DECLARE_STATIC_METHOD(FlexibleSizeOf, float(RectTransform* rect, int32_t axis));
    ORVEL_DECLARE_STATIC_METHOD(MinWidthOf, float(RectTransform* rect));
    ORVEL_DECLARE_STATIC_METHOD(PreferredWidthOf, float(RectTransform* rect));
    ORVEL_DECLARE_STATIC_METHOD(FlexibleWidthOf, float(RectTransform* rect));
    ORVEL_DECLARE_STATIC_METHOD(MinHeightOf, float(RectTransform* rect));
    ORVEL_DECLARE_STATIC_METHOD(PreferredHeightOf, float(RectTransform* rect));
    ORVEL_DECLARE_STATIC_METHOD(FlexibleHeightOf, float(RectTransform* rect));

    struct AxisSizes
    {
        float min, preferred, flexible;
    };
    // MinSizeOf, PreferredSizeOf and FlexibleSizeOf of one axis from one search of the rect's layout elements.
    static AxisSizes SizesAlong(RectTransform* rect, int32_t axis);

    static float ResolveLayoutProperty(RectTransform* rect, Selector selector, float defaultValue);
    // The same; source receives the winning component, or none.
    static float ResolveLayoutProperty(RectTransform* rect, Selector selector, float defaultValue,
                                       managed::Ref<Component>& source);

    static float SelectMinWidth(IUiLayoutElement* element) { return element->get_minWidth(); }
    static float SelectPreferredWidth(IUiLayoutElement* element) { return element->get_preferredWidth(); }
    static float SelectFlexibleWidth(IUiLayoutElement* element) { return element->get_flexibleWidth(); }
    static float SelectMinHeight(IUiLayoutElement* element) { return element->get_minHeight(); }
    static float SelectPreferredHeight(IUiLayoutElement* element) { return element->get_preferredHeight(); }
    static float SelectFlexibleHeight(IUiLayoutElement* element) { return element->get_flexibleHeight(); }
};
} // namespace OrvelEngine::UI
