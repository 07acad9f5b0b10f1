#pragma once
// Shows one of two objects by whether the mouse pointer is over its item.
#include "Platform/Managed/Delegate.h"
#include "Toolkits/Skrimkit/UI/skrimUIBaseItemControl.h"

namespace Skrimkit
{
class skrimUIHoverItem : public skrimUIBaseItemControl
{
    ORVEL_CLASS(skrimUIHoverItem)
public:
    ORVEL_DECLARE_FIELD(outStateObject, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD(overStateObject, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD_WITH(isOver, (.NotSerialized()), bool);
    ORVEL_DECLARE_FIELD(toggleHoverMessageName, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(OnToggleHover, managed::Event<void(skrimUIHoverItem*)>);

    void Ctor();

    ORVEL_DECLARE_METHOD(get_IsOver, bool());
    ORVEL_DECLARE_METHOD(set_IsOver, void(bool value));
    ORVEL_DECLARE_METHOD(SetState, void());
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(OnEnable, void());
    ORVEL_DECLARE_METHOD(OnDisable, void());
    ORVEL_DECLARE_METHOD(HandleHoverOver, void());
    ORVEL_DECLARE_METHOD(HandleHoverOut, void());
};
} // namespace Skrimkit
