#pragma once
// What the mouse buttons did this frame, with each button's pointer data: UiPressTransition,
// UiButtonPointerRecord, UiMouseButtonFrame and UiMouseFrame (one entry per button, grown on demand).
#include <cstdint>

#include "Platform/Bcl/Collections/List.h"
#include "ScriptAPI/UI/UiPointerEventData.h"

namespace OrvelEngine::UI
{
enum class UiPressTransition : int32_t
{
    Pressed = 0,
    Released = 1,
    PressedAndReleased = 2,
    NotChanged = 3,
};
ORVEL_DECLARE_ENUM(UiPressTransition);

class UiButtonPointerRecord : public System::Object
{
    ORVEL_CLASS(UiButtonPointerRecord)
public:
    ORVEL_DECLARE_FIELD(pressState, UiPressTransition);
    ORVEL_DECLARE_FIELD(buttonData, managed::Ref<UiPointerEventData>);

    void Ctor() { pressState = UiPressTransition::NotChanged; }
    bool WentDownThisFrame() const
    {
        return pressState == UiPressTransition::Pressed || pressState == UiPressTransition::PressedAndReleased;
    }
    ORVEL_EXPOSE(WentDownThisFrame);
    bool WentUpThisFrame() const
    {
        return pressState == UiPressTransition::Released || pressState == UiPressTransition::PressedAndReleased;
    }
    ORVEL_EXPOSE(WentUpThisFrame);
};

class UiMouseButtonFrame : public System::Object
{
    ORVEL_CLASS(UiMouseButtonFrame)
public:
    ORVEL_DECLARE_FIELD(button, UiPointerButton);
    ORVEL_DECLARE_FIELD(eventData, managed::Ref<UiButtonPointerRecord>);

    void Ctor() {}
};

class UiMouseFrame : public System::Object
{
    ORVEL_CLASS(UiMouseFrame)
public:
    using ButtonList = System::Collections::Generic::List<UiMouseButtonFrame>;
    ORVEL_DECLARE_FIELD_WITH(buttonStates, (.Private()), managed::Ref<ButtonList>);

    void Ctor() { buttonStates = managed::New<ButtonList>(); }
    ORVEL_DECLARE_METHOD(AnyButtonPressedThisFrame, bool());
    ORVEL_DECLARE_METHOD(AnyButtonReleasedThisFrame, bool());
    // The button's entry, appended (with an empty record) the first time it is asked for.
    ORVEL_DECLARE_METHOD(FindButtonState, managed::Ref<UiMouseButtonFrame>(UiPointerButton button));
    ORVEL_DECLARE_METHOD(StoreButtonState,
                         void(UiPointerButton button, UiPressTransition state, UiPointerEventData* data));
};
} // namespace OrvelEngine::UI
