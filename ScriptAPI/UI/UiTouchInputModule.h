#pragma once
// OrvelEngine.UI.UiTouchInputModule: canvas UI from touches, one pointer per finger id from the frame the touch
// begins to the frame it ends. Where touch input is unsupported it can stand in with the left mouse button as one
// fake touch. It sends no update-selected, move, submit, cancel or scroll events.
#include "ScriptAPI/SerializationAttributes.h"
#include "ScriptAPI/UI/UiPointerInputModule.h"

namespace OrvelEngine::UI
{
class UiTouchInputModule : public UiPointerInputModule
{
    ORVEL_CLASS(UiTouchInputModule)
public:
    ORVEL_DECLARE_FIELD_WITH(lastMousePosition, (.Private().NotSerialized()), Vector2);
    ORVEL_DECLARE_FIELD_WITH(mousePosition, (.Private().NotSerialized()), Vector2);
    ORVEL_DECLARE_FIELD_WITH(activateOnDesktop, (.Private().template Attribute<SerializeField>()), bool);

    void Ctor() { UiPointerInputModule::Ctor(); }
    bool get_activateOnDesktop() { return activateOnDesktop; }
    ORVEL_EXPOSE(get_activateOnDesktop);
    void set_activateOnDesktop(bool value) { activateOnDesktop = value; }
    ORVEL_EXPOSE(set_activateOnDesktop);

    ORVEL_OVERRIDE(TickModule, void());
    ORVEL_OVERRIDE(IsSupported, bool());
    ORVEL_OVERRIDE(WantsActivation, bool());
    ORVEL_OVERRIDE(Process, void());
    ORVEL_OVERRIDE(Deactivate, void());
    // Whether the left mouse button stands in for a touch (where the device has no touch input).
    ORVEL_DECLARE_METHOD(SimulatesTouches, bool());
    ORVEL_DECLARE_METHOD(HandleTouchPress, void(UiPointerEventData* pointerEvent, bool pressed, bool released));
    ORVEL_DECLARE_METHOD(RunTouchFrame, void());
    ORVEL_DECLARE_METHOD(MouseAsTouch, void());
    managed::Ref<System::String> ToString_Impl();
    ORVEL_EXPOSE_TOSTRING();

private:
    // A touch that went away without its ended phase is released where it was last seen.
    void ReleaseVanishedTouches();
};
} // namespace OrvelEngine::UI
