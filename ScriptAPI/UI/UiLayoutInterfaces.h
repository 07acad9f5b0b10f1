#pragma once
// The automatic layout's interfaces. Elements publish a minimum, preferred and flexible size per axis with a
// priority (a negative value gives none); controllers write rect transforms in the rebuild's horizontal and then
// vertical pass; groups are controllers of their children, self controllers of their own rect; an ignorer can
// take its object out of the parent group's layout.
#include <cstdint>

#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "Platform/Managed/InterfaceCall.h"

namespace OrvelEngine::UI
{
class IUiLayoutElement : public System::Object
{
    ORVEL_CLASS(IUiLayoutElement)
public:
    void ComputeHorizontalInput() { ORVEL_INTERFACE_CALL(void, ComputeHorizontalInput); }
    ORVEL_EXPOSE(ComputeHorizontalInput);
    void ComputeVerticalInput() { ORVEL_INTERFACE_CALL(void, ComputeVerticalInput); }
    ORVEL_EXPOSE(ComputeVerticalInput);
    float get_minWidth() { ORVEL_INTERFACE_CALL(float, get_minWidth); }
    ORVEL_EXPOSE(get_minWidth);
    float get_preferredWidth() { ORVEL_INTERFACE_CALL(float, get_preferredWidth); }
    ORVEL_EXPOSE(get_preferredWidth);
    float get_flexibleWidth() { ORVEL_INTERFACE_CALL(float, get_flexibleWidth); }
    ORVEL_EXPOSE(get_flexibleWidth);
    float get_minHeight() { ORVEL_INTERFACE_CALL(float, get_minHeight); }
    ORVEL_EXPOSE(get_minHeight);
    float get_preferredHeight() { ORVEL_INTERFACE_CALL(float, get_preferredHeight); }
    ORVEL_EXPOSE(get_preferredHeight);
    float get_flexibleHeight() { ORVEL_INTERFACE_CALL(float, get_flexibleHeight); }
    ORVEL_EXPOSE(get_flexibleHeight);
    int32_t get_priority() { ORVEL_INTERFACE_CALL(int32_t, get_priority); }
    ORVEL_EXPOSE(get_priority);
};

class IUiLayoutController : public System::Object
{
    ORVEL_CLASS(IUiLayoutController)
public:
    void ApplyHorizontalLayout() { ORVEL_INTERFACE_CALL(void, ApplyHorizontalLayout); }
    ORVEL_EXPOSE(ApplyHorizontalLayout);
    void ApplyVerticalLayout() { ORVEL_INTERFACE_CALL(void, ApplyVerticalLayout); }
    ORVEL_EXPOSE(ApplyVerticalLayout);
};

class IUiLayoutGroup : public System::Object
{
    ORVEL_CLASS(IUiLayoutGroup)
};

class IUiLayoutSelfController : public System::Object
{
    ORVEL_CLASS(IUiLayoutSelfController)
};

class IUiLayoutIgnorer : public System::Object
{
    ORVEL_CLASS(IUiLayoutIgnorer)
public:
    bool get_ignoreLayout() { ORVEL_INTERFACE_CALL(bool, get_ignoreLayout); }
    ORVEL_EXPOSE(get_ignoreLayout);
};
} // namespace OrvelEngine::UI
