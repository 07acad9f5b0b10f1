#include "ScriptAPI/UI/UiLayoutFitters.h"

#include <cmath>

#include "ScriptAPI/UI/UiComponentAttributes.h"
#include "ScriptAPI/UI/UiLayoutComponents.h"
#include "ScriptAPI/UI/UiLayoutRebuilder.h"
#include "ScriptAPI/UI/UiLayoutUtility.h"
#include "ScriptAPI/UI/UiPropertySetter.h"

namespace OrvelEngine::UI
{
ORVEL_DEFINE_ENUM(UiFitMode, "OrvelEngine.UI.dll", "OrvelEngine.UI", "UiFitMode");
ORVEL_DEFINE_ENUM(UiAspectMode, "OrvelEngine.UI.dll", "OrvelEngine.UI", "UiAspectMode");

ORVEL_DEFINE_CLASS(UiContentSizeFitter, UiBehaviourBase, "OrvelEngine.UI.dll", "OrvelEngine.UI", "UiContentSizeFitter")
{
    c.Implements(IUiLayoutSelfController::Class());
    c.Attribute<ComponentMenuAttribute>(&uiattributes::MenuLabel<uiattributes::kContentSizeFitterMenu>);
    c.Attribute<RequiredComponentsAttribute>(&uiattributes::RequiresRectTransform);
}

ORVEL_DEFINE_CLASS(UiAspectRatioFitter, UiBehaviourBase, "OrvelEngine.UI.dll", "OrvelEngine.UI", "UiAspectRatioFitter")
{
    c.Implements(IUiLayoutSelfController::Class());
    c.Attribute<ComponentMenuAttribute>(&uiattributes::MenuLabel<uiattributes::kAspectRatioFitterMenu>);
    c.Attribute<RequiredComponentsAttribute>(&uiattributes::RequiresRectTransform);
}

ORVEL_DEFINE_CLASS(UiLayoutElement, UiBehaviourBase, "OrvelEngine.UI.dll", "OrvelEngine.UI", "UiLayoutElement")
{
    c.Implements(IUiLayoutElement::Class());
    c.Implements(IUiLayoutIgnorer::Class());
    c.Attribute<ComponentMenuAttribute>(&uiattributes::MenuLabel<uiattributes::kLayoutElementMenu>);
    c.Attribute<RequiredComponentsAttribute>(&uiattributes::RequiresRectTransform);
}

namespace
{
managed::Ref<RectTransform> CachedOwnRect(UiBehaviourBase* owner, managed::Ref<RectTransform>& cache)
{
    if (!OrvelEngine::Object::op_Implicit(cache.Get()))
    {
        managed::Ref<Transform> own = owner->get_transform();
        cache = managed::As<RectTransform>(own.Get());
    }
    return cache;
}
} // namespace

// ---- Content size fitter ----

managed::Ref<RectTransform> UiContentSizeFitter::OwnRect()
{
    return CachedOwnRect(this, m_Rect);
}

void UiContentSizeFitter::set_widthFit(UiFitMode value)
{
    if (UiPropertySetter::SetValue(m_WidthFit, value))
        MarkDirty();
}

void UiContentSizeFitter::set_heightFit(UiFitMode value)
{
    if (UiPropertySetter::SetValue(m_HeightFit, value))
        MarkDirty();
}

void UiContentSizeFitter::ApplyHorizontalLayout_Impl()
{
    m_Tracker.Clear();
    FitAxis(0);
}

void UiContentSizeFitter::ApplyVerticalLayout_Impl()
{
    FitAxis(1);
}

void UiContentSizeFitter::FitAxis(int32_t axis)
{
    const UiFitMode mode = axis == 0 ? m_WidthFit : m_HeightFit;
    if (mode == UiFitMode::Off)
        return;
    managed::Ref<RectTransform> rect = OwnRect();
    if (rect == nullptr)
        return;
    m_Tracker.Add(this, rect.Get(), 0);
    const float size = mode == UiFitMode::Minimum ? UiLayoutUtility::MinSizeOf(rect.Get(), axis)
                                                  : UiLayoutUtility::PreferredSizeOf(rect.Get(), axis);
    rect->SetSizeWithCurrentAnchors(axis, size);
}

void UiContentSizeFitter::MarkDirty()
{
    if (!IsActive())
        return;
    managed::Ref<RectTransform> rect = OwnRect();
    UiLayoutRebuilder::MarkForRebuild(rect.Get());
}

void UiContentSizeFitter::OnEnable_Impl()
{
    UiBehaviourBase::OnEnable_Impl();
    MarkDirty();
}

void UiContentSizeFitter::OnDisable_Impl()
{
    m_Tracker.Clear();
    managed::Ref<RectTransform> rect = OwnRect();
    UiLayoutRebuilder::MarkForRebuild(rect.Get());
    UiBehaviourBase::OnDisable_Impl();
}

void UiContentSizeFitter::OnRectTransformDimensionsChange_Impl()
{
    MarkDirty();
}

// ---- Aspect ratio fitter ----

managed::Ref<RectTransform> UiAspectRatioFitter::OwnRect()
{
    return CachedOwnRect(this, m_Rect);
}

void UiAspectRatioFitter::set_aspectRule(UiAspectMode value)
{
    if (UiPropertySetter::SetValue(m_AspectRule, value))
        MarkDirty();
}

void UiAspectRatioFitter::set_aspectRatio(float value)
{
    if (UiPropertySetter::SetValue(m_AspectRatio, value))
        MarkDirty();
}

void UiAspectRatioFitter::ApplyHorizontalLayout_Impl() {}
void UiAspectRatioFitter::ApplyVerticalLayout_Impl() {}

void UiAspectRatioFitter::MarkDirty()
{
    UpdateRect();
}

Vector2 UiAspectRatioFitter::ParentSize()
{
    managed::Ref<RectTransform> parent = uilayout::ParentRect(this);
    if (parent == nullptr)
        return Vector2(0.0f, 0.0f);
    return parent->get_rect().get_size();
}

float UiAspectRatioFitter::SizeDeltaFor(float size, int32_t axis)
{
    managed::Ref<RectTransform> rect = OwnRect();
    const float spread = rect->get_anchorMax().get_Item(axis) - rect->get_anchorMin().get_Item(axis);
    return size - ParentSize().get_Item(axis) * spread;
}

void UiAspectRatioFitter::UpdateRect()
{
    if (!IsActive())
        return;
    m_Tracker.Clear();
    managed::Ref<RectTransform> rect = OwnRect();
    if (rect == nullptr)
        return;
    // A ratio of 0 or below (or not a number) has no side to derive: the rect stays as it is.
    const float ratio = m_AspectRatio;
    if (!(ratio > 0.0f) || !std::isfinite(ratio))
        return;
    switch (m_AspectRule)
    {
    case UiAspectMode::WidthDrivesHeight:
    {
        m_Tracker.Add(this, rect.Get(), 0);
        const float height = rect->get_rect().width / ratio;
        if (std::isfinite(height))
            rect->SetSizeWithCurrentAnchors(1, height);
        break;
    }
    case UiAspectMode::HeightDrivesWidth:
    {
        m_Tracker.Add(this, rect.Get(), 0);
        const float width = rect->get_rect().height * ratio;
        if (std::isfinite(width))
            rect->SetSizeWithCurrentAnchors(0, width);
        break;
    }
    case UiAspectMode::FitInsideParent:
    case UiAspectMode::CoverParent:
    {
        m_Tracker.Add(this, rect.Get(), 0);
        rect->set_anchorMin(Vector2(0.0f, 0.0f));
        rect->set_anchorMax(Vector2(1.0f, 1.0f));
        rect->set_anchoredPosition(Vector2(0.0f, 0.0f));
        const Vector2 parent = ParentSize();
        const bool widerThanRatio = parent.y * ratio < parent.x;
        Vector2 sizeDelta(0.0f, 0.0f);
        if (widerThanRatio != (m_AspectRule == UiAspectMode::FitInsideParent))
            sizeDelta.y = SizeDeltaFor(parent.x / ratio, 1);
        else
            sizeDelta.x = SizeDeltaFor(parent.y * ratio, 0);
        rect->set_sizeDelta(sizeDelta);
        break;
    }
    default:
        break;
    }
}

void UiAspectRatioFitter::OnEnable_Impl()
{
    UiBehaviourBase::OnEnable_Impl();
    MarkDirty();
}

void UiAspectRatioFitter::OnDisable_Impl()
{
    m_Tracker.Clear();
    managed::Ref<RectTransform> rect = OwnRect();
    UiLayoutRebuilder::MarkForRebuild(rect.Get());
    UiBehaviourBase::OnDisable_Impl();
}

void UiAspectRatioFitter::OnRectTransformDimensionsChange_Impl()
{
    UpdateRect();
}

// ---- Layout element ----

void UiLayoutElement::Ctor()
{
    m_MinWidth = m_MinHeight = -1.0f;
    m_PreferredWidth = m_PreferredHeight = -1.0f;
    m_FlexibleWidth = m_FlexibleHeight = -1.0f;
}

void UiLayoutElement::Change(float& field, float value)
{
    if (UiPropertySetter::SetValue(field, value))
        MarkDirty();
}

bool UiLayoutElement::get_ignoreLayout_Impl()
{
    return m_IgnoreLayout;
}
void UiLayoutElement::set_ignoreLayout(bool value)
{
    if (UiPropertySetter::SetValue(m_IgnoreLayout, value))
        MarkDirty();
}
float UiLayoutElement::get_minWidth_Impl()
{
    return m_MinWidth;
}
void UiLayoutElement::set_minWidth(float value)
{
    Change(m_MinWidth, value);
}
float UiLayoutElement::get_minHeight_Impl()
{
    return m_MinHeight;
}
void UiLayoutElement::set_minHeight(float value)
{
    Change(m_MinHeight, value);
}
float UiLayoutElement::get_preferredWidth_Impl()
{
    return m_PreferredWidth;
}
void UiLayoutElement::set_preferredWidth(float value)
{
    Change(m_PreferredWidth, value);
}
float UiLayoutElement::get_preferredHeight_Impl()
{
    return m_PreferredHeight;
}
void UiLayoutElement::set_preferredHeight(float value)
{
    Change(m_PreferredHeight, value);
}
float UiLayoutElement::get_flexibleWidth_Impl()
{
    return m_FlexibleWidth;
}
void UiLayoutElement::set_flexibleWidth(float value)
{
    Change(m_FlexibleWidth, value);
}
float UiLayoutElement::get_flexibleHeight_Impl()
{
    return m_FlexibleHeight;
}
void UiLayoutElement::set_flexibleHeight(float value)
{
    Change(m_FlexibleHeight, value);
}
int32_t UiLayoutElement::get_priority_Impl()
{
    return 1;
}
void UiLayoutElement::ComputeHorizontalInput_Impl() {}
void UiLayoutElement::ComputeVerticalInput_Impl() {}

void UiLayoutElement::MarkDirty()
{
    if (!IsActive())
        return;
    managed::Ref<Transform> own = get_transform();
    UiLayoutRebuilder::MarkForRebuild(managed::As<RectTransform>(own.Get()));
}

void UiLayoutElement::OnEnable_Impl()
{
    UiBehaviourBase::OnEnable_Impl();
    MarkDirty();
}

void UiLayoutElement::OnDisable_Impl()
{
    MarkDirty();
    UiBehaviourBase::OnDisable_Impl();
}

void UiLayoutElement::OnBeforeTransformParentChanged_Impl()
{
    MarkDirty();
}

void UiLayoutElement::OnTransformParentChanged_Impl()
{
    MarkDirty();
}

void UiLayoutElement::OnDidApplyAnimationProperties_Impl()
{
    MarkDirty();
}
} // namespace OrvelEngine::UI
