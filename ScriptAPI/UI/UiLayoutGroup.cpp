#include "ScriptAPI/UI/UiLayoutGroup.h"

#include "Platform/Managed/Arithmetic.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/UI/UiLayoutComponents.h"
#include "ScriptAPI/UI/UiLayoutRebuilder.h"
#include "ScriptAPI/UI/UiListPool.h"

namespace OrvelEngine::UI
{
ORVEL_DEFINE_CLASS(UiLayoutGroup, UiBehaviourBase, "OrvelEngine.UI.dll", "OrvelEngine.UI", "UiLayoutGroup")
{
    c.Abstract();
    c.Implements(IUiLayoutElement::Class());
    c.Implements(IUiLayoutGroup::Class());
    c.Attribute<RequiredComponentsAttribute>(&uiattributes::RequiresRectTransform);
}

void UiLayoutGroup::Ctor()
{
    if (m_Padding == nullptr)
        m_Padding = managed::New<RectOffset>();
    m_LayoutChildren = managed::New<RectList>();
}

void UiLayoutGroup::set_padding(RectOffset* value)
{
    UiLayoutProperty::Set(this, m_Padding, value);
}

void UiLayoutGroup::set_childAlignment(TextAnchor value)
{
    UiLayoutProperty::Set(this, m_ChildAlignment, value);
}

managed::Ref<RectTransform> UiLayoutGroup::get_rectTransform()
{
    if (!OrvelEngine::Object::op_Implicit(m_Rect.Get()))
    {
        managed::Ref<Transform> own = get_transform();
        m_Rect = managed::As<RectTransform>(own.Get());
    }
    return m_Rect;
}

void UiLayoutGroup::ComputeHorizontalInput_Impl()
{
    m_LayoutChildren->Clear();
    managed::Ref<RectTransform> rect = get_rectTransform();
    if (rect == nullptr)
        return;
    const int32_t count = rect->get_childCount();
    for (int32_t i = 0; i < count; ++i)
    {
        managed::Ref<Transform> childTransform = rect->GetChild(i);
        managed::Ref<RectTransform> child(managed::As<RectTransform>(childTransform.Get()));
        if (child == nullptr)
            continue;
        // The first ignorer decides, enabled or not.
        managed::Ref<Component> ignorer = uilayout::FirstImplementing(child.Get(), IUiLayoutIgnorer::Class());
        managed::Ref<GameObject> childObject = child->get_gameObject();
        const bool ignored =
            ignorer != nullptr && reinterpret_cast<IUiLayoutIgnorer*>(ignorer.Get())->get_ignoreLayout();
        if (childObject->get_activeInHierarchy() && !ignored)
            m_LayoutChildren->Add(child);
    }
    m_Tracker.Clear();
}

void UiLayoutGroup::ComputeVerticalInput_Impl() {}
void UiLayoutGroup::ApplyHorizontalLayout_Impl() {}
void UiLayoutGroup::ApplyVerticalLayout_Impl() {}

float UiLayoutGroup::get_minWidth_Impl()
{
    return m_TotalMin.x;
}
float UiLayoutGroup::get_preferredWidth_Impl()
{
    return m_TotalPreferred.x;
}
float UiLayoutGroup::get_flexibleWidth_Impl()
{
    return m_TotalFlexible.x;
}
float UiLayoutGroup::get_minHeight_Impl()
{
    return m_TotalMin.y;
}
float UiLayoutGroup::get_preferredHeight_Impl()
{
    return m_TotalPreferred.y;
}
float UiLayoutGroup::get_flexibleHeight_Impl()
{
    return m_TotalFlexible.y;
}
int32_t UiLayoutGroup::get_priority_Impl()
{
    return 0;
}

float UiLayoutGroup::GetTotalMin(int32_t axis)
{
    return m_TotalMin.get_Item(axis);
}
float UiLayoutGroup::GetTotalPreferred(int32_t axis)
{
    return m_TotalPreferred.get_Item(axis);
}
float UiLayoutGroup::GetTotalFlexible(int32_t axis)
{
    return m_TotalFlexible.get_Item(axis);
}

void UiLayoutGroup::SetAxisInput(float totalMin, float totalPreferred, float totalFlexible, int32_t axis)
{
    m_TotalMin.set_Item(axis, totalMin);
    m_TotalPreferred.set_Item(axis, totalPreferred);
    m_TotalFlexible.set_Item(axis, totalFlexible);
}

float UiLayoutGroup::PaddingAlong(int32_t axis)
{
    return static_cast<float>(axis == 0 ? m_Padding->get_horizontal() : m_Padding->get_vertical());
}

float UiLayoutGroup::AlignedStartOffset(int32_t axis, float requiredSpaceWithoutPadding)
{
    const float required = requiredSpaceWithoutPadding + PaddingAlong(axis);
    managed::Ref<RectTransform> rect = get_rectTransform();
    const float available = rect->get_rect().get_size().get_Item(axis);
    const float surplus = available - required;
    const int32_t alignment = static_cast<int32_t>(m_ChildAlignment);
    const float factor = static_cast<float>(axis == 0 ? managed::Rem(alignment, 3) : managed::Div(alignment, 3)) * 0.5f;
    const float start = static_cast<float>(axis == 0 ? m_Padding->get_left() : m_Padding->get_top());
    return start + surplus * factor;
}

void UiLayoutGroup::PlaceChild(RectTransform* child, int32_t axis, float position, float size)
{
    if (child == nullptr)
        return;
    m_Tracker.Add(this, child, 0);
    child->SetInsetAndSizeFromParentEdge(axis == 0 ? 0 : 2, position, size);
}

bool UiLayoutGroup::get_isRootGroup()
{
    managed::Ref<Transform> own = get_transform();
    managed::Ref<Transform> parent = own->get_parent();
    if (parent == nullptr)
        return true;
    return uilayout::FirstImplementing(parent.Get(), IUiLayoutGroup::Class()) == nullptr;
}

void UiLayoutGroup::MarkDirty()
{
    if (!IsActive())
        return;
    managed::Ref<RectTransform> rect = get_rectTransform();
    UiLayoutRebuilder::MarkForRebuild(rect.Get());
}

void UiLayoutGroup::OnEnable_Impl()
{
    UiBehaviourBase::OnEnable_Impl();
    MarkDirty();
}

void UiLayoutGroup::OnDisable_Impl()
{
    m_Tracker.Clear();
    managed::Ref<RectTransform> rect = get_rectTransform();
    UiLayoutRebuilder::MarkForRebuild(rect.Get());
    UiBehaviourBase::OnDisable_Impl();
}

void UiLayoutGroup::OnDidApplyAnimationProperties_Impl()
{
    MarkDirty();
}

void UiLayoutGroup::OnRectTransformDimensionsChange_Impl()
{
    UiBehaviourBase::OnRectTransformDimensionsChange_Impl();
    if (get_isRootGroup())
        MarkDirty();
}

void UiLayoutGroup::OnTransformChildrenChanged_Impl()
{
    MarkDirty();
}
} // namespace OrvelEngine::UI
