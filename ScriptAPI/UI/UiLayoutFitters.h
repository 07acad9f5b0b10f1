#pragma once
// The small layout components that work on the rect transform of their own object: UiContentSizeFitter sizes its
// rect to the minimum or preferred size the object's other layout elements publish (in the layout rebuild);
// UiAspectRatioFitter keeps its rect at a width-to-height ratio (at once, whenever something changes);
// UiLayoutElement overrides the layout inputs of its object with fixed values and can take it out of its parent
// group's layout.
#include <cstdint>

#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/RectTransform.h"
#include "ScriptAPI/SerializationAttributes.h"
#include "ScriptAPI/UI/UiBehaviourBase.h"
#include "ScriptAPI/UI/UiLayoutInterfaces.h"

namespace OrvelEngine::UI
{
enum class UiFitMode : int32_t
{
    Off = 0,
    Minimum = 1,
    Preferred = 2,
};
ORVEL_DECLARE_ENUM(UiFitMode);

enum class UiAspectMode : int32_t
{
    None = 0,
    WidthDrivesHeight = 1,
    HeightDrivesWidth = 2,
    FitInsideParent = 3,
    CoverParent = 4,
};
ORVEL_DECLARE_ENUM(UiAspectMode);

class UiContentSizeFitter : public UiBehaviourBase
{
    ORVEL_CLASS(UiContentSizeFitter)
public:
    ORVEL_DECLARE_FIELD_WITH(m_WidthFit, (.Protected().template Attribute<SerializeField>()), UiFitMode);
    ORVEL_DECLARE_FIELD_WITH(m_HeightFit, (.Protected().template Attribute<SerializeField>()), UiFitMode);
    ORVEL_DECLARE_FIELD_WITH(m_Rect, (.Private().NotSerialized()), managed::Ref<RectTransform>);
    ORVEL_DECLARE_FIELD_WITH(m_Tracker, (.Private().NotSerialized()), DrivenPropertyTracker);

    void Ctor() {}
    UiFitMode get_widthFit() { return m_WidthFit; }
    ORVEL_EXPOSE(get_widthFit);
    ORVEL_DECLARE_METHOD(set_widthFit, void(UiFitMode value));
    UiFitMode get_heightFit() { return m_HeightFit; }
    ORVEL_EXPOSE(get_heightFit);
    ORVEL_DECLARE_METHOD(set_heightFit, void(UiFitMode value));

    ORVEL_DECLARE_VIRTUAL(ApplyHorizontalLayout, void());
    ORVEL_DECLARE_VIRTUAL(ApplyVerticalLayout, void());
    ORVEL_DECLARE_METHOD(MarkDirty, void());
    ORVEL_DECLARE_METHOD(FitAxis, void(int32_t axis));
    ORVEL_OVERRIDE(OnEnable, void());
    ORVEL_OVERRIDE(OnDisable, void());
    ORVEL_OVERRIDE(OnRectTransformDimensionsChange, void());

private:
    managed::Ref<RectTransform> OwnRect();
};

class UiAspectRatioFitter : public UiBehaviourBase
{
    ORVEL_CLASS(UiAspectRatioFitter)
public:
    ORVEL_DECLARE_FIELD_WITH(m_AspectRule, (.Private().template Attribute<SerializeField>()), UiAspectMode);
    ORVEL_DECLARE_FIELD_WITH(m_AspectRatio, (.Private().template Attribute<SerializeField>()), float);
    ORVEL_DECLARE_FIELD_WITH(m_Rect, (.Private().NotSerialized()), managed::Ref<RectTransform>);
    ORVEL_DECLARE_FIELD_WITH(m_Tracker, (.Private().NotSerialized()), DrivenPropertyTracker);

    void Ctor() { m_AspectRatio = 1.0f; }
    UiAspectMode get_aspectRule() { return m_AspectRule; }
    ORVEL_EXPOSE(get_aspectRule);
    ORVEL_DECLARE_METHOD(set_aspectRule, void(UiAspectMode value));
    float get_aspectRatio() { return m_AspectRatio; }
    ORVEL_EXPOSE(get_aspectRatio);
    ORVEL_DECLARE_METHOD(set_aspectRatio, void(float value));

    ORVEL_DECLARE_VIRTUAL(ApplyHorizontalLayout, void());
    ORVEL_DECLARE_VIRTUAL(ApplyVerticalLayout, void());
    ORVEL_DECLARE_METHOD(MarkDirty, void());
    // Derives the driven side, or fits the parent; a size that comes out non-finite or negative is not applied.
    ORVEL_DECLARE_METHOD(UpdateRect, void());
    ORVEL_DECLARE_METHOD(ParentSize, Vector2());
    ORVEL_DECLARE_METHOD(SizeDeltaFor, float(float size, int32_t axis));
    ORVEL_OVERRIDE(OnEnable, void());
    ORVEL_OVERRIDE(OnDisable, void());
    ORVEL_OVERRIDE(OnRectTransformDimensionsChange, void());

private:
    managed::Ref<RectTransform> OwnRect();
};

class UiLayoutElement : public UiBehaviourBase
{
    ORVEL_CLASS(UiLayoutElement)
public:
    ORVEL_DECLARE_FIELD_WITH(m_IgnoreLayout, (.Private().template Attribute<SerializeField>()), bool);
    ORVEL_DECLARE_FIELD_WITH(m_MinWidth, (.Private().template Attribute<SerializeField>()), float);
    ORVEL_DECLARE_FIELD_WITH(m_MinHeight, (.Private().template Attribute<SerializeField>()), float);
    ORVEL_DECLARE_FIELD_WITH(m_PreferredWidth, (.Private().template Attribute<SerializeField>()), float);
    ORVEL_DECLARE_FIELD_WITH(m_PreferredHeight, (.Private().template Attribute<SerializeField>()), float);
    ORVEL_DECLARE_FIELD_WITH(m_FlexibleWidth, (.Private().template Attribute<SerializeField>()), float);
    ORVEL_DECLARE_FIELD_WITH(m_FlexibleHeight, (.Private().template Attribute<SerializeField>()), float);

    void Ctor();
    ORVEL_DECLARE_VIRTUAL(get_ignoreLayout, bool());
    ORVEL_DECLARE_METHOD(set_ignoreLayout, void(bool value));
    ORVEL_DECLARE_VIRTUAL(get_minWidth, float());
    ORVEL_DECLARE_METHOD(set_minWidth, void(float value));
    ORVEL_DECLARE_VIRTUAL(get_minHeight, float());
    ORVEL_DECLARE_METHOD(set_minHeight, void(float value));
    ORVEL_DECLARE_VIRTUAL(get_preferredWidth, float());
    ORVEL_DECLARE_METHOD(set_preferredWidth, void(float value));
    ORVEL_DECLARE_VIRTUAL(get_preferredHeight, float());
    ORVEL_DECLARE_METHOD(set_preferredHeight, void(float value));
    ORVEL_DECLARE_VIRTUAL(get_flexibleWidth, float());
    ORVEL_DECLARE_METHOD(set_flexibleWidth, void(float value));
    ORVEL_DECLARE_VIRTUAL(get_flexibleHeight, float());
    ORVEL_DECLARE_METHOD(set_flexibleHeight, void(float value));
    ORVEL_DECLARE_VIRTUAL(get_priority, int32_t());
    ORVEL_DECLARE_VIRTUAL(ComputeHorizontalInput, void());
    ORVEL_DECLARE_VIRTUAL(ComputeVerticalInput, void());
    ORVEL_DECLARE_METHOD(MarkDirty, void());

    ORVEL_OVERRIDE(OnEnable, void());
    ORVEL_OVERRIDE(OnDisable, void());
    ORVEL_OVERRIDE(OnBeforeTransformParentChanged, void());
    ORVEL_OVERRIDE(OnTransformParentChanged, void());
    ORVEL_OVERRIDE(OnDidApplyAnimationProperties, void());

private:
    void Change(float& field, float value);
};
} // namespace OrvelEngine::UI
