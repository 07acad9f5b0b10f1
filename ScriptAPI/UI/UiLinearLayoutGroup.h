#pragma once
// OrvelEngine.UI.UiLinearLayoutGroup and its two directions: UiHorizontalLayoutGroup lines the children up from
// left to right, UiVerticalLayoutGroup from top to bottom. Along the direction the length is shared from the
// children's minimum, preferred and flexible sizes; across it every child gets the inner extent within its own
// limits, aligned by the child alignment.
#include "ScriptAPI/UI/UiLayoutGroup.h"

namespace OrvelEngine::UI
{
class UiLinearLayoutGroup : public UiLayoutGroup
{
    ORVEL_CLASS(UiLinearLayoutGroup)
public:
    ORVEL_DECLARE_FIELD_WITH(m_Spacing, (.Protected().template Attribute<SerializeField>()), float);
    ORVEL_DECLARE_FIELD_WITH(m_ExpandChildWidth, (.Protected().template Attribute<SerializeField>()), bool);
    ORVEL_DECLARE_FIELD_WITH(m_ExpandChildHeight, (.Protected().template Attribute<SerializeField>()), bool);

    void Ctor();

    float get_spacing() { return m_Spacing; }
    ORVEL_EXPOSE(get_spacing);
    ORVEL_DECLARE_METHOD(set_spacing, void(float value));
    bool get_expandChildWidth() { return m_ExpandChildWidth; }
    ORVEL_EXPOSE(get_expandChildWidth);
    ORVEL_DECLARE_METHOD(set_expandChildWidth, void(bool value));
    bool get_expandChildHeight() { return m_ExpandChildHeight; }
    ORVEL_EXPOSE(get_expandChildHeight);
    ORVEL_DECLARE_METHOD(set_expandChildHeight, void(bool value));

    // The three totals of one axis.
    ORVEL_DECLARE_METHOD(ComputeAlongAxis, void(int32_t axis, bool isVertical));
    // The children's sizes and positions along one axis.
    ORVEL_DECLARE_METHOD(PlaceAlongAxis, void(int32_t axis, bool isVertical));

private:
    struct ChildSizes
    {
        float min, preferred, flexible;
    };
    ChildSizes SizesOf(RectTransform* child, int32_t axis);
};

class UiHorizontalLayoutGroup : public UiLinearLayoutGroup
{
    ORVEL_CLASS(UiHorizontalLayoutGroup)
public:
    ORVEL_OVERRIDE(ComputeHorizontalInput, void());
    ORVEL_OVERRIDE(ComputeVerticalInput, void());
    ORVEL_OVERRIDE(ApplyHorizontalLayout, void());
    ORVEL_OVERRIDE(ApplyVerticalLayout, void());
};

class UiVerticalLayoutGroup : public UiLinearLayoutGroup
{
    ORVEL_CLASS(UiVerticalLayoutGroup)
public:
    ORVEL_OVERRIDE(ComputeHorizontalInput, void());
    ORVEL_OVERRIDE(ComputeVerticalInput, void());
    ORVEL_OVERRIDE(ApplyHorizontalLayout, void());
    ORVEL_OVERRIDE(ApplyVerticalLayout, void());
};
} // namespace OrvelEngine::UI
