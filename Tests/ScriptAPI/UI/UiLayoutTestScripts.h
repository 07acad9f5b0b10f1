#pragma once
// Script classes the layout tests place on game objects: a layout element with settable inputs that notes the
// passes it gets, one whose preferred height follows the width its rect has when its vertical input is computed,
// and a layout controller (or self controller) that notes its passes.
#include <cstdint>

#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/UI/UiBehaviourBase.h"
#include "ScriptAPI/UI/UiLayoutInterfaces.h"

namespace uitest
{
class UiTestLayoutElement : public OrvelEngine::UI::UiBehaviourBase
{
    ORVEL_CLASS(UiTestLayoutElement)
public:
    ORVEL_DECLARE_FIELD(m_Min, float);
    ORVEL_DECLARE_FIELD(m_Preferred, float);
    ORVEL_DECLARE_FIELD(m_Flexible, float);
    ORVEL_DECLARE_FIELD(m_Priority, int32_t);

    void Ctor();
    // Both axes publish the same values.
    void Set(float min, float preferred, float flexible, int32_t priority = 0);
    ORVEL_DECLARE_METHOD(ComputeHorizontalInput, void());
    ORVEL_DECLARE_METHOD(ComputeVerticalInput, void());
    float get_minWidth() { return m_Min; }
    ORVEL_EXPOSE(get_minWidth);
    float get_preferredWidth() { return m_Preferred; }
    ORVEL_EXPOSE(get_preferredWidth);
    float get_flexibleWidth() { return m_Flexible; }
    ORVEL_EXPOSE(get_flexibleWidth);
    float get_minHeight() { return m_Min; }
    ORVEL_EXPOSE(get_minHeight);
    float get_preferredHeight() { return m_Preferred; }
    ORVEL_EXPOSE(get_preferredHeight);
    float get_flexibleHeight() { return m_Flexible; }
    ORVEL_EXPOSE(get_flexibleHeight);
    int32_t get_priority() { return m_Priority; }
    ORVEL_EXPOSE(get_priority);
};

// Wraps to its width: its preferred height is 6000 divided by the width seen in the vertical input pass.
class UiTestWrappingElement : public OrvelEngine::UI::UiBehaviourBase
{
    ORVEL_CLASS(UiTestWrappingElement)
public:
    ORVEL_DECLARE_FIELD(m_SeenWidth, float);

    ORVEL_DECLARE_METHOD(ComputeHorizontalInput, void());
    ORVEL_DECLARE_METHOD(ComputeVerticalInput, void());
    float get_minWidth() { return -1.0f; }
    ORVEL_EXPOSE(get_minWidth);
    float get_preferredWidth() { return -1.0f; }
    ORVEL_EXPOSE(get_preferredWidth);
    float get_flexibleWidth() { return -1.0f; }
    ORVEL_EXPOSE(get_flexibleWidth);
    float get_minHeight() { return -1.0f; }
    ORVEL_EXPOSE(get_minHeight);
    ORVEL_DECLARE_METHOD(get_preferredHeight, float());
    float get_flexibleHeight() { return -1.0f; }
    ORVEL_EXPOSE(get_flexibleHeight);
    int32_t get_priority() { return 0; }
    ORVEL_EXPOSE(get_priority);
};

class UiTestLayoutController : public OrvelEngine::UI::UiBehaviourBase
{
    ORVEL_CLASS(UiTestLayoutController)
public:
    ORVEL_DECLARE_METHOD(ApplyHorizontalLayout, void());
    ORVEL_DECLARE_METHOD(ApplyVerticalLayout, void());
};

class UiTestSelfController : public OrvelEngine::UI::UiBehaviourBase
{
    ORVEL_CLASS(UiTestSelfController)
public:
    ORVEL_DECLARE_METHOD(ApplyHorizontalLayout, void());
    ORVEL_DECLARE_METHOD(ApplyVerticalLayout, void());
};

// A controller that gives its first child a layout element when it applies the widths (once), and then, when
// asked to, reads the child's preferred width (a layout search made after the change).
class UiTestElementGivingController : public OrvelEngine::UI::UiBehaviourBase
{
    ORVEL_CLASS(UiTestElementGivingController)
public:
    ORVEL_DECLARE_FIELD(m_Given, bool);
    ORVEL_DECLARE_FIELD(m_MeasureAfter, bool);

    ORVEL_DECLARE_METHOD(ApplyHorizontalLayout, void());
    ORVEL_DECLARE_METHOD(ApplyVerticalLayout, void());
};
} // namespace uitest
