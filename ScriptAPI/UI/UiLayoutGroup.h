#pragma once
// OrvelEngine.UI.UiLayoutGroup: the base of the components that place the child rect transforms of their object.
// A group is a layout element (it publishes the totals its subclass computes, so groups nest) and a layout group.
// It keeps the padding and the child alignment, collects the children that take part (active, not ignoring the
// layout), places one child along one axis from the parent's left or top edge, and marks the layout for rebuild
// whenever something changes.
#include <cmath>
#include <cstdint>

#include "Platform/Bcl/Collections/List.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/RectOffset.h"
#include "ScriptAPI/RectTransform.h"
#include "ScriptAPI/SerializationAttributes.h"
#include "ScriptAPI/Text/TextAnchor.h"
#include "ScriptAPI/UI/UiBehaviourBase.h"
#include "ScriptAPI/UI/UiComponentAttributes.h"
#include "ScriptAPI/UI/UiLayoutInterfaces.h"

namespace OrvelEngine::UI
{
class UiLayoutGroup;

// The store-if-changed step of the layout groups' setters: a change marks the group dirty.
struct UiLayoutProperty
{
    // Values by their own equality: exact (a float NaN equals NaN), vectors component by component.
    template <typename T>
    static void Set(UiLayoutGroup* group, T& current, T value);
    // References: nothing when both are none or the current one equals the value.
    template <typename T>
    static void Set(UiLayoutGroup* group, managed::Ref<T>& current, T* value);

    static bool Same(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }
    static bool Same(Vector2 a, Vector2 b) { return Same(a.x, b.x) && Same(a.y, b.y); }
    template <typename T>
    static bool Same(T a, T b)
    {
        return a == b;
    }
};

class UiLayoutGroup : public UiBehaviourBase
{
    ORVEL_CLASS(UiLayoutGroup)
public:
    using RectList = System::Collections::Generic::List<RectTransform>;

    ORVEL_DECLARE_FIELD_WITH(m_Padding, (.Protected().template Attribute<SerializeField>()), managed::Ref<RectOffset>);
    ORVEL_DECLARE_FIELD_WITH(m_ChildAlignment, (.Protected().template Attribute<SerializeField>().template
                                                 Attribute<Serialization::FormerlySerializedAsAttribute>(
                                                     &uiattributes::FormerName<uiattributes::kFormerAlignmentName>)),
                             TextAnchor);
    ORVEL_DECLARE_FIELD_WITH(m_Rect, (.Private().NotSerialized()), managed::Ref<RectTransform>);
    ORVEL_DECLARE_FIELD_WITH(m_Tracker, (.Protected().NotSerialized()), DrivenPropertyTracker);
    ORVEL_DECLARE_FIELD_WITH(m_TotalMin, (.Private().NotSerialized()), Vector2);
    ORVEL_DECLARE_FIELD_WITH(m_TotalPreferred, (.Private().NotSerialized()), Vector2);
    ORVEL_DECLARE_FIELD_WITH(m_TotalFlexible, (.Private().NotSerialized()), Vector2);
    ORVEL_DECLARE_FIELD_WITH(m_LayoutChildren, (.Private().NotSerialized()), managed::Ref<RectList>);

    void Ctor();

    managed::Ref<RectOffset> get_padding() { return m_Padding; }
    ORVEL_EXPOSE(get_padding);
    ORVEL_DECLARE_METHOD(set_padding, void(RectOffset* value));
    TextAnchor get_childAlignment() { return m_ChildAlignment; }
    ORVEL_EXPOSE(get_childAlignment);
    ORVEL_DECLARE_METHOD(set_childAlignment, void(TextAnchor value));
    managed::Ref<RectList> get_layoutChildren() { return m_LayoutChildren; }
    ORVEL_EXPOSE(get_layoutChildren);
    // The group's own rect transform, found on first use.
    ORVEL_DECLARE_METHOD(get_rectTransform, managed::Ref<RectTransform>());

    // The base collects the children; every subclass calls it first and then computes its totals.
    ORVEL_DECLARE_VIRTUAL(ComputeHorizontalInput, void());
    ORVEL_DECLARE_VIRTUAL(ComputeVerticalInput, void());
    ORVEL_DECLARE_VIRTUAL(ApplyHorizontalLayout, void());
    ORVEL_DECLARE_VIRTUAL(ApplyVerticalLayout, void());
    ORVEL_DECLARE_VIRTUAL(get_minWidth, float());
    ORVEL_DECLARE_VIRTUAL(get_preferredWidth, float());
    ORVEL_DECLARE_VIRTUAL(get_flexibleWidth, float());
    ORVEL_DECLARE_VIRTUAL(get_minHeight, float());
    ORVEL_DECLARE_VIRTUAL(get_preferredHeight, float());
    ORVEL_DECLARE_VIRTUAL(get_flexibleHeight, float());
    ORVEL_DECLARE_VIRTUAL(get_priority, int32_t());

    ORVEL_DECLARE_METHOD(GetTotalMin, float(int32_t axis));
    ORVEL_DECLARE_METHOD(GetTotalPreferred, float(int32_t axis));
    ORVEL_DECLARE_METHOD(GetTotalFlexible, float(int32_t axis));
    ORVEL_DECLARE_METHOD(SetAxisInput, void(float totalMin, float totalPreferred, float totalFlexible, int32_t axis));
    // Where the first child goes along the axis for content of this size, by the child alignment.
    ORVEL_DECLARE_METHOD(AlignedStartOffset, float(int32_t axis, float requiredSpaceWithoutPadding));
    // From the left edge (axis 0) or the top edge (axis 1), inset by the position.
    ORVEL_DECLARE_METHOD(PlaceChild, void(RectTransform* child, int32_t axis, float position, float size));
    // True when no group on the parent places this one.
    ORVEL_DECLARE_METHOD(get_isRootGroup, bool());
    ORVEL_DECLARE_METHOD(MarkDirty, void());

    ORVEL_OVERRIDE(OnEnable, void());
    ORVEL_OVERRIDE(OnDisable, void());
    ORVEL_OVERRIDE(OnDidApplyAnimationProperties, void());
    ORVEL_OVERRIDE(OnRectTransformDimensionsChange, void());
    ORVEL_DECLARE_VIRTUAL(OnTransformChildrenChanged, void());

    // The padding along the axis as a float: horizontal for 0, vertical otherwise.
    float PaddingAlong(int32_t axis);
};

template <typename T>
void UiLayoutProperty::Set(UiLayoutGroup* group, T& current, T value)
{
    if (Same(current, value))
        return;
    current = value;
    group->MarkDirty();
}

template <typename T>
void UiLayoutProperty::Set(UiLayoutGroup* group, managed::Ref<T>& current, T* value)
{
    System::Object* stored = reinterpret_cast<System::Object*>(current.Get());
    System::Object* next = reinterpret_cast<System::Object*>(value);
    if ((stored == nullptr && next == nullptr) || (stored != nullptr && stored->Equals(next)))
        return;
    current = value;
    group->MarkDirty();
}
} // namespace OrvelEngine::UI
